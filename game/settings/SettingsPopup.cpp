/*
 * Runs the settings popup: Open shows it, activation pauses the board and fills in icons and
 * labels, and each button handler hands its work to the service concerned. The icons are drawn
 * from the switches in StaticData, so every toggle calls the audio manager first and redraws
 * afterwards. A board, store, audio manager or text table that is absent just has its step passed
 * over.
 */
#include "game/settings/SettingsPopup.h"

#include "engine/runtime/Engine.h"
#include "game/board/BoardManager.h"
#include "game/kit/Toast.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/shop/Purchaser.h"
#include "game/state/PlayerData.h"
#include "game/state/StaticData.h"
#include "platform/WebPages.h"

namespace game {

namespace {
// The entry comes as a pointer to member, so callers can name it without first checking that a
// LanguageManager exists. When none does, the label keeps the text it has.
void SetEntry(const SettingsPopup::Label& label, LanguageManager::Entry LanguageManager::*entry) {
    if (const LanguageManager* texts = LanguageManager::instance.get())
        LanguageManager::SetLabel(label, (texts->*entry).text());
}
}  // namespace

void SettingsPopup::Open() {
    // Missing player data counts as a tutorial not yet done: with a board and no data the popup
    // stays shut. Without a board it opens whatever the data says.
    const bool inTutorial =
        BoardManager::instance && !(StaticData::playerData && StaticData::playerData->tutoDone);
    if (inTutorial) return;
    AudioManager::PlayInterfaceSound(Sounds::Popup);
    if (auto* animator = gameObject().GetComponent<PopupAnimator>()) animator->Show();
}

void SettingsPopup::OnActivate() {
    SetMusicAndSoundIcon();
    // Paused here and not in Open, so the pause holds whichever way the popup became active.
    if (BoardManager* board = BoardManager::instance.get()) board->gamePaused = true;
    SetEntry(settingsText, &LanguageManager::settings);
    SetEntry(privacyText, &LanguageManager::privacy);
    SetEntry(menuText, &LanguageManager::menu);
    SetEntry(continueText, &LanguageManager::continueTxt);
    SetEntry(restoreText, &LanguageManager::restoreTxt);
    SetEntry(creditsText, &LanguageManager::credits);
}

void SettingsPopup::SetMusicAndSoundIcon() {
    const auto show = [](const engine::Handle<engine::Image>& icon, bool on,
                         const std::shared_ptr<engine::Sprite>& onSprite,
                         const std::shared_ptr<engine::Sprite>& offSprite) {
        // An icon that is not set is passed over, so a layout may leave out any of the three.
        if (icon) icon->sprite = on ? onSprite : offSprite;
    };
    show(musicIcon, StaticData::hasMusic, musicSprite, noMusicSprite);
    show(soundIcon, StaticData::hasSound, soundSprite, noSoundSprite);
    show(vibrationIcon, StaticData::hasVibration, vibrationSprite, noVibrationSprite);
}

// Without a web host the button keeps its label and the screen's toast says why nothing
// opens: a message is too long for the button it would replace.
void SettingsPopup::Privacy() {
    if (!platform::WebPages::HasPages()) {
        if (const LanguageManager* texts = LanguageManager::instance.get())
            Toast::Show(texts->page_not_available.text());
        return;
    }
    platform::WebPages::Open(platform::WebPages::PrivacyUrl());
}

// The store shows its own confirmation once it has asked for the purchases.
void SettingsPopup::RestorePurchase() {
    if (Purchaser* store = Purchaser::instance.get()) store->RestorePurchases();
}

// Each toggle: the switch flipped and stored, its icon, then the click, which the sound
// switch itself silences when it turns sound off.
void SettingsPopup::ToggleSound() {
    // Without an audio manager the switch keeps its value, and the redraw below shows the same
    // icon as before.
    if (AudioManager* audio = AudioManager::instance.get()) audio->ToggleSound();
    SetMusicAndSoundIcon();
    AudioManager::PlayInterfaceSound(Sounds::Button);
}

void SettingsPopup::ToggleMusic() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ToggleMusic();
    SetMusicAndSoundIcon();
    AudioManager::PlayInterfaceSound(Sounds::Button);
}

void SettingsPopup::ToggleVibration() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ToggleVibration();
    SetMusicAndSoundIcon();
    AudioManager::PlayInterfaceSound(Sounds::Button);
    // The switch has already been flipped, so this tests the new value: turning vibration on gives
    // a sample of it, turning it off stays still.
    if (StaticData::hasVibration) SkelvaneManager::Vibrate(kVibrationMs);
}

void SettingsPopup::BackToMenu() {
    if (BoardManager* board = BoardManager::instance.get()) board->BackToMenu();
}

void SettingsPopup::ShowCredits() {
    AudioManager::PlayInterfaceSound(Sounds::Button);
    // With no credits template set, the press only makes its click.
    if (creditsTemplate) engine::Engine::Current().Instantiate(creditsTemplate);
}

}  // namespace game
