#include "game/board/TutorialLayout.h"

#include "engine/ui/Canvas.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardManager.h"
#include "game/board/LifeTutorial.h"
#include "game/board/Tutorial.h"
#include "game/kit/Art.h"
#include "game/kit/Curves.h"
#include "game/kit/SceneKit.h"
#include "game/kit/ZoomInOut.h"

namespace game {

using engine::GameObject;
using engine::TextLabel;
using engine::Vec2;
using namespace tutorial_layout;
namespace palette = art::palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kFingertip{0.5f, 1};  // the hands' sprites point up from their top centre
// The board's hint button, which the tooltip points at (anchored at the bar's bottom-right).
constexpr Vec2 kHintButton{-75, (board_layout::kBarHeight - board_layout::kSlotRow) / 2};
constexpr float kHintButtonSide = 110;

// Keeps the tooltip's hint button and tail over the board's own hint button, wherever the
// bar's spread and the screen's side insets put it; up by the gesture bar's inset.
class OverBoardHint : public engine::Component {
public:
    float lift = 0;

protected:
    void OnFrame() override {
        const BoardManager* board = BoardManager::instance.get();
        const engine::GameObject* parent = gameObject().parent();
        float shift = 0;
        if (board && board->hintIconRect && parent) {
            const engine::Rect hint = board->hintIconRect->rect.CanvasBounds();
            const engine::Rect whole = parent->rect.CanvasBounds();
            shift = hint.x + hint.width / 2 - (whole.Max().x + kHintButton.x);
        }
        gameObject().rect.anchoredPosition = {shift, lift};
    }
};

// The green confirmation button at the bottom of a panel, `y` up from its edge; its label.
engine::Handle<TextLabel> GotItButton(GameObject& panel, float y, std::function<void()> onClick) {
    GameObject& ok =
        kit::LippedButton(&panel, "GotIt", {0.5f, 0}, {0, y}, {220, 84}, art::common::kButtonGreen);
    GameObject& label = kit::Box(&ok, "Text", {0, 0}, {1, 1}, kCentre, {0, 3}, {-24, 0});
    kit::AddButton(ok, std::move(onClick));
    return kit::AddLabel(label, "", 36, palette::kWhite, true).handle<TextLabel>();
}

// A dark veil over the board that also keeps the bar's buttons from taking touches.
void BuildBackdrop(GameObject& root, Tutorial& tuto) {
    tuto.bg = kit::AddImage(kit::Fill(&root, "Backdrop"), "", {0, 0, 0, kBackdropAlpha})
                  .handle<engine::Image>();
}

// Each ring is clipped to its picture's area, as the board lays the areas out.
void BuildRings(GameObject& root, Tutorial& tuto, const kit::Insets& safe) {
    GameObject& rings = kit::Box(&root, "Rings", {0, 0}, {1, 1}, {0.5f, 1}, {0, -safe.top},
                                 {0, -board_layout::kBarHeight - safe.bottom - safe.top});
    for (std::size_t k = 0; k < tuto.circles.size(); ++k) {
        const bool upper = k == 0;
        GameObject& area = kit::Box(&rings, upper ? "Upper" : "Lower", {0, upper ? 0.5f : 0},
                                    {1, upper ? 1 : 0.5f}, {0.5f, upper ? 1.f : 0.f}, {},
                                    {0, -board_layout::kDivider / 2});
        area.AddComponent<engine::RectMask>();
        GameObject& ring = kit::At(&area, "Ring", kCentre, {}, {400, 400});
        kit::AddDecoration(ring, art::tutorial::kRing);
        tuto.circles[k] = ring.handle();
    }
    tuto.circleContainer = rings.handle();
}

// A hand's anchor is the point it shows; its sprite hangs below it, fingertip up.
GameObject& HandAnchor(GameObject& hands, std::string name) {
    GameObject& anchor = kit::At(&hands, std::move(name), kCentre, {}, {0, 0});
    anchor.SetActive(false);
    return anchor;
}

GameObject& HandSprite(GameObject& anchor, std::string_view sprite, Vec2 size) {
    GameObject& hand = kit::At(&anchor, "Hand", kCentre, {}, size);
    hand.rect.pivot = kFingertip;
    kit::AddDecoration(hand, sprite);
    return hand;
}

// Hands 0 and 1 tap: the finger bobs below the point.
void BuildTapHands(GameObject& hands, Tutorial& tuto) {
    for (std::size_t k = 0; k < 2; ++k) {
        GameObject& anchor = HandAnchor(hands, "TapHand");
        GameObject& finger = HandSprite(anchor, art::tutorial::kHand, {80, 112});
        finger.rect.anchoredPosition = {0, -10};  // bobs 20 to 40 units under the point
        tuto.handClickRect[k] = finger.handle();
        tuto.handRects[k] = anchor.handle();
    }
}

// Hands 2 and 3 pinch: arrows beside the point push outwards.
void BuildPinchHands(GameObject& hands, Tutorial& tuto) {
    for (std::size_t k = 0; k < 2; ++k) {
        GameObject& anchor = HandAnchor(hands, "PinchHand");
        HandSprite(anchor, art::tutorial::kHandPinch, {94, 101});
        for (std::size_t side = 0; side < 2; ++side) {
            const bool right = side == 0;
            GameObject& arrow = kit::At(&anchor, right ? "ArrowRight" : "ArrowLeft", kCentre,
                                        {right ? 50.f : -50.f, 0}, {56, 42});
            kit::AddDecoration(arrow,
                               right ? art::tutorial::kArrowRight : art::tutorial::kArrowLeft);
            tuto.arrows[2 * k + side] = arrow.handle();
        }
        tuto.handRects[2 + k] = anchor.handle();
    }
}

// The instruction, blinking in a dark box over the bar's buttons (the progress slots stay
// in sight above it).
void BuildMessage(GameObject& root, Tutorial& tuto, const kit::Insets& safe) {
    constexpr float kHeight = board_layout::kBarHeight - board_layout::kSlotRow - 24;
    GameObject& box = kit::Box(&root, "Message", {0, 0}, {1, 0}, {0.5f, 0},
                               {(safe.left - safe.right) / 2, 12 + safe.bottom},
                               {-32 - safe.left - safe.right, kHeight});
    kit::AddSliced(box, art::common::kToast, art::common::kFlatBorder, palette::kToast)
        .touchTarget = false;
    GameObject& text = kit::Box(&box, "Text", {0, 0}, {1, 1}, kCentre, {}, {-40, -12});
    tuto.msgTxt = kit::AddLabel(text, "", 40, palette::kWhite, true).handle<TextLabel>();
    tuto.msgGO = box.handle();
}

// The tooltip's panel, its tail pointing down at the hint button.
void BuildTooltipPanel(GameObject& tooltip, GameObject& follow, Tutorial& tuto, float lift) {
    const auto self = tuto.handle<Tutorial>();
    constexpr float kTailHeight = 40;
    const float tailTip = kHintButton.y + kHintButtonSide / 2 + 8;
    GameObject& tail = kit::At(&follow, "Tail", {1, 0}, {kHintButton.x, tailTip + kTailHeight / 2},
                               {60, kTailHeight});
    kit::AddDecoration(tail, art::tutorial::kTooltipTail);

    GameObject& panel = kit::Box(&tooltip, "Panel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                 {0, tailTip + kTailHeight - 4 + lift}, {480, 260});
    kit::AddSliced(panel, art::common::kPanel, art::common::kLippedBorder);
    panel.AddComponent<kit::FitsPanelWidth>();
    GameObject& text = kit::Box(&panel, "Text", {0, 1}, {1, 1}, {0.5f, 1}, {0, -22}, {-56, 124});
    tuto.hintTutoText = kit::AddLabel(text, "", 32, palette::kInk, true).handle<TextLabel>();

    tuto.gotItText = GotItButton(panel, 64, [self] {
        if (self) self->CloseHintTuto();
    });
}

// A hint button over the board's own, bright above the darkened screen and pulsing: a tap
// spends a hint.
void BuildTooltipHintButton(GameObject& follow, Tutorial& tuto) {
    GameObject& place =
        kit::At(&follow, "HintButton", {1, 0}, kHintButton, {kHintButtonSide, kHintButtonSide});
    place.AddComponent<ZoomInOut>().gauss = curves::gauss();
    GameObject& button = kit::Fill(&place, "Button");
    kit::AddImage(button, art::common::kRoundGrape);
    kit::AddDecoration(kit::At(&button, "Icon", kCentre, {}, {66, 66}), art::common::kIconHint);
    GameObject& badge = kit::At(&button, "Badge", {1, 1}, {-8, -8}, {48, 48});
    kit::AddDecoration(badge, art::board::kBadge, palette::kCoral);
    tuto.hintCountText = kit::AddLabel(kit::Fill(&badge, "Count"), "", 28, palette::kWhite, true)
                             .handle<TextLabel>();
    kit::AddButton(button, [self = tuto.handle<Tutorial>()] {
        if (self) self->UseHintAndClose();
    });
}

void BuildHintTooltip(GameObject& root, Tutorial& tuto, const kit::Insets& safe) {
    GameObject& tooltip = kit::Fill(&root, "HintTooltip");
    tuto.hintTutoBackdrop = kit::AddImage(tooltip, "", {0, 0, 0, 0}).handle<engine::Image>();
    GameObject& follow = kit::Fill(&tooltip, "OverHint");
    follow.AddComponent<OverBoardHint>().lift = safe.bottom;
    BuildTooltipPanel(tooltip, follow, tuto, safe.bottom);
    BuildTooltipHintButton(follow, tuto);
    tuto.hintTuto = tooltip.handle();
}

void BuildTutorial(GameObject& root) {
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    Tutorial& tuto = root.AddComponent<Tutorial>();
    // The board keeps its pictures and its bar's buttons out of the notch and the gesture
    // bar: the rings' areas, the message and the tooltip follow them.
    const kit::Insets safe = kit::SafeInsets();
    BuildBackdrop(root, tuto);
    BuildRings(root, tuto, safe);
    GameObject& hands = kit::Fill(&root, "Hands");
    BuildTapHands(hands, tuto);
    BuildPinchHands(hands, tuto);
    BuildMessage(root, tuto, safe);
    BuildHintTooltip(root, tuto, safe);
    tuto.circleAC = curves::circleAC();
    tuto.wave = curves::wave();
}

// A popup panel: a pulsing heart, the explanation and the confirmation button.
void BuildLifeTutorial(GameObject& root) {
    root.AddComponent<engine::Canvas>().sortingOrder = kLifeSortingOrder;
    root.AddComponent<engine::CanvasGroup>().alpha = 0;
    LifeTutorial& life = root.AddComponent<LifeTutorial>();
    life.canvas = root.handle();
    const kit::PopupFrame frame = kit::MakePopupFrame(root, 480);
    GameObject& heart = kit::At(&frame.panel, "Heart", {0.5f, 1}, {0, -96}, {130, 130});
    kit::AddDecoration(heart, art::board::kHeartFull);
    heart.AddComponent<ZoomInOut>().gauss = curves::gauss();
    GameObject& text =
        kit::Box(&frame.panel, "Text", {0, 1}, {1, 1}, {0.5f, 1}, {0, -176}, {-56, 170});
    life.lifeTutoText = kit::AddLabel(text, "", 32, palette::kInk, true).handle<TextLabel>();
    life.gotItText = GotItButton(frame.panel, 70, [self = life.handle<LifeTutorial>()] {
        if (self) self->CloseTuto();
    });
}

}  // namespace

engine::ObjectTemplate TutorialTemplate() {
    return {"Tutorial", BuildTutorial};
}

engine::ObjectTemplate LifeTutorialTemplate() {
    return {"LifeTutorial", BuildLifeTutorial};
}

}  // namespace game
