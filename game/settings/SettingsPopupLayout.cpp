/*
 * Builds the settings popup, the round button that opens it, and the rating popup as object trees,
 * and wires them to their components. Each builder makes the objects, puts handles to labels,
 * images and containers into the component's public fields, and gives the buttons callbacks that
 * lead back to the component. Labels are created empty; their words come from the components
 * later. The settings popup has to be built before its button, which takes a reference to it. Its
 * wide buttons are stacked by a running offset that must agree with the panel height worked out
 * beforehand.
 */
#include "game/settings/SettingsPopupLayout.h"

#include <array>
#include <functional>
#include <string>

#include "engine/ui/RowLayout.h"
#include "game/kit/Art.h"
#include "game/kit/PopupAnimator.h"
#include "game/kit/SceneKit.h"
#include "game/popups/CreditsPageLayout.h"
#include "game/popups/RateManager.h"
#include "game/settings/SettingsPopup.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
namespace palette = art::palette;

namespace {

constexpr float kTitleHeight = 100;  // the title's band at the top of a panel
constexpr float kSwitchRow = 150;    // the three switches
constexpr float kButtonHeight = 84;  // each wide button
constexpr float kButtonGap = 14;
// Also the side margin: the switch row and the wide buttons are 60 units narrower than the panel,
// 30 on each side.
constexpr float kPanelMargin = 30;  // below the last button

// A wide lipped button in a panel's column, `top` units below the panel's top, with an
// optional glyph at its left; its label is returned.
engine::TextLabel& WideButton(GameObject& panel, std::string name, float top,
                              std::string_view sprite, std::string_view glyph,
                              std::function<void()> onClick) {
    // Hung from the panel's top edge by its own top edge, so `top` grows downwards and is negated
    // here.
    GameObject& button = kit::Box(&panel, std::move(name), {0, 1}, {1, 1}, {0.5f, 1}, {0, -top},
                                  {-2 * kPanelMargin, kButtonHeight});
    kit::AddSliced(button, sprite, art::common::kLippedBorder);
    kit::AddButton(button, std::move(onClick));
    // Room for the glyph, which is 48 wide and centred 44 from the left, so it ends at 68. With it
    // the text box is 80 narrower and moved 28 to the right: it starts at 40 + 28 = 68, just after
    // the glyph, and ends 12 before the right edge. Without a glyph it keeps 12 on both sides.
    const float glyphRoom = glyph.empty() ? 0 : 56;
    if (!glyph.empty())
        kit::AddDecoration(kit::At(&button, "Icon", {0, 0.5f}, {44, 3}, {48, 48}), glyph);
    GameObject& text = kit::Box(&button, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {glyphRoom / 2, 3},
                                {-24 - glyphRoom, 0});
    engine::TextLabel& label = kit::AddLabel(text, "", 30, palette::kWhite, true);
    label.wrap = false;
    return label;
}

// A round switch: its picture is the whole button (the on and off icons are round).
engine::Image& Switch(GameObject& row, std::string name, float x, std::function<void()> onClick) {
    // `x` is a fraction of the row's width, so the switches spread with the panel while keeping
    // their size.
    GameObject& button = kit::At(&row, std::move(name), {x, 0.5f}, {}, {110, 110});
    engine::Image& icon = kit::AddImage(button, "");
    kit::AddButton(button, std::move(onClick));
    return icon;
}

// Turns a method without arguments into a click callback. It keeps a handle instead of the
// reference, so a click after the component is gone does nothing. `Popup` is deduced from both
// arguments and must come out the same, so the method has to be declared in the component's own
// class, not in a base.
template <class Popup>
std::function<void()> Call(Popup& popup, void (Popup::*action)()) {
    return [h = popup.template handle<Popup>(), action] {
        if (Popup* p = h.get()) (p->*action)();
    };
}

// The switches stand at the centres of three equal parts of the row: at a width of 600 they are at
// 100, 300 and 500, with 90 units between the 110-wide buttons.
void BuildSwitches(GameObject& panel, SettingsPopup& popup) {
    GameObject& row = kit::Box(&panel, "Switches", {0, 1}, {1, 1}, {0.5f, 1}, {0, -kTitleHeight},
                               {-2 * kPanelMargin, kSwitchRow});
    kit::AddSliced(row, art::common::kInset, art::common::kFlatBorder).touchTarget = false;
    popup.musicIcon = Switch(row, "Music", 1 / 6.f, Call(popup, &SettingsPopup::ToggleMusic))
                          .handle<engine::Image>();
    popup.soundIcon = Switch(row, "Sound", 0.5f, Call(popup, &SettingsPopup::ToggleSound))
                          .handle<engine::Image>();
    popup.vibrationIcon =
        Switch(row, "Vibration", 5 / 6.f, Call(popup, &SettingsPopup::ToggleVibration))
            .handle<engine::Image>();
    namespace s = art::settings;
    // Both pictures of each switch are handed over; which one shows is settled when the popup
    // activates, not here.
    popup.musicSprite = kit::Sprite(s::kMusic);
    popup.noMusicSprite = kit::Sprite(s::kNoMusic);
    popup.soundSprite = kit::Sprite(s::kSound);
    popup.noSoundSprite = kit::Sprite(s::kNoSound);
    popup.vibrationSprite = kit::Sprite(s::kVibration);
    popup.noVibrationSprite = kit::Sprite(s::kNoVibration);
}

}  // namespace

SettingsPopup& BuildSettingsPopup(GameObject& layer, engine::Canvas& canvas,
                                  const SettingsButtons& buttons) {
    // Each flag counts as 0 or 1; the leading 1 is the continue button, which has no flag.
    const int wide = 1 + buttons.privacy + buttons.credits + buttons.restore + buttons.menu;
    // With the default flags `wide` is 4, so the height is 100 + 150 + 14 + 4 * 98 + 30 = 686. A
    // gap is counted after the last button too, which leaves 44 units under it. A new row in the
    // panel has to be added both here and to `top` below.
    const float height =
        kTitleHeight + kSwitchRow + kButtonGap + wide * (kButtonHeight + kButtonGap) + kPanelMargin;
    GameObject& root = kit::Fill(&layer, "SettingsPopup");
    const kit::PopupFrame frame = kit::MakePopupFrame(root, height);
    SettingsPopup& popup = root.AddComponent<SettingsPopup>();
    auto& animator = kit::AddPopupAnimator(root, canvas, frame);

    popup.settingsText = kit::AddLabel(kit::Box(&frame.panel, "Title", {0, 1}, {1, 1}, {0.5f, 1},
                                                {0, -24}, {-60, 60}),
                                       "", 38, palette::kInk, true)
                             .handle<engine::TextLabel>();
    BuildSwitches(frame.panel, popup);

    // The first button starts at 264, the next ones at 362, 460 and 558.
    float top = kTitleHeight + kSwitchRow + kButtonGap;
    // Places one button and moves `top`, captured by reference, past it. The order of the calls is
    // therefore the order on screen, and a button left out leaves no hole; its label handle in the
    // popup simply stays unset.
    const auto next = [&](std::string name, std::string_view sprite, std::string_view glyph,
                          std::function<void()> onClick) {
        engine::TextLabel& label =
            WideButton(frame.panel, std::move(name), top, sprite, glyph, std::move(onClick));
        top += kButtonHeight + kButtonGap;
        return label.handle<engine::TextLabel>();
    };
    namespace common = art::common;
    if (buttons.privacy)
        popup.privacyText = next("Privacy", common::kButtonBlue, art::settings::kPrivacy,
                                 Call(popup, &SettingsPopup::Privacy));
    if (buttons.credits)
        popup.creditsText = next("Credits", common::kButtonBlue, common::kIconMenu,
                                 Call(popup, &SettingsPopup::ShowCredits));
    if (buttons.restore)
        popup.restoreText = next("Restore", common::kButtonBlue, art::settings::kRestore,
                                 Call(popup, &SettingsPopup::RestorePurchase));
    if (buttons.menu)
        popup.menuText = next("Menu", common::kButtonCoral, common::kIconBack,
                              Call(popup, &SettingsPopup::BackToMenu));
    // Bound to the animator, not to the popup, so closing goes through the popup's animation.
    popup.continueText = next("Continue", common::kButtonGreen, common::kIconPlay,
                              Call(animator, &PopupAnimator::Close));
    popup.creditsTemplate = CreditsPageTemplate();
    // Hidden from the start: its activation handler pauses the board, so it must run only
    // when the popup shows.
    root.SetActive(false);
    return popup;
}

GameObject& BuildSettingsButton(GameObject& parent, Vec2 anchor, Vec2 position, float size,
                                SettingsPopup& popup) {
    GameObject& button = kit::At(&parent, "Settings", anchor, position, {size, size});
    kit::AddImage(button, art::common::kRoundBlue);
    kit::AddDecoration(kit::At(&button, "Icon", {0.5f, 0.5f}, {0, 2}, {size * 0.6f, size * 0.6f}),
                       art::common::kIconSettings);
    kit::AddButton(button, Call(popup, &SettingsPopup::Open));
    return button;
}

// Fills RateManager's fields as it builds, then leaves the behaviour to it: the stars, the rate
// button and the close button all call the manager.
RateManager& BuildRatingPopup(GameObject& layer, engine::Canvas& canvas) {
    GameObject& root = kit::Fill(&layer, "RatePopup");
    const kit::PopupFrame frame = kit::MakePopupFrame(root, 470);
    RateManager& rate = root.AddComponent<RateManager>();
    auto& animator = kit::AddPopupAnimator(root, canvas, frame);
    rate.animator = animator.handle<PopupAnimator>();
    rate.rateCanvas = canvas.handle<engine::Canvas>();
    rate.emptySprite = kit::Sprite(art::settings::kStarEmpty);
    rate.fullSprite = kit::Sprite(art::settings::kStarFull);

    rate.rateDescr = kit::AddLabel(kit::Box(&frame.panel, "Description", {0, 1}, {1, 1}, {0.5f, 1},
                                            {0, -40}, {-90, 130}),
                                   "", 30, palette::kInk)
                         .handle<engine::TextLabel>();
    GameObject& stars =
        kit::Box(&frame.panel, "Stars", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -10}, {-60, 84});
    // In a row, smaller on a narrow phone where five would not stand apart.
    auto& row = stars.AddComponent<engine::RowLayout>();
    row.cell = 76;
    // Counted from 1, so the third star reports 3. `Call` does not fit here because PressStar
    // takes the number; `k` is copied into each callback.
    for (int k = 1; k <= RateManager::kStars; ++k) {
        GameObject& star = kit::At(&stars, "Star" + std::to_string(k), {0.5f, 0.5f}, {}, {76, 76});
        kit::AddImage(star, art::settings::kStarEmpty);
        kit::AddButton(star, [h = rate.handle<RateManager>(), k] {
            if (h) h->PressStar(k);
        });
    }
    // Needed after the loop: until then the stars all lie on top of each other at the container's
    // centre.
    row.Arrange();
    rate.starContainer = stars.handle();

    GameObject& button = kit::LippedButton(&frame.panel, "Rate", {0.5f, 0}, {0, 80}, {260, 90},
                                           art::common::kButtonGreen);
    rate.rateBtnText =
        kit::AddLabel(kit::Box(&button, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 3}, {-30, 0}), "",
                      34, palette::kWhite, true)
            .handle<engine::TextLabel>();
    kit::AddButton(button, Call(rate, &RateManager::Rate));
    rate.rateBtn = button.handle();

    GameObject& close = kit::At(&frame.panel, "Close", {1, 1}, {-10, -10}, {70, 70});
    kit::AddImage(close, art::common::kRoundCoral);
    kit::AddDecoration(kit::At(&close, "Icon", {0.5f, 0.5f}, {0, 2}, {40, 40}),
                       art::common::kIconClose);
    // Goes to the manager, unlike the settings popup's continue button, which calls its animator
    // directly.
    kit::AddButton(close, Call(rate, &RateManager::CloseRateContainer));
    return rate;
}

}  // namespace game
