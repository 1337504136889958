#pragma once
// The settings popup of the library and of the board: the music, sound and vibration
// switches with their icons, and the buttons each screen's template carries: the privacy
// page, the credits, restoring purchases, and on the board the way back to the library.
// It lives hidden in the screen's popup layer; the screen's settings button opens it (on
// the board not during the first-level tutorial), and while it shows the board is paused.
// The template's close control closes it through the popup animator.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/media/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/PopupAnimator.h"

namespace game {

class SettingsPopup : public engine::Component {
public:
    using Label = engine::Handle<engine::TextLabel>;

    engine::Handle<engine::Image> musicIcon, soundIcon, vibrationIcon;
    std::shared_ptr<engine::Sprite> musicSprite, noMusicSprite;
    std::shared_ptr<engine::Sprite> soundSprite, noSoundSprite;
    std::shared_ptr<engine::Sprite> vibrationSprite, noVibrationSprite;
    Label settingsText;  // entry settings
    // Present only in the templates that carry these buttons.
    Label privacyText;   // entry privacy; page_not_available when the install has no pages
    Label menuText;      // entry menu
    Label continueText;  // entry continueTxt
    Label restoreText;   // entry restoreTxt
    Label creditsText;   // entry credits
    engine::ObjectTemplate creditsTemplate;  // the credits page, opened over the popup

    // The screen's settings button.
    void Open();

    // The popup's buttons.
    void Privacy();
    void RestorePurchase();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void BackToMenu();
    void ShowCredits();

    static constexpr int kVibrationMs = 150;  // the buzz that says vibration is on

protected:
    // Each time the popup shows: fresh icons and texts, and the board paused.
    void OnActivate() override;

private:
    void SetMusicAndSoundIcon();
};

}  // namespace game
