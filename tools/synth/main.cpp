// Writes every sound of the game (tools/synth/SoundBank.h) under a folder:
//   synth --output <generated assets folder>
// The files are the same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/synth/Loudness.h"
#include "tools/synth/Sounds.h"

namespace {

bool Write(const std::filesystem::path& root, const synth::SoundRecipe& recipe,
           synth::Buffer buffer) {
    synth::Level(buffer, recipe.mixLevelDb - 20 * std::log10(recipe.playVolume));
    const std::filesystem::path path = root / std::string(recipe.file);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::vector<unsigned char> bytes =
        path.extension() == ".ogg" ? synth::EncodeOggVorbis(buffer) : synth::EncodeWav(buffer);
    if (bytes.empty()) return false;
    // Written beside and renamed, so a build stopped half-way leaves no truncated sound.
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) return false;
    // A file an older build wrote under another extension would be found first.
    for (const char* stale : {".wav", ".ogg"})
        if (path.extension() != stale)
            std::filesystem::remove(std::filesystem::path(path).replace_extension(stale), error);
    std::printf("%-26s %6.2f s  loudest %6.1f dB  peak %5.1f dB\n",
                std::string(recipe.file).c_str(), buffer.seconds(),
                synth::LoudestWindowDb(buffer.samples, buffer.rate), synth::PeakDb(buffer.samples));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--output") root = argv[i + 1];
    if (root.empty()) {
        std::fprintf(stderr, "usage: synth --output <folder>\n");
        return 2;
    }
    bool ok = true;
    for (const synth::SoundRecipe& recipe : synth::kEffects)
        ok &= Write(root, recipe, synth::RenderEffect(recipe));
    for (std::size_t i = 0; i < synth::kNotes.size(); ++i)
        ok &=
            Write(root, synth::kNotes[i], synth::RenderNote(synth::kNotes[i], synth::kNoteMidi[i]));
    for (const synth::SoundRecipe& recipe : synth::kMusic)
        ok &= Write(root, recipe, synth::RenderMusic(recipe));
    if (!ok) std::fprintf(stderr, "synth: could not write every sound under %s\n", root.c_str());
    return ok ? 0 : 1;
}
