#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::PointerEvent;
using engine::ScrollView;
using engine::Vec2;
using Movement = ScrollView::MovementType;

// The test screen is 960 pixels high: a pixel is 1000 / 960 UI units.
constexpr float kUnitsPerPixel = 1000.f / 960.f;
constexpr float kViewportHeight = 710;
constexpr float kContentHeight = 3000;
constexpr float kFingerX = 270;

// A list like the level library's: a viewport along the bottom of the screen, 710 units
// high, and a tall content hanging from its top, covered with a tile that takes touches.
struct ScrollViewTest : ::testing::Test {
    testing_support::HeadlessEngine h{{540, 960}};
    ScrollView* list = nullptr;
    engine::GameObject* content = nullptr;
    std::vector<Vec2> reported;  // what each value-changed call was given

    void SetUp() override {
        auto& canvas = h.engine.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& viewport = h.engine.CreateObject("levels", &canvas);
        viewport.rect.SetAnchors({0, 0}, {1, 0});
        viewport.rect.pivot = {0.5f, 0};
        viewport.rect.sizeDelta = {0, kViewportHeight};
        viewport.AddComponent<engine::RectMask>();
        content = &h.engine.CreateObject("content", &viewport);
        content->rect.SetAnchors({0, 1}, {1, 1});
        content->rect.pivot = {0.5f, 1};
        content->rect.sizeDelta = {0, kContentHeight};
        auto& tile = h.engine.CreateObject("tile", content);
        tile.rect.Stretch();
        tile.AddComponent<engine::Image>();
        list = &viewport.AddComponent<ScrollView>();
        list->content = content->handle();
        list->onValueChanged = [this](Vec2 position) { reported.push_back(position); };
    }

    float y() const { return content->rect.anchoredPosition.y; }

    void Press(float pixelY) { Frame(PointerEvent::Kind::Down, pixelY); }
    void Frame(PointerEvent::Kind kind, float pixelY) {
        h.backend.Inject({kind, 0, {kFingerX, pixelY}});
        h.engine.RunFrame();
    }
    // Finger 0 goes down at `fromPixelY` and moves by each step (pixels) in one frame each.
    float Drag(float fromPixelY, const std::vector<float>& steps) {
        Press(fromPixelY);
        for (float step : steps) Frame(PointerEvent::Kind::Move, fromPixelY += step);
        return fromPixelY;
    }
    // Frames until the content has come to rest (or `limit` frames); returns how many ran.
    int RunUntilRest(int limit = 600) {
        for (int frames = 1; frames <= limit; ++frames) {
            const float before = y();
            h.engine.RunFrame();
            if (y() == before && list->velocity() == 0) return frames;
        }
        return limit;
    }
};

TEST_F(ScrollViewTest, ADragMovesTheContentByTheFingersTravelInUIUnits) {
    list->movementType = Movement::Unrestricted;
    Press(300);
    EXPECT_FALSE(list->IsDragging());
    EXPECT_TRUE(reported.empty());

    // The first move also catches up with the finger from where it landed.
    struct Step {
        float pixels, expectedY;
    };
    float finger = 300;
    for (Step step : {Step{48, 50}, Step{96, 150}, Step{-144, 0}, Step{-48, -50}}) {
        const std::size_t callsBefore = reported.size();
        Frame(PointerEvent::Kind::Move, finger += step.pixels);
        EXPECT_NEAR(y(), step.expectedY, 1e-3) << "after a step of " << step.pixels;
        ASSERT_EQ(reported.size(), callsBefore + 1);
        EXPECT_EQ(reported.back(), content->rect.anchoredPosition);
        EXPECT_TRUE(list->IsDragging());
        EXPECT_TRUE(list->ClaimsTouch(0));
        EXPECT_FALSE(list->ClaimsTouch(1));
    }

    // A finger held still moves nothing; the lift frame is still the drag's, the next not.
    const std::size_t calls = reported.size();
    h.engine.RunFrames(30);
    EXPECT_EQ(reported.size(), calls);
    Frame(PointerEvent::Kind::Up, finger);
    EXPECT_TRUE(list->ClaimsTouch(0));
    EXPECT_FALSE(list->IsDragging());
    h.engine.RunFrame();
    EXPECT_FALSE(list->ClaimsTouch(0));
}

TEST_F(ScrollViewTest, ATapIsNotADrag) {
    Press(300);
    Frame(PointerEvent::Kind::Move, 305);  // 5.2 units: under the drag threshold
    EXPECT_FALSE(list->IsDragging());
    Frame(PointerEvent::Kind::Up, 305);
    EXPECT_FALSE(list->ClaimsTouch(0));
    h.engine.RunFrames(5);
    EXPECT_EQ(y(), 0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ScrollViewTest, TouchesThatAreNotTheListsMoveNothing) {
    list->movementType = Movement::Unrestricted;
    // Landing above the viewport, then sliding into it.
    Frame(PointerEvent::Kind::Up, Drag(900, {-96, -96, -96, -96}));
    EXPECT_FALSE(list->IsDragging());

    // Landing inside the viewport but on a popup drawn over the list.
    auto& popups = h.engine.CreateObject("popups");
    popups.AddComponent<engine::Canvas>().sortingOrder = 1;
    auto& panel = h.engine.CreateObject("panel", &popups);
    panel.rect.Stretch();
    panel.AddComponent<engine::Image>();
    Frame(PointerEvent::Kind::Up, Drag(300, {96, 96}));
    EXPECT_FALSE(list->ClaimsTouch(0));

    h.engine.RunFrames(5);
    EXPECT_EQ(y(), 0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ScrollViewTest, AFlingCoastsOnAndSlowsToAStop) {
    list->movementType = Movement::Unrestricted;
    const float finger = Drag(100, std::vector<float>(10, 48));  // 50 units a frame
    Frame(PointerEvent::Kind::Up, finger + 48);
    const float released = y();
    EXPECT_NEAR(released, 550, 1e-3);
    EXPECT_GT(list->velocity(), 1000);

    float lastStep = 1e9f;
    int frames = 0;
    for (; list->velocity() != 0 && frames < 600; ++frames) {
        const float before = y();
        h.engine.RunFrame();
        const float step = y() - before;
        EXPECT_GE(step, 0);
        EXPECT_LE(step, lastStep);
        lastStep = step;
    }
    EXPECT_LT(frames, 600) << "the fling never stopped";
    EXPECT_GT(y() - released, 300);

    const std::size_t calls = reported.size();
    const float rest = y();
    h.engine.RunFrames(30);
    EXPECT_EQ(y(), rest);
    EXPECT_EQ(reported.size(), calls);
}

struct EndCase {
    const char* name;
    Movement movement;
    float startY;         // where the content is when the finger lands
    float fingerPixels;   // the drag, in four even steps, lifted while still moving
    float whileDragging;  // where the content is before the lift
    bool pulledBack;      // to rest at `restsAt`; else it coasts on past the end
    float restsAt;
};

struct ScrollViewEndTest : ScrollViewTest, ::testing::WithParamInterface<EndCase> {};

// Elastic: 200 units of finger travel past an end show as 710 * 200 / (710 + 200).
constexpr float kStretched = kViewportHeight * 200 / (kViewportHeight + 200);
constexpr float kBottom = kContentHeight - kViewportHeight;

TEST_P(ScrollViewEndTest, AtTheEnds) {
    const EndCase& c = GetParam();
    list->movementType = c.movement;
    content->rect.anchoredPosition.y = c.startY;
    const float step = c.fingerPixels / 4;
    const float finger = Drag(300, {step, step, step, step});
    EXPECT_NEAR(y(), c.whileDragging, 1e-2);
    Frame(PointerEvent::Kind::Up, finger + step);

    EXPECT_LT(RunUntilRest(), 600);
    if (c.pulledBack)
        EXPECT_EQ(y(), c.restsAt);
    else
        EXPECT_LT(y(), c.whileDragging - 100);
    EXPECT_EQ(reported.back(), content->rect.anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(
    ScrollView, ScrollViewEndTest,
    ::testing::Values(EndCase{"ElasticPulledPastTheTopSpringsBack", Movement::Elastic, 0, -192,
                              -kStretched, true, 0},
                      EndCase{"ElasticPushedPastTheBottomSpringsBack", Movement::Elastic, kBottom,
                              192, kBottom + kStretched, true, kBottom},
                      EndCase{"UnrestrictedHasNoTop", Movement::Unrestricted, 0, -192, -200, false,
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

// The library's rule: elastic while the content is pulled past its top, unrestricted
// otherwise, switched from the value-changed call itself.
TEST_F(ScrollViewTest, TheMovementTypeSwitchesWhileTheListMoves) {
    list->movementType = Movement::Unrestricted;
    std::vector<Movement> switches;
    list->onValueChanged = [&](Vec2 position) {
        const Movement wanted = position.y < 0 ? Movement::Elastic : Movement::Unrestricted;
        if (list->movementType != wanted) switches.push_back(list->movementType = wanted);
    };
    const float finger = Drag(300, {-48, -48, -48, -48});
    // The first 50 units followed the finger freely. From then on the content lies as far
    // past the top as 50 * 710 / (710 - 50) units of finger travel would have pulled it,
    // and the other 150 units add to that travel.
    EXPECT_EQ(list->movementType, Movement::Elastic);
    const float travel = 50 * kViewportHeight / (kViewportHeight - 50) + 150;
    EXPECT_NEAR(y(), -kViewportHeight * travel / (kViewportHeight + travel), 1e-2);
    h.engine.RunFrames(30);  // held still, so the lift is no fling
    Frame(PointerEvent::Kind::Up, finger);

    EXPECT_LT(RunUntilRest(), 600);
    EXPECT_EQ(y(), 0);
    EXPECT_EQ(list->movementType, Movement::Unrestricted);
    EXPECT_EQ(switches, (std::vector{Movement::Elastic, Movement::Unrestricted}));

    // Switched from outside, on a list resting past its top.
    list->onValueChanged = nullptr;
    content->rect.anchoredPosition.y = -300;
    h.engine.RunFrames(5);
    EXPECT_EQ(y(), -300);
    list->movementType = Movement::Elastic;
    EXPECT_LT(RunUntilRest(), 600);
    EXPECT_EQ(y(), 0);
}

}  // namespace
