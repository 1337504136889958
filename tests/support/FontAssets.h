#pragma once
// An asset folder holding the game's fonts (linked from the system's font packages, as the
// build copies them), for tests that measure or draw text.
#include <filesystem>

#include "tests/support/TempDir.h"

namespace testing_support {

class FontAssets {
public:
    FontAssets() {
        const std::filesystem::path fonts = dir_.path() / "Fonts";
        std::filesystem::create_directories(fonts);
        for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                 "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"})
            std::filesystem::create_symlink(file, fonts / std::filesystem::path(file).filename());
    }
    const std::filesystem::path& root() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace testing_support
