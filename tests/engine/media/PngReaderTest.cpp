// The reader of the game's own PNGs (8-bit RGBA) gives exactly the pixels the general
// decoder (SDL_image) gives, for every built-in overlay and every row filter; any other
// kind of PNG and any damaged one is left to the general decoder, so a picture decodes, or
// is refused, as it was before the reader.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/media/PngReader.h"
#include "engine/media/Texture.h"
#include "tests/engine/media/HandMadePng.h"

namespace {

using engine::Bytes;
using engine::ReadRgbaPng;
using handmade::HandMadePng;

struct Decoded {
    int width, height;
    std::vector<std::uint8_t> rgba;
    // Inside std::optional this also makes two refusals equal, so a test that needs a picture must
    // check for one first.
    bool operator==(const Decoded&) const = default;
};

// What SDL_image makes of the bytes, as RGBA rows.
std::optional<Decoded> GeneralDecoder(const Bytes& bytes) {
    // The stream reads the bytes where they are, and IMG_LoadPNG_RW leaves it open, hence the
    // close after it.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    if (!surface) return std::nullopt;
    // The surface may come back in another layout, such as RGB; RGBA32 means the bytes R, G, B, A
    // in that order on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return std::nullopt;
    Decoded out{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch and copied one by one, because a surface may pad them beyond
        // width * 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// Asks the game's reader alone, with nothing to fall back on, so an empty result means that it
// declined the file.
std::optional<Decoded> Read(const Bytes& bytes) {
    const auto png = ReadRgbaPng(bytes);
    if (!png) return std::nullopt;
    const std::uint8_t* p = png->rgba.get();
    return Decoded{png->width, png->height,
                   std::vector<std::uint8_t>(p, p + std::size_t(png->width) * png->height * 4)};
}

// Takes the way the game does, through Texture::Decode, to show what a file comes to once the
// reader has declined it.
std::optional<Decoded> ThroughTexture(const Bytes& bytes) {
    const auto texture = engine::Texture::Decode(bytes);
    if (!texture) return std::nullopt;
    const std::uint8_t* p = texture->pixels();
    return Decoded{
        texture->width(), texture->height(),
        std::vector<std::uint8_t>(p, p + std::size_t(texture->width()) * texture->height() * 4)};
}

TEST(PngReader, EveryBuiltInOverlayReadsAsTheGeneralDecoderDecodesIt) {
    int read = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SECONDLOOK_ASSETS_DIR) + "/Levels/png")) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = engine::files::ReadBytes(entry.path());
        ASSERT_TRUE(bytes);
        const auto expected = GeneralDecoder(*bytes);
        ASSERT_TRUE(expected);
        EXPECT_EQ(Read(*bytes), expected);
        ++read;
    }
    // Without this an empty folder would pass, as the loop would compare nothing.
    EXPECT_GE(read, 20);
}

// Rows of eight pixels, each under another filter: Paeth on the first row (nothing above),
// then Sub, Up, Average, Paeth and none; once with noise over all 256 values (sums past a
// byte) and once with only 0 to 5 (Paeth's ties).
TEST(PngReader, EachRowFilterIsRestoredAsTheGeneralDecoderRestoresIt) {
    std::mt19937 noise(7);
    std::vector<std::uint8_t> rows;
    for (unsigned range : {256u, 6u})
        for (std::uint8_t filter : {4, 1, 2, 3, 4, 0}) {
            // The second range begins with Paeth again, this time with a row above it.
            rows.push_back(filter);
            // These are filtered bytes, not pixels: restoring adds the prediction modulo 256, so
            // 200 + 100 gives 44.
            for (int i = 0; i < 8 * 4; ++i)
                rows.push_back(static_cast<std::uint8_t>(noise() % range));
        }
    const Bytes png = HandMadePng(8, 12, 6, rows);
    const auto expected = GeneralDecoder(png);
    ASSERT_TRUE(expected);
    EXPECT_EQ(Read(png), expected);
}

TEST(PngReader, OtherKindsReadAsTheGeneralDecoderReadsThemWithoutAColourKey) {
    for (const Bytes& png : {HandMadePng(2, 1, 2, {0, 255, 0, 0, 128, 128, 128}),
                             HandMadePng(1, 1, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}, {.depth = 16}),
                             HandMadePng(1, 1, 6, {0, 9, 8, 7, 6}, {}, {.interlace = 1})}) {
        // Checked first, since two refusals would compare equal below.
        ASSERT_TRUE(Read(png));
        EXPECT_EQ(Read(png), GeneralDecoder(png));
    }
}

TEST(PngReader, DamagedFilesAreLeftToTheGeneralDecoder) {
    // Filter byte 0, then an opaque red pixel and a blue one with alpha 128.
    const std::vector<std::uint8_t> twoPixels = {0, 255, 0, 0, 255, 0, 0, 255, 128};
    const Bytes good = HandMadePng(2, 1, 6, twoPixels);
    // Flips one bit of a chunk in a copy of the good file. Data starts 8 bytes into a chunk, after
    // its length and type. In IDAT the nine row bytes start at offset 7, so the Adler-32 is at 16
    // and the chunk's CRC at 20. Mending the CRC leaves the Adler-32 as the only thing wrong.
    const auto damaged = [&](const std::string& chunk, std::size_t offset, bool mendCrc) {
        Bytes png = good;
        const std::size_t at = handmade::ChunkAt(png, chunk);
        png[at + 8 + offset] ^= 0x40;
        if (mendCrc) handmade::MendCrc(png, at);
        return png;
    };
    // The capital first letter marks a chunk as critical: a decoder that does not know it may not
    // skip it.
    Bytes unknownCritical = HandMadePng(2, 1, 6, twoPixels, {{"QUUX", {1, 2, 3}}});
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"a wrong CRC", damaged("IDAT", 7 + twoPixels.size() + 4, false)},
        {"a wrong Adler-32", damaged("IDAT", 7 + twoPixels.size(), true)},
        {"a filter byte of 5", HandMadePng(2, 1, 6, {5, 255, 0, 0, 255, 0, 0, 255, 128})},
        {"a row fewer than the header says", HandMadePng(2, 2, 6, twoPixels)},
        {"a row more than the header says",
         HandMadePng(2, 1, 6,
                     [&] {
                         // Eighteen bytes of rows under a header that promises one row of nine.
                         auto rows = twoPixels;
                         rows.insert(rows.end(), twoPixels.begin(), twoPixels.end());
                         return rows;
                     }())},
        {"an unknown critical chunk", unknownCritical},
        {"IDAT before IHDR",
         [&] {
             Bytes png = good;
             // Moves IDAT to just after the 8-byte signature, ahead of IHDR. The last 12 bytes,
             // the empty IEND chunk, stay where they are.
             std::rotate(png.begin() + 8,
                         png.begin() + static_cast<long>(handmade::ChunkAt(png, "IDAT")),
                         png.end() - 12);
             return png;
         }()},
    };
    // The undamaged file is read, so each refusal below comes from the damage.
    ASSERT_TRUE(Read(good));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Read(c.bytes));
        // Whether the general decoder accepts the file or refuses it, the game must do the same.
        EXPECT_EQ(ThroughTexture(c.bytes), GeneralDecoder(c.bytes));
    }
}

}  // namespace
