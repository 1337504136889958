/*
 * Builds the restore confirmation: a canvas with one panel, a title, a text and a button that
 * closes it. RestorePurchase receives the two empty labels, and PopupAnimator receives the canvas,
 * the dimming and the panel. The canvas is added first because the animator is later wired to it.
 */
#include "game/scenes/HintShop.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/popups/PopupAnimator.h"
#include "game/scenes/Art.h"
#include "game/scenes/SceneKit.h"
#include "game/shop/RestorePurchase.h"

namespace game {

using engine::GameObject;
using engine::TextLabel;
using engine::Vec2;
namespace palette = art::palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

GameObject& RoundButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                        std::string_view face, std::string_view icon,
                        std::function<void()> onClick) {
    // The face is 84 units across and its icon 50, which leaves a rim of 17 units around the icon.
    GameObject& button = kit::At(&parent, std::move(name), anchor, position, {84, 84});
    kit::AddImage(button, face);
    kit::AddDecoration(kit::At(&button, "Icon", kCentre, {}, {50, 50}), icon);
    kit::AddButton(button, std::move(onClick));
    return button;
}

// A popup on a canvas of its own: the animator shows it with its frame's dimming and panel.
PopupAnimator& AddAnimator(GameObject& root, const kit::PopupFrame& frame) {
    PopupAnimator& animator = root.AddComponent<PopupAnimator>();
    // The root must already carry its Canvas, since the result of the lookup is used at once. The
    // caller adds it as its first step.
    animator.popupCanvas = root.GetComponent<engine::Canvas>()->handle<engine::Canvas>();
    animator.bg = frame.dim.handle<engine::Image>();
    animator.popupRect = frame.panel.handle();
    return animator;
}

// --- the restore confirmation ------------------------------------------------------------

void BuildRestorePopup(GameObject& root) {
    root.AddComponent<engine::Canvas>().sortingOrder = 12;  // over the board's popup layer (10)
    const kit::PopupFrame frame = kit::MakePopupFrame(root, 400);
    RestorePurchase& restore = root.AddComponent<RestorePurchase>();
    GameObject& title =
        kit::Box(&frame.panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 70});
    restore.successText = kit::AddLabel(title, "", 36, palette::kInk, true).handle<TextLabel>();
    GameObject& text =
        kit::Box(&frame.panel, "Text", {0, 0.5f}, {1, 0.5f}, kCentre, {0, 20}, {-60, 120});
    restore.restoreText = kit::AddLabel(text, "", 28, palette::kInkSoft).handle<TextLabel>();
    // The button goes through a handle, so a tap that comes after the popup is gone does nothing.
    RoundButton(frame.panel, "Ok", {0.5f, 0}, {0, 80}, art::common::kRoundGreen,
                art::common::kIconCheck, [self = restore.handle<RestorePurchase>()] {
                    if (self) self->Close();
                });

    AddAnimator(root, frame);
}

}  // namespace

engine::ObjectTemplate RestorePopupTemplate() {
    // The builder is handed over, not called: nothing is made on this line.
    return {"RestoreCanvas", BuildRestorePopup};
}

}  // namespace game
