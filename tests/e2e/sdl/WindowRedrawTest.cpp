// The real window (run under Xvfb by ctest's e2e.window_redraw; skipped without a display):
// a still screen is drawn once, and drawing resumes on the very frame the player touches
// something that moves, an animation starts or the window changes size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/TempDir.h"

namespace {

using engine::GameObject;

// From frame `from` on, moves its object a unit a frame.
class SlideFrom : public engine::Component {
public:
    std::uint64_t from = 0;

protected:
    void OnFrame() override {
        if (engine::Engine::Current().frameCount() >= from)
            gameObject().rect.anchoredPosition.x += 1;
    }
};

class WindowRedraw : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display: run through ctest (xvfb-run)";
        std::string error;
        window = engine::sdl::SdlBackend::Open({{270, 480}, /*fixedStep=*/true, "redraw"}, &error);
        ASSERT_TRUE(window) << error;
        engine.emplace(*window, engine::EngineConfig{data.path(), {}, 1});
        GameObject& canvas = engine->CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        // A list filling the screen, its content a coloured panel.
        GameObject& list = engine->CreateObject("list", &canvas);
        list.rect.SetAnchors({0, 0}, {1, 1});
        list.rect.sizeDelta = {0, 0};
        list.AddComponent<engine::Image>().color = {0.2f, 0.2f, 0.2f, 1};
        GameObject& content = engine->CreateObject("content", &list);
        content.rect.SetSize({300, 300});
        content.AddComponent<engine::Image>().color = {0, 0.6f, 1, 1};
        auto& scroll = list.AddComponent<engine::ScrollView>();
        scroll.content = content.handle();
        scroll.movementType = engine::ScrollView::MovementType::Unrestricted;
        scroll.dragThreshold = 1;
        // A square that starts sliding on frame 20.
        GameObject& square = engine->CreateObject("square", &canvas);
        square.rect.SetSize({80, 80});
        square.AddComponent<engine::Image>().color = {1, 0.8f, 0, 1};
        square.AddComponent<SlideFrom>().from = 20;
    }

    bool Frame() {
        engine->RunFrame();
        return engine->lastFrameDrawn();
    }
    // Runs frames up to `frame` (not included); how many of them were drawn.
    int DrawnUntil(std::uint64_t frame) {
        int drawn = 0;
        while (engine->frameCount() + 1 < frame) drawn += Frame();
        return drawn;
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->window());
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(window->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    testing_support::TempDir data;
    std::unique_ptr<engine::sdl::SdlBackend> window;
    std::optional<engine::Engine> engine;
};

TEST_F(WindowRedraw, AStillScreenIsDrawnOnceAndAnAnimationIsDrawnFromItsFirstFrame) {
    EXPECT_TRUE(Frame());
    EXPECT_EQ(DrawnUntil(20), 0) << "nothing moves before frame 20";
    EXPECT_TRUE(Frame()) << "frame 20: the square starts to slide";
    EXPECT_TRUE(Frame());
}

TEST_F(WindowRedraw, DrawingResumesOnTheFrameTheFingerMovesTheList) {
    EXPECT_TRUE(Frame());
    EXPECT_EQ(DrawnUntil(5), 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 300);
    EXPECT_FALSE(Frame()) << "a finger down moves nothing yet";
    Mouse(SDL_MOUSEMOTION, 135, 250);
    EXPECT_TRUE(Frame()) << "the list follows the finger at once";
    EXPECT_FALSE(Frame()) << "the finger rests";
}

TEST_F(WindowRedraw, DrawingResumesOnTheFrameTheWindowChangesSize) {
    EXPECT_TRUE(Frame());
    EXPECT_EQ(DrawnUntil(5), 0);
    SDL_SetWindowSize(window->window(), 300, 500);
    // The server tells the window of its new size within a few frames.
    bool drawn = false;
    for (int i = 0; i < 100 && window->ScreenSize().y != 500; ++i) drawn = Frame();
    ASSERT_EQ(window->ScreenSize().y, 500);
    EXPECT_TRUE(drawn) << "the frame that found the new size";
    EXPECT_FALSE(Frame()) << "and the next one shows nothing new";
}

}  // namespace
