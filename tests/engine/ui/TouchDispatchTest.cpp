/*
 * Checks which touches click a button, by sending pointer events through a headless engine and
 * counting the clicks. DispatchScene holds a canvas with one button. A test alters that scene,
 * then gives touches in canvas units, which are converted to pixels and injected, with a frame run
 * after each event so that the engine handles it. The button's handler writes the click count and
 * position back into the scene. The table tests build a new scene for each row, while the fixture
 * tests inherit one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TouchDispatch.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;
using Kind = PointerEvent::Kind;

// A 540 x 960 screen: a canvas unit is 0.96 pixels. The button is 200 x 100 units around
// canvas point (300, 500); a later "cover" sibling lies over its left half.
struct DispatchScene {
    DispatchScene() {
        canvas = &e().CreateObject("canvas");
        canvas->AddComponent<engine::Canvas>();
        button = &Place("button", canvas, {300, 500}, {200, 100});
        button->AddComponent<engine::Image>();
        // The handler captures this, so a scene must stay where it was built; a copy's button
        // would still count into the original.
        button->AddComponent<engine::Button>().onClick = [this] {
            ++clicks;
            // Read while the click is being handled, and given in screen pixels, not canvas units.
            clickAt = engine::ClickPosition();
        };
    }
    engine::Engine& e() { return host.engine; }

    // The centre is in canvas units whatever the parent is, so nested objects are placed with the
    // same numbers as top-level ones.
    GameObject& Place(const char* name, GameObject* parent, Vec2 canvasCentre, Vec2 size) {
        GameObject& o = e().CreateObject(name, parent);
        o.rect.SetSize(size);
        o.rect.SetCanvasPosition(canvasCentre);
        return o;
    }
    // Spans x 200 to 300 and y 450 to 550. Being created after the button, it lies on top under
    // the same canvas; under another canvas the sorting orders decide.
    GameObject& Cover(GameObject* parent) {
        GameObject& cover = Place("cover", parent, {250, 500}, {100, 100});
        cover.AddComponent<engine::Image>();
        return cover;
    }

    static Vec2 Pixels(Vec2 canvasPoint) { return canvasPoint * 0.96f; }
    // One event per frame, always from finger 0. The frame has run by the time this returns, so a
    // test can check the result at once.
    void Finger(Kind kind, Vec2 canvasPoint) {
        host.backend.Inject({kind, 0, Pixels(canvasPoint)});
        e().RunFrame();
    }
    void Tap(Vec2 canvasPoint) {
        Finger(Kind::Down, canvasPoint);
        Finger(Kind::Up, canvasPoint);
    }

    testing_support::HeadlessEngine host;
    GameObject* canvas = nullptr;
    GameObject* button = nullptr;
    int clicks = 0;
    Vec2 clickAt;
};

// The scene is a plain struct so that table tests can also create it themselves. Those tests use
// another suite name because GoogleTest does not allow TEST and TEST_F to share one.
class Dispatch : public ::testing::Test, public DispatchScene {};

TEST_F(Dispatch, ATouchThatBeginsAndEndsOnTheButtonClicksItOnce) {
    Finger(Kind::Down, {250, 480});
    Finger(Kind::Move, {380, 520});
    EXPECT_EQ(clicks, 0);
    // The click comes with the release, not the press, and reports where the finger was lifted:
    // (390, 530) units is (374.4, 508.8) pixels.
    Finger(Kind::Up, {390, 530});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickAt, Pixels({390, 530}));
    e().RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

// The button spans y 450 to 550, so 700 is well off it. The three gestures are leaving, arriving
// and a cancel on the button itself; each one ends its touch, so none is left open for the next.
TEST_F(Dispatch, ATouchThatLeavesTheButtonOrArrivesOnItClicksNothing) {
    Finger(Kind::Down, {300, 500});
    Finger(Kind::Up, {300, 700});
    Finger(Kind::Down, {300, 700});
    Finger(Kind::Up, {300, 500});
    Finger(Kind::Down, {300, 500});
    Finger(Kind::Cancel, {300, 500});
    EXPECT_EQ(clicks, 0);
}

// Each case changes the scene, then taps (250, 500): over the cover when there is one.
TEST(TouchDispatch, WhatLiesAboveTheButtonDecidesWhetherItIsClicked) {
    struct Case {
        const char* name;
        std::function<void(DispatchScene&)> setUp;
        int clicks;
    } cases[] = {
        {"nothing above", [](DispatchScene&) {}, 1},
        {"a graphic above", [](DispatchScene& d) { d.Cover(d.canvas); }, 0},
        {"a graphic above that takes no touches",
         [](DispatchScene& d) {
             // Set on the graphic itself; the next case gets the same result from a group instead.
             d.Cover(d.canvas).GetComponent<engine::Image>()->touchTarget = false;
         },
         1},
        {"a graphic above in a group that lets touches through",
         [](DispatchScene& d) {
             d.Cover(d.canvas).AddComponent<engine::CanvasGroup>().blocksTouches = false;
         },
         1},
        {"a graphic above, switched off",
         [](DispatchScene& d) {
             d.Cover(d.canvas).GetComponent<engine::Image>()->SetEnabled(false);
         },
         1},
        {"a canvas drawn later, hierarchy order earlier",
         [](DispatchScene& d) {
             GameObject& top = d.e().CreateObject("popups");
             top.AddComponent<engine::Canvas>().sortingOrder = 5;
             top.SetAsLastSibling();
             // Sibling order and sorting order now disagree: by siblings the button's canvas would
             // be on top, but the order of 5 puts the popup above it, so the cover takes the tap.
             d.canvas->SetAsLastSibling();  // the button's canvas now comes later
             d.Cover(&top);
         },
         0},
        {"that canvas switched off",
         [](DispatchScene& d) {
             GameObject& top = d.e().CreateObject("popups");
             top.AddComponent<engine::Canvas>().sortingOrder = 5;
             d.Cover(&top);
             // Only the canvas component is switched off. The cover and its image stay enabled,
             // yet no longer stop the touch.
             top.GetComponent<engine::Canvas>()->SetEnabled(false);
         },
         1},
        {"a canvas drawn earlier",
         [](DispatchScene& d) {
             // Created after the button's canvas, so only the sorting order of -1 places it
             // underneath.
             GameObject& under = d.e().CreateObject("backdrop");
             under.AddComponent<engine::Canvas>().sortingOrder = -1;
             d.Cover(&under);
         },
         1},
        {"a group that is not interactable around the button",
         [](DispatchScene& d) {
             // The group sits on the button's parent, so this checks that the setting reaches
             // objects below it.
             d.canvas->AddComponent<engine::CanvasGroup>().interactable = false;
         },
         0},
        {"the button not interactable",
         [](DispatchScene& d) { d.button->GetComponent<engine::Button>()->interactable = false; },
         0},
    };
    for (const Case& c : cases) {
        // A new scene for each row, since setUp changes it for good and clicks only ever count up.
        DispatchScene d;
        c.setUp(d);
        d.Tap({250, 500});
        EXPECT_EQ(d.clicks, c.clicks) << c.name;
    }
}

TEST_F(Dispatch, AButtonClippedByAMaskTakesTouchesOnlyInsideTheMask) {
    // The mask covers the right half of the button only.
    GameObject& mask = Place("mask", canvas, {400, 500}, {200, 300});
    mask.AddComponent<engine::RectMask>();
    // The button keeps its place on the canvas when it changes parent, so it still spans x 200 to
    // 400 and shows through the mask from 300 to 400.
    button->SetParent(&mask);
    Tap({250, 500});
    EXPECT_EQ(clicks, 0);
    Tap({350, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Dispatch, AGraphicUnderTheButtonsObjectClicksItAndTheTopmostGraphicIsFound) {
    // With its own image out of play, the button can only be reached through the icon, which spans
    // 280 to 320 by 480 to 520.
    button->GetComponent<engine::Image>()->touchTarget = false;
    GameObject& icon = Place("icon", button, {300, 500}, {40, 40});
    auto& iconImage = icon.AddComponent<engine::Image>();
    EXPECT_EQ(engine::GraphicAtScreenPoint(e(), Pixels({300, 500})), &iconImage);
    EXPECT_EQ(engine::GraphicAtScreenPoint(e(), Pixels({250, 500})), nullptr);
    Tap({250, 500});
    EXPECT_EQ(clicks, 0);
    // The touch lands on the icon, which has no Button of its own, and the click goes to the
    // parent's.
    Tap({305, 505});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Dispatch, ARotatedAndScaledButtonIsHitWhereItIsDrawn) {
    button->rect.rotation = 90;  // now 100 wide, 200 high
    button->rect.scale = {1.5f, 1.5f};
    // Turned and scaled, the button reaches 200 * 1.5 / 2 = 150 up and 100 * 1.5 / 2 = 75
    // sideways. If the rotation were ignored, both taps would give the opposite result.
    Tap({300, 640});  // 140 above the centre: inside 150
    EXPECT_EQ(clicks, 1);
    Tap({390, 500});  // 90 to the right: outside 75
    EXPECT_EQ(clicks, 1);
}

// A button that pops in from scale 0 must not answer taps before it shows: at any point,
// its own place and the bottom-left corner where an untransformed button would lie.
TEST(TouchDispatch, AButtonScaledToNothingTakesNoTouchAnywhere) {
    struct Case {
        const char* name;
        std::function<void(DispatchScene&)> flatten;
    } cases[] = {
        {"scale 0",
         [](DispatchScene& d) {
             d.button->rect.scale = {0, 0};
         }},
        {"no width",
         [](DispatchScene& d) {
             d.button->rect.scale = {0, 1};
         }},
        {"no height",
         [](DispatchScene& d) {
             d.button->rect.scale = {1, 0};
         }},
        {"its canvas scaled to 0",
         [](DispatchScene& d) {
             d.canvas->rect.scale = {0, 0};
         }},
        {"a scale too small to undo",
         [](DispatchScene& d) {
             // Not zero as a float, but the product of the two factors, 1e-60, is too small for
             // one and becomes zero.
             d.button->rect.scale = {1e-30f, 1e-30f};
         }},
    };
    for (const Case& c : cases) {
        DispatchScene d;
        c.flatten(d);
        for (Vec2 at : {Vec2{300, 500}, Vec2{20, 20}, Vec2{1, 1}, Vec2{0, 0}}) {
            EXPECT_EQ(engine::GraphicAtScreenPoint(d.e(), DispatchScene::Pixels(at)), nullptr)
                << c.name << " at " << at.x << ", " << at.y;
            EXPECT_FALSE(d.button->rect.ContainsCanvasPoint(at)) << c.name;
            d.Tap(at);
        }
        EXPECT_EQ(d.clicks, 0) << c.name;
        // Resets both scales, so one line undoes whichever of them the row changed.
        d.button->rect.scale = d.canvas->rect.scale = {1, 1};
        d.Tap({300, 500});
        EXPECT_EQ(d.clicks, 1) << c.name << ": grown back, it takes taps again";
    }
}

// Under a parent of scale 0, no local position leads to a given canvas point, so SetCanvasPosition
// has to leave the old one alone.
TEST_F(Dispatch, AnObjectUnderAParentScaledToNothingKeepsItsPlaceWhenMoved) {
    canvas->rect.scale = {0, 0};
    const Vec2 before = button->rect.anchoredPosition;
    button->rect.SetCanvasPosition({100, 100});
    EXPECT_EQ(button->rect.anchoredPosition, before);
}

TEST_F(Dispatch, AFingerThatScrolledAListClicksNoButtonInIt) {
    GameObject& viewport = Place("list", canvas, {300, 500}, {400, 600});
    viewport.AddComponent<engine::RectMask>();
    GameObject& content = Place("content", &viewport, {300, 500}, {400, 1200});
    auto& list = viewport.AddComponent<engine::ScrollView>();
    list.content = content.handle();
    list.movementType = engine::ScrollView::MovementType::Unrestricted;
    button->SetParent(&content);

    Finger(Kind::Down, {300, 500});
    // The button moves 40 units along with the finger, so the release at 540 is still at its
    // centre. Only the scrolling can be what keeps it from being clicked.
    Finger(Kind::Move, {300, 540});  // the list and the button follow the finger
    Finger(Kind::Up, {300, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(button->rect.CanvasPosition().y, 540, 0.5f);
    // A new touch at the button's new place clicks again, so the drag suppresses only its own
    // click.
    Tap({300, 540});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
