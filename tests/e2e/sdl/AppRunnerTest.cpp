/*
 * Runs the whole application headless from parsed options and judges it by its exit code, its
 * screenshots and whether its start callback ran. Each run gets a temporary directory holding the
 * input script and the data directory. The script must be written before RunApp is called, and the
 * pictures are read back only after it returns. One test plays a script through to the end, the
 * other gives scripts that must be refused before the start callback.
 */
#include <gtest/gtest.h>

#include "app/AppRunner.h"
#include "engine/io/Files.h"
#include "engine/media/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TempDir.h"

namespace {

// Gives null when the file cannot be read, so callers assert on the result before using it.
std::shared_ptr<engine::Texture> ReadPicture(const std::filesystem::path& file) {
    const auto bytes = engine::files::ReadBytes(file);
    return bytes ? engine::Texture::Decode(*bytes) : nullptr;
}

// A headless run still replays its script and writes its screenshots, drawn by the software
// renderer: a button filling the screen's left half turns green when the script taps it,
// after the screenshot of frame 1 and before the last frame's.
TEST(AppRunner, AHeadlessRunReplaysItsScriptAndWritesItsScreenshots) {
    testing_support::TempDir dir;
    // Each script line begins with the frame it belongs to; the tap's position is in pixels, and x
    // 20 lies in the left half of the 100-pixel screen.
    engine::files::WriteAtomically(dir.path() / "taps.txt",
                                   std::string_view("1 screenshot\n2 tap 20 50\n"));
    // Five frames leave room after the tap, which is pressed on frame 2 and lifted on frame 3, for
    // the green to be drawn in the last picture.
    app::AppOptions options = app::ParseOptions({"--headless", "--size", "100x200", "--frames", "5",
                                                 "--input", (dir.path() / "taps.txt").string(),
                                                 "--screenshot", (dir.path() / "shot.png").string(),
                                                 "--data-dir", (dir.path() / "data").string()});
    ASSERT_TRUE(options.error.empty()) << options.error;
    int frames = 0;
    app::AppSetup setup;
    setup.start = [&frames](engine::Engine& e) {
        e.RegisterScene("One", [&frames](engine::Engine& engine) {
            engine::GameObject& canvas = engine.CreateObject("canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::GameObject& half = engine.CreateObject("half", &canvas);
            half.rect.anchorMin = {0, 0};
            half.rect.anchorMax = {0.5f, 1};
            // With no size of its own the rectangle is exactly its anchors' span: half the width,
            // x 0 to 50, and the full height.
            half.rect.sizeDelta = {0, 0};
            half.rect.pivot = {0, 0};
            auto& image = half.AddComponent<engine::Image>();
            image.color = {1, 0, 0, 1};
            // The handler holds references: the image sits on the same object as the button, and
            // the counter outlives the run.
            half.AddComponent<engine::Button>().onClick = [&image, &frames] {
                image.color = {0, 1, 0, 1};
                frames = static_cast<int>(engine::Engine::Current().frameCount());
            };
        });
        e.LoadScene(0);
        // Carries out the load requested just above within the start callback.
        e.ApplyPendingSceneLoad();
    };
    EXPECT_EQ(app::RunApp(options, setup), 0);
    EXPECT_EQ(frames, 3);  // pressed on frame 2, lifted on frame 3

    // The script's screenshot takes the name given to --screenshot with the frame number added
    // before the extension; the last frame's picture keeps the plain name.
    const auto before = ReadPicture(dir.path() / "shot-1.png");
    ASSERT_TRUE(before);
    EXPECT_GT(before->GetPixel(20, 100).r, 0.9f);
    const auto picture = ReadPicture(dir.path() / "shot.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 100);
    EXPECT_EQ(picture->height(), 200);
    EXPECT_GT(picture->GetPixel(20, 100).g, 0.9f);
    // The right half lies outside the button, so it must show no green even after the tap.
    EXPECT_LT(picture->GetPixel(80, 100).g, 0.1f);
}

TEST(AppRunner, AScriptThatCannotBePlayedStopsTheRunBeforeItStarts) {
    struct Row {
        const char* name;
        const char* script;
    };
    const Row rows[] = {
        {"a line that cannot be read", "1 hop\n"},
        {"the mouse without a window", "2 mouse down 10 10 right\n3 mouse up 20 10\n"},
        {"screenshots without --screenshot", "2 screenshot\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        engine::files::WriteAtomically(dir.path() / "script.txt", std::string_view(row.script));
        // No --screenshot is passed here, which is what makes the third row's script unplayable.
        app::AppOptions options =
            app::ParseOptions({"--headless", "--input", (dir.path() / "script.txt").string(),
                               "--data-dir", (dir.path() / "data").string()});
        bool started = false;
        app::AppSetup setup;
        setup.start = [&started](engine::Engine&) { started = true; };
        // The exit code 2 tells a refused script from a completed run's 0.
        EXPECT_EQ(app::RunApp(options, setup), 2);
        EXPECT_FALSE(started);
    }
}

}  // namespace
