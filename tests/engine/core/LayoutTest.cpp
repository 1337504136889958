/*
 * Checks where rects end up on the canvas for given anchors, pivots, sizes, scales and parents.
 * Each test builds a few objects in a fresh headless engine with a 540 by 960 screen and compares
 * canvas bounds or positions worked out by hand, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "tests/support/HeadlessEngine.h"

namespace {

using engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

struct LayoutTest : ::testing::Test {
    testing_support::HeadlessEngine h{{540, 960}};
};

TEST_F(LayoutTest, TheScreenIsAThousandUnitsHigh) {
    // 960 pixels become 1000 units, so the width is 540 * 1000 / 960 = 562.5.
    ExpectNear(h.engine.screenSizeUI(), {562.5f, 1000});
    auto& full = h.engine.CreateObject("full");
    full.rect.Stretch();
    ExpectNear(full.rect.size(), {562.5f, 1000});
    ExpectNear(full.rect.CanvasPosition(), {281.25f, 500});
}

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceAChild) {
    auto& bar = h.engine.CreateObject("bar");
    bar.rect.SetAnchors({0, 0}, {1, 0});  // stretched along the bottom
    bar.rect.pivot = {0.5f, 0};
    // Across, the anchors span the parent and 0 adds nothing to its width; upwards they coincide,
    // so 150 is the whole height.
    bar.rect.sizeDelta = {0, 150};
    ExpectNear(bar.rect.size(), {562.5f, 150});
    auto& button = h.engine.CreateObject("button", &bar);
    button.rect.SetAnchors({1, 1}, {1, 1});  // top-right corner of the bar
    button.rect.pivot = {1, 1};
    button.rect.sizeDelta = {100, 50};
    // Puts the button's top-right corner at (552.5, 140), so it covers 452.5 to 552.5 across and
    // 90 to 140 up. The point at height 149 is inside the bar but above the button.
    button.rect.anchoredPosition = {-10, -10};
    const engine::Rect r = button.rect.CanvasBounds();
    EXPECT_NEAR(r.x, 562.5f - 110, 1e-3);
    EXPECT_NEAR(r.y, 150 - 60, 1e-3);
    EXPECT_TRUE(button.rect.ContainsCanvasPoint({500, 120}));
    EXPECT_FALSE(button.rect.ContainsCanvasPoint({500, 149}));
}

TEST_F(LayoutTest, ScaleTurnsAboutThePivot) {
    auto& picture = h.engine.CreateObject("picture");
    picture.rect.sizeDelta = {200, 100};
    picture.rect.scale = {2, 2};
    const engine::Rect r = picture.rect.CanvasBounds();
    EXPECT_NEAR(r.width, 400, 1e-3);
    ExpectNear(r.Center(), picture.rect.CanvasPosition());
}

TEST_F(LayoutTest, ReparentingKeepsTheScreenPlace) {
    auto& a = h.engine.CreateObject("a");
    a.rect.anchoredPosition = {40, -30};
    a.rect.scale = {2, 2};
    auto& b = h.engine.CreateObject("b");
    b.rect.SetAnchors({0, 1}, {0, 1});
    b.rect.anchoredPosition = {100, -200};
    b.rect.scale = {0.5f, 0.5f};
    auto& child = h.engine.CreateObject("child", &a);
    child.rect.anchoredPosition = {10, 20};
    const engine::Rect before = child.rect.CanvasBounds();

    // The parents' scales are 2 and 0.5, so keeping the same bounds means making up a factor of 4
    // as well as the new origin.
    child.SetParent(&b);
    const engine::Rect after = child.rect.CanvasBounds();
    EXPECT_EQ(child.parent(), &b);
    ExpectNear(after.Min(), before.Min());
    ExpectNear(after.Max(), before.Max());

    child.SetParent(nullptr);  // to the root of the scene
    ExpectNear(child.rect.CanvasBounds().Min(), before.Min());
}

}  // namespace
