// Starts the real window (under Xvfb, see CMakeLists.txt) on the small scene of
// WindowScene.cpp, replays a script through --input, and checks the --screenshot at known
// places: each check is one piece of the scene, so a change elsewhere breaks nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/io/Files.h"
#include "engine/media/Texture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Color;
using engine::Vec2;

// 270 x 480 pixels: a canvas unit is 0.48 pixels; scripts count pixels from the top-left.
constexpr int kWidth = 270, kHeight = 480;
constexpr float kPixelsPerUnit = kHeight / 1000.f;

const char* kScript = R"(# the button at canvas (100, 350)
3 tap 48 312
# the yellow square at (250, 350), 100 units to the right
6 drag 120 312 168 312 5
# the magenta bar at (450, 350): fingers 40 pixels apart, then 80
14 pinch 216 312 40 80 4
22 key back
24 focus lost
)";

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display: run through ctest (xvfb-run)";
        const auto script = dir.path() / "input.txt";
        engine::files::WriteAtomically(script, std::string_view(kScript));
        const auto shot = dir.path() / "shot.png";
        const auto log = dir.path() / "log.txt";
        // Nothing is heard; the system's GL driver and D-Bus leave allocations behind at exit
        // that the leak checker cannot tell from ours once they are unloaded, so it is off
        // for this one process (the renderer's code is leak-checked by sdl_tests).
        const std::string command =
            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" WINDOW_SCENE "' --size " +
            std::to_string(kWidth) + "x" + std::to_string(kHeight) +
            " --frames 30 --fixed-step --input '" + script.string() + "' --screenshot '" +
            shot.string() + "' --data-dir '" + (dir.path() / "data").string() + "' 2> '" +
            log.string() + "'";
        const int status = std::system(command.c_str());
        output = engine::files::ReadText(log).value_or("");
        ASSERT_EQ(status, 0) << output;
        const auto bytes = engine::files::ReadBytes(shot);
        ASSERT_TRUE(bytes) << output;
        picture = engine::Texture::Decode(*bytes);
        ASSERT_TRUE(picture);
    }

    Color At(Vec2 canvas) const {
        return picture->GetPixel(static_cast<int>(canvas.x * kPixelsPerUnit),
                                 static_cast<int>(kHeight - canvas.y * kPixelsPerUnit));
    }
    // Bright pixels in a box of canvas units around `centre`.
    int Bright(Vec2 centre, Vec2 size) const {
        int count = 0;
        const int x0 = static_cast<int>((centre.x - size.x / 2) * kPixelsPerUnit);
        const int x1 = static_cast<int>((centre.x + size.x / 2) * kPixelsPerUnit);
        const int y0 = static_cast<int>(kHeight - (centre.y + size.y / 2) * kPixelsPerUnit);
        const int y1 = static_cast<int>(kHeight - (centre.y - size.y / 2) * kPixelsPerUnit);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = picture->GetPixel(x, y);
                count += c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
            }
        return count;
    }

    testing_support::TempDir dir;
    std::string output;
    std::shared_ptr<engine::Texture> picture;
};

::testing::AssertionResult Is(Color actual, Color expected, float tolerance = 0.04f) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "drawn (" << actual.r << ", " << actual.g << ", " << actual.b << ")";
}

const Color kGrey{0.2f, 0.2f, 0.2f, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1},
    kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1}, kYellow{1, 1, 0, 1}, kMagenta{1, 0, 1, 1},
    kCyan{0, 1, 1, 1}, kOrange{1, 0.5f, 0, 1}, kHalf{0.5f, 0.5f, 0.5f, 1};

TEST_F(WindowRun, TheWindowDrawsTheSceneAndTheScriptedInputArrives) {
    // A real window drew this, at the size asked for.
    EXPECT_NE(output.find("window 270x480"), std::string::npos) << output;
    ASSERT_EQ(picture->width(), kWidth);
    ASSERT_EQ(picture->height(), kHeight);

    struct Spot {
        const char* what;
        Vec2 at;
        Color color;
    } spots[] = {
        {"background (the switched-off canvas above it is not drawn)", {540, 980}, kGrey},
        {"sprite, left texel", {100, 880}, kRed},
        {"sprite, right texel", {200, 880}, kBlue},
        {"raw image inside its mask", {420, 880}, kGreen},
        {"raw image cut off left of the mask", {320, 880}, kGrey},
        {"raw image cut off above the mask", {420, 975}, kGrey},
        {"white at half alpha over black", {150, 520}, kHalf},
        {"the panel under the faded image", {150, 560}, kBlack},
        {"radial fill, the swept half", {385, 520}, kWhite},
        {"radial fill, the other half", {455, 520}, kGrey},
        {"the tapped button", {100, 350}, kGreen},
        {"the dragged square, where it went", {350, 350}, kYellow},
        {"the dragged square, where it was", {250, 350}, kGrey},
        {"the pinched bar, twice as wide", {490, 350}, kMagenta},
        {"the pinched bar, no wider", {510, 350}, kGrey},
        {"the back key indicator", {100, 200}, kGreen},
        {"the focus indicator", {250, 200}, kGreen},
        {"the higher canvas, though first in the hierarchy", {420, 200}, kCyan},
        {"the lower canvas around it", {470, 200}, kOrange},
        {"a particle", {150, 80}, kWhite},
    };
    for (const Spot& s : spots) EXPECT_TRUE(Is(At(s.at), s.color)) << s.what;

    // Text in two scripts, inked inside its black panel only.
    for (Vec2 centre : {Vec2{150, 700}, Vec2{420, 700}}) {
        EXPECT_GT(Bright(centre, {260, 100}), 100) << centre.x;
        EXPECT_TRUE(Is(At(centre + Vec2{-125, 45}), kBlack)) << centre.x;
        EXPECT_TRUE(Is(At(centre + Vec2{0, 60}), kGrey)) << centre.x;
    }
}

}  // namespace
