// The look and sound after a build: every sprite and sound the screens name exists where the
// game looks for it, decodes, and is what the art and the synthesiser meant it to be.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/Resources.h"
#include "game/kit/Art.h"
#include "tools/synth/Loudness.h"
#include "tools/synth/SoundBank.h"

namespace {

namespace fs = std::filesystem;
namespace art = game::art;
using engine::Color;

// Measures built assets against their sources: sprites against the SVG drawings and palette in the
// art folder, sounds against the synthesiser's recipes. Name lists flow from the art tables
// through AllSprites and AllSounds, and one shared Store turns a name into a file. The sound tests
// go through LoadSound, which picks a decoder by extension and returns plain float samples for the
// level, length and pitch checks. Loaders report failure by value, a size of 0 by 0 or a rate of
// 0, so a test has to assert on that before it trusts the rest. The tests only read files and can
// run in any order.
const fs::path kArtDir = fs::path(SECONDLOOK_ASSETS_DIR) / "art";

engine::ResourceStore& Store() {
    // Built on the first call and then shared by the tests in this process, with both the source
    // and the generated asset folders as roots.
    static engine::ResourceStore store({SECONDLOOK_ASSETS_DIR, SECONDLOOK_GENERATED_ASSETS_DIR});
    return store;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SpriteFile(std::string_view name) {
    // A name without a slash comes back whole, because npos + 1 wraps to 0. Only the first slash
    // counts: "Sprites/a/b" gives "a/b".
    return std::string(name.substr(name.find('/') + 1));
}

std::vector<std::string_view> AllSprites() {
    std::vector<std::string_view> names;
    // Duplicates are kept on purpose: the listing test counts them. The views point into the
    // tables' own text, so no strings are copied.
    for (const auto& group : art::kSpriteGroups)
        names.insert(names.end(), group.names.begin(), group.names.end());
    return names;
}

// The size an SVG declares, in UI units.
std::pair<float, float> SvgSize(const fs::path& svg) {
    const std::string text = ReadText(svg);
    std::smatch m;
    // Width must be followed directly by height, both in double quotes and without a unit:
    // width="48px" does not match. The whitespace before width keeps stroke-width from being taken
    // for it.
    const std::regex size(R"re(<svg[^>]*\swidth="([0-9.]+)"\s+height="([0-9.]+)")re");
    // Zero stands for no match and also covers a file that could not be read, since ReadText then
    // gives an empty string.
    if (!std::regex_search(text, m, size)) return {0, 0};
    return {std::stof(m[1]), std::stof(m[2])};
}

TEST(ArtAssets, EverySpriteTheScreensNameIsBuiltAtItsSize) {
    for (std::string_view name : AllSprites()) {
        const auto path = Store().Find(name);
        ASSERT_TRUE(path) << name
                          << " is missing: build the default target (it renders the sprites)";
        EXPECT_EQ(path->extension(), ".png") << name;
        const auto texture = Store().LoadTexture(name);
        ASSERT_TRUE(texture) << name << " does not decode";
        const auto [w, h] = SvgSize(kArtDir / (SpriteFile(name) + ".svg"));
        ASSERT_GT(w, 0) << name;
        // The one pixel of slack absorbs the rounding of a fractional size to whole pixels.
        EXPECT_NEAR(texture->width(), w * art::kPixelsPerUnit, 1.0) << name;
        EXPECT_NEAR(texture->height(), h * art::kPixelsPerUnit, 1.0) << name;
        // Not an empty picture: something is drawn.
        bool drawn = false;
        // Probes every fourth pixel in both directions and stops at the first visible one, so a 64
        // by 64 sprite costs at most 256 reads. A mark that lies wholly between the probes is not
        // seen.
        for (int y = 0; y < texture->height() && !drawn; y += 4)
            for (int x = 0; x < texture->width() && !drawn; x += 4)
                drawn = texture->GetPixel(x, y).a > 0.1f;
        EXPECT_TRUE(drawn) << name;
    }
}

TEST(ArtAssets, EveryDrawingIsListedOnceAndEveryNameHasADrawing) {
    // A multiset, because a plain set would merge a name listed twice and hide the duplicate.
    std::multiset<std::string> listed;
    for (std::string_view name : AllSprites()) {
        // Checked on the full name, since SpriteFile drops whatever stands before the slash.
        EXPECT_TRUE(name.starts_with("Sprites/")) << name;
        listed.insert(SpriteFile(name));
    }
    std::set<std::string> drawn;
    for (const auto& entry : fs::directory_iterator(kArtDir))
        if (entry.path().extension() == ".svg") drawn.insert(entry.path().stem().string());
    // A count of 0 is a drawing that no group lists, and 2 is one listed twice. The loop after
    // this one checks the opposite direction.
    for (const std::string& name : drawn) EXPECT_EQ(listed.count(name), 1u) << name << ".svg";
    for (const std::string& name : listed)
        EXPECT_TRUE(drawn.count(name)) << name << " has no drawing";
}

TEST(ArtAssets, TheWinCoverHidesEveryEdgeTexelOfThePicture) {
    // The cover lies over the square picture and is wiped off it: a texel of its rim that is
    // not opaque shows the picture before the wipe, and a purple sliver at its end.
    const auto cover = Store().LoadTexture(art::win::kCover);
    ASSERT_TRUE(cover);
    const int w = cover->width(), h = cover->height();
    // Each comparison adds 0 or 1. Corners are counted by both loops, which does no harm as the
    // expected total is 0. With 8-bit alpha, 253 passes (0.992) and 252 is counted (0.988).
    int seeThrough = 0;
    for (int x = 0; x < w; ++x)
        seeThrough += (cover->GetPixel(x, 0).a < 0.99f) + (cover->GetPixel(x, h - 1).a < 0.99f);
    for (int y = 0; y < h; ++y)
        seeThrough += (cover->GetPixel(0, y).a < 0.99f) + (cover->GetPixel(w - 1, y).a < 0.99f);
    EXPECT_EQ(seeThrough, 0);
}

TEST(ArtAssets, TheRaysAreDrawnAtTheSizeTheScreenShowsThem) {
    // Shown larger than rendered, a sprite's smoothed edges are stretched into steps.
    const auto [w, h] = SvgSize(kArtDir / (SpriteFile(art::win::kRays) + ".svg"));
    EXPECT_EQ(w, art::win::kRaysSize);
    EXPECT_EQ(h, art::win::kRaysSize);
}

TEST(ArtAssets, SlicedBordersFitTheirSprites) {
    for (const auto& sliced : art::kSlicedSprites) {
        const auto texture = Store().LoadTexture(sliced.name);
        ASSERT_TRUE(texture) << sliced.name;
        // Borders are compared in texture pixels. Left and right must leave some width between
        // them, while top and bottom may meet and use up the whole height.
        EXPECT_LT(sliced.border.left + sliced.border.right, texture->width()) << sliced.name;
        EXPECT_LE(sliced.border.top + sliced.border.bottom, texture->height() + 0.5f)
            << sliced.name;
    }
}

// The palette in the art's stylesheet, by class name.
std::map<std::string, std::string> StylesheetColours() {
    std::map<std::string, std::string> colours;
    const std::string css = ReadText(kArtDir / "palette.css");
    // Matches a class only when fill is its first declaration and has six digits: ".x { fill:
    // #1A2B3C" gives x and 1A2B3C. In a selector list only the last class, the one next to the
    // brace, is taken.
    const std::regex rule(R"re(\.([a-z-]+)\s*\{\s*fill:\s*#([0-9A-Fa-f]{6}))re");
    for (auto it = std::sregex_iterator(css.begin(), css.end(), rule); it != std::sregex_iterator();
         ++it)
        colours[(*it)[1]] = (*it)[2];
    return colours;
}

std::string Hex(Color c) {
    // Six digits and the terminator fit as long as the channels lie within 0 to 1. A channel of
    // 0.5 becomes 127.5, rounds to 128 and prints as 80.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", int(std::lround(c.r * 255)),
                  int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
    return text;
}

std::string Upper(std::string s) {
    // The cast matters: toupper is undefined for a negative char.
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

TEST(ArtAssets, OnePaletteForTheArtAndTheCode) {
    namespace p = art::palette;
    // Keys are the stylesheet's class names. Some classes share a colour, such as ink and shade,
    // or night and veil. A new class in the stylesheet needs an entry here, or the lookup below
    // fails.
    const std::map<std::string, Color> code = {
        {"ink", p::kInk},
        {"ink-soft", p::kInkSoft},
        {"paper", p::kPaper},
        {"paper-lip", p::kPaperLip},
        {"cloud", p::kCloud},
        {"cloud-dark", p::kCloudDark},
        {"cream", p::kCream},
        {"night", p::kNight},
        {"green", p::kGreen},
        {"green-lip", p::kGreenLip},
        {"blue", p::kBlue},
        {"blue-lip", p::kBlueLip},
        {"orange", p::kOrange},
        {"orange-lip", p::kOrangeLip},
        {"grape", p::kGrape},
        {"grape-lip", p::kGrapeLip},
        {"coral", p::kCoral},
        {"coral-lip", p::kCoralLip},
        {"gold", p::kGold},
        {"gold-lip", p::kGoldLip},
        {"gold-light", p::kGoldLight},
        {"marker", p::kMarker},
        {"mute", p::kMute},
        {"mute-lip", p::kMuteLip},
        {"white", p::kWhite},
        {"shade", p::kInk},
        {"shine", p::kWhite},
        {"veil", p::kNight},
        {"toast", p::kToast},
    };
    const auto css = StylesheetColours();
    // Guards against a stylesheet that is missing or no longer fits the pattern: an empty map
    // would pass the loop below without checking anything.
    EXPECT_GE(css.size(), 25u);
    std::set<std::string> palette;
    for (const auto& [name, hex] : css) {
        ASSERT_TRUE(code.count(name)) << "." << name << " has no colour in Art.h";
        EXPECT_EQ(Upper(hex), Hex(code.at(name))) << "." << name;
        palette.insert(Upper(hex));
    }
    // Every colour written into a drawing is one of the palette's.
    const std::regex colour("#([0-9A-Fa-f]{6})");
    for (const auto& entry : fs::directory_iterator(kArtDir)) {
        if (entry.path().extension() != ".svg") continue;
        const std::string text = ReadText(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), colour);
             it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(palette.count(Upper((*it)[1])))
                << entry.path().filename() << " uses #" << (*it)[1];
    }
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
double Luminance(Color c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

TEST(ArtAssets, TextIsLegibleOnEveryBackground) {
    for (const auto& pair : art::palette::kTextColours) {
        const double a = Luminance(pair.text), b = Luminance(pair.background);
        // The lighter colour goes on top, so light on dark and dark on light score alike. White on
        // black gives 1.05 / 0.05 = 21, and equal colours give 1.
        const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        // The WCAG AA limits: 4.5 for normal text and 3 for large text.
        EXPECT_GE(contrast, pair.large ? 3.0 : 4.5) << pair.where << ": " << contrast;
    }
}

// A decoded sound: mono floats at its rate.
struct Decoded {
    // Stays 0 when nothing could be decoded, which is how the tests recognise a missing or broken
    // file.
    int rate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    // Channels would stay interleaved here, so the size is a length in time only for mono, which
    // the first sound test requires.
    std::vector<float> samples;
};

// The synthesiser's WAV files: RIFF chunks, a PCM "fmt " and the 16-bit "data".
Decoded DecodeWav(const fs::path& path) {
    Decoded out;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Reads a little-endian number of up to four bytes, highest byte first: for 44 AC it takes AC,
    // shifts it up and adds 44, giving AC44 or 44100. The caller must keep the read inside the
    // file.
    const auto le = [&](std::size_t at, int size) {
        std::uint32_t v = 0;
        for (int k = size - 1; k >= 0; --k)
            v = v << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(k)]);
        return v;
    };
    // compare returns nonzero on a difference, so either tag being wrong ends here. A file that
    // cannot be opened has no bytes and ends here too.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return out;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = le(at + 4, 4), body = at + 8;
        // A chunk that runs past the end discards what was read so far, so a truncated file has
        // rate 0 and not a plausible but short sound.
        if (body + size > bytes.size()) return {};
        // Format 1 is uncompressed PCM. The data branch needs the bit depth set here, so samples
        // are read only when this chunk comes first.
        if (id == "fmt " && size >= 16 && le(body, 2) == 1) {
            out.channels = static_cast<int>(le(body + 2, 2));
            out.rate = static_cast<int>(le(body + 4, 4));
            out.bitsPerSample = static_cast<int>(le(body + 14, 2));
        } else if (id == "data" && out.bitsPerSample == 16) {
            // The cast to int16 brings back the sign: FFFF becomes -1, not 65535. An odd last byte
            // is ignored.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                out.samples.push_back(static_cast<std::int16_t>(le(body + i, 2)) / 32768.f);
        }
        // RIFF pads chunks to an even length without counting the pad byte: a size of 5 moves 6
        // bytes past the body.
        at = body + size + (size & 1);
    }
    return out;
}

// Songs are Ogg Vorbis, decoded here to 16-bit samples like a WAV's.
Decoded DecodeOgg(const fs::path& path) {
    Decoded out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return out;
    const vorbis_info* info = ov_info(&file, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels = info->channels;
    out.bitsPerSample = 16;
    char pcm[8192];
    int section = 0;
    // Asks for little-endian, 2-byte, signed samples. ov_read returns a count of bytes, 0 at the
    // end and a negative value on an error, and either of the last two stops the loop. A stream
    // broken midway therefore shows up as too few samples.
    for (long n; (n = ov_read(&file, pcm, sizeof pcm, 0, 2, 1, &section)) > 0;)
        for (long i = 0; i + 1 < n; i += 2) {
            std::int16_t v;
            std::memcpy(&v, pcm + i, 2);
            out.samples.push_back(v / 32768.f);
        }
    ov_clear(&file);
    return out;
}

const synth::SoundRecipe* RecipeFor(std::string_view name) {
    for (const auto& list : {std::span<const synth::SoundRecipe>(synth::kEffects),
                             std::span<const synth::SoundRecipe>(synth::kNotes),
                             std::span<const synth::SoundRecipe>(synth::kMusic)})
        for (const auto& recipe : list)
            if (fs::path(recipe.file).replace_extension() == fs::path(name)) return &recipe;
    return nullptr;
}

std::vector<std::string_view> AllSounds() {
    std::vector<std::string_view> names(art::sounds::kEffects.begin(), art::sounds::kEffects.end());
    names.insert(names.end(), art::sounds::kDifferenceNotes.begin(),
                 art::sounds::kDifferenceNotes.end());
    names.insert(names.end(), art::sounds::kMusic.begin(), art::sounds::kMusic.end());
    return names;
}

Decoded LoadSound(std::string_view name) {
    const auto path = Store().Find(name);
    if (!path) return {};
    // Anything but .ogg goes to the WAV reader, whose header check turns other formats into rate
    // 0.
    return path->extension() == ".ogg" ? DecodeOgg(*path) : DecodeWav(*path);
}

float LevelAtPlayVolume(const Decoded& sound, float volume) {
    // Playing at a volume scales the samples, which in decibels is a fixed shift: 0.5 takes off
    // about 6 dB and 0.05 about 26 dB. The volume must be above 0, as the logarithm of 0 is minus
    // infinity.
    return synth::LoudestWindowDb(sound.samples, sound.rate) + 20 * std::log10(volume);
}

TEST(SoundAssets, EverySoundDecodesWithTheLengthTheSynthesiserMeant) {
    for (std::string_view name : AllSounds()) {
        const synth::SoundRecipe* recipe = RecipeFor(name);
        ASSERT_NE(recipe, nullptr) << name << " is not written by tools/synth";
        const Decoded sound = LoadSound(name);
        ASSERT_GT(sound.rate, 0) << name << " is missing or does not decode";
        EXPECT_EQ(sound.rate, recipe->sampleRate) << name;
        EXPECT_EQ(sound.channels, 1) << name;
        EXPECT_EQ(sound.bitsPerSample, 16) << name;
        // Exact to the sample: 1.5 seconds at 44100 must give 66150. This also catches a decoder
        // that stopped early.
        EXPECT_EQ(sound.samples.size(),
                  std::size_t(std::llround(recipe->seconds * recipe->sampleRate)))
            << name;
        EXPECT_LT(synth::PeakDb(sound.samples), -0.1f) << name << " clips";
        // No click at either end: a sound starts from silence and has died away by its
        // last millisecond.
        for (std::size_t i = 0; i < 4; ++i) EXPECT_LT(std::abs(sound.samples[i]), 0.02f) << name;
        const std::size_t ms = std::size_t(sound.rate / 1000);
        for (std::size_t i = 0; i < ms; ++i)
            EXPECT_LT(std::abs(sound.samples[sound.samples.size() - 1 - i]), 0.01f) << name;
    }
}

TEST(SoundAssets, LevelsAreBalancedAtTheVolumesTheGamePlays) {
    for (std::string_view name : AllSounds()) {
        const synth::SoundRecipe* recipe = RecipeFor(name);
        ASSERT_NE(recipe, nullptr) << name;
        const Decoded sound = LoadSound(name);
        EXPECT_NEAR(LevelAtPlayVolume(sound, recipe->playVolume), recipe->mixLevelDb, 1.0) << name;
    }
    // The mix: a found difference (Diff at 0.05 with its note at 0.2) is a little softer than
    // an interface effect at 0.7; the music at 0.5 sits well under both.
    const float effect = LevelAtPlayVolume(LoadSound(art::sounds::kButton), 0.7f);
    const Decoded diff = LoadSound(art::sounds::kDiff);
    const Decoded note = LoadSound(art::sounds::kDifferenceNotes[0]);
    // The two waveforms are summed sample by sample, since decibel levels cannot simply be added.
    // The buffer takes the longer length, and the shorter sound counts as silence after its end.
    // Both must have the same rate, because only the note's is passed on.
    std::vector<float> found(std::max(diff.samples.size(), note.samples.size()), 0.f);
    for (std::size_t i = 0; i < diff.samples.size(); ++i) found[i] += 0.05f * diff.samples[i];
    for (std::size_t i = 0; i < note.samples.size(); ++i) found[i] += 0.2f * note.samples[i];
    const float foundLevel = synth::LoudestWindowDb(found, note.rate);
    EXPECT_LT(foundLevel, effect);
    // 6 dB is a factor of two in amplitude, so a find may be softer than the button but not less
    // than about half as strong.
    EXPECT_GT(foundLevel, effect - 6);
    for (std::string_view track : art::sounds::kMusic)
        EXPECT_LT(LevelAtPlayVolume(LoadSound(track), 0.5f), effect - 6) << track;
}

TEST(SoundAssets, APlaylistOfCalmTracksOfAMinuteOrMore) {
    ASSERT_GE(art::sounds::kMusic.size(), 2u);
    for (std::string_view track : art::sounds::kMusic) {
        const Decoded sound = LoadSound(track);
        ASSERT_GT(sound.rate, 0) << track;
        EXPECT_GE(sound.samples.size() / double(sound.rate), 60.0) << track;
        // Calm: no sudden jumps in loudness from one second to the next.
        float previous = -200;
        // Steps through whole seconds only: a track of 61.5 seconds gives 61 slices, and the last
        // half second is not measured.
        for (std::size_t at = 0; at + sound.rate <= sound.samples.size();
             at += std::size_t(sound.rate)) {
            const float level = synth::LoudestWindowDb(
                std::span<const float>(sound.samples).subspan(at, std::size_t(sound.rate)),
                sound.rate);
            // Both seconds must be audible, so music entering after silence is no jump. The
            // starting value of -200 exempts the first second in the same way. Only rises are
            // limited, and a fall of any size passes.
            if (previous > -60 && level > -60) {
                EXPECT_LT(level - previous, 9) << track << " at " << at / sound.rate;
            }
            previous = level;
        }
    }
}

// The strongest period between 400 and 2600 Hz, from the autocorrelation of the ringing part.
double PitchHz(const Decoded& sound) {
    // Skips the first 30 ms, where the attack would blur the period, and compares the next 100 ms.
    // The sound must last at least until the end of this window plus the longest lag, about 0.133
    // seconds.
    const std::size_t from = std::size_t(0.03 * sound.rate), to = std::size_t(0.13 * sound.rate);
    // A lag is a period in samples, so the highest pitch gives the shortest one. At 44100 the
    // search runs from 16 to 110.
    const int minLag = sound.rate / 2600, maxLag = sound.rate / 400;
    std::vector<double> correlation(std::size_t(maxLag) + 1, 0.0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i)
            sum += double(sound.samples[i]) * sound.samples[i + std::size_t(lag)];
        correlation[std::size_t(lag)] = sum;
        best = std::max(best, sum);
    }
    // The first lag that comes close to the best is the fundamental (later ones are octaves).
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        const double c = correlation[std::size_t(lag)];
        // Multiples of the period correlate almost as well as the period itself, so taking the
        // overall best could land an octave too low. At 44100 a first peak at lag 50 gives 882 Hz.
        if (c > 0.9 * best && c >= correlation[std::size_t(lag - 1)] &&
            c >= correlation[std::size_t(lag + 1)])
            return double(sound.rate) / lag;
    }
    // Silence ends here: its best is 0, and no correlation is greater than that.
    return 0;
}

TEST(SoundAssets, FoundDifferencesRiseNoteByNote) {
    ASSERT_GE(art::sounds::kDifferenceNotes.size(), 8u);
    double previous = 0;
    for (std::size_t i = 0; i < art::sounds::kDifferenceNotes.size(); ++i) {
        const Decoded note = LoadSound(art::sounds::kDifferenceNotes[i]);
        ASSERT_GT(note.rate, 0) << i;
        // MIDI note 69 is A at 440 Hz and 12 steps double the frequency, so 81 gives 880. The note
        // numbers and the sound names are matched by index and must keep the same order.
        const double expected = 440 * std::pow(2.0, (synth::kNoteMidi[i] - 69) / 12.0);
        const double pitch = PitchHz(note);
        // Whole-sample lags make the measured pitch coarse: at 44100, lags 50 and 51 are 882 and
        // 865 Hz. The 3 percent allows for that and is still only about half a semitone.
        EXPECT_NEAR(pitch, expected, expected * 0.03) << "note " << i + 1;
        EXPECT_GT(pitch, previous) << "note " << i + 1;
        previous = pitch;
    }
}

}  // namespace
