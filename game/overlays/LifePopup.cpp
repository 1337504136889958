/*
 * Fills and shows the popup, and turns its buttons into a change of the current level's record
 * followed by a save. Show decides between advert and retry, and ContinueBtn follows that
 * decision. A completed advert clears only the mistakes and resumes the same board. Retry, skip
 * and close wipe the attempt through ClearCurrentLevel before they open a level or the library.
 */
#include "game/overlays/LifePopup.h"

#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "game/board/ErrorManager.h"
#include "game/kit/PopupAnimator.h"
#include "game/level/PlayLevel.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

void LifePopup::Show() {
    // Kept until the next Show: icon, label and ContinueBtn use this one answer, so the button
    // does what its text says even if availability changes meanwhile.
    rewardedAvailable = SkelvaneManager::RewardedAvailable();
    if (videoImg) videoImg->SetEnabled(rewardedAvailable);
    const float shift = rewardedAvailable ? 20.f : 0.f;  // room for the advert icon
    if (continueTxtRect[0]) continueTxtRect[0]->rect.anchoredPosition = {shift, 0};
    if (continueTxtRect[1]) continueTxtRect[1]->rect.anchoredPosition = {shift, -2};
    if (const LanguageManager* texts = LanguageManager::instance.get()) {
        LanguageManager::SetLabel(title, texts->life_no_more.text());
        LanguageManager::SetLabel(skipText, texts->skip.text());
        LanguageManager::SetText(
            continueTxt, rewardedAvailable ? texts->continueTxt.text() : texts->retry.text());
    }
    if (animator) animator->Show();
    StartRoutine(WaitAndPlayPS());
}

engine::Routine LifePopup::WaitAndPlayPS() {
    co_await engine::WaitSeconds{1};
    // Tested once per burst, so a disabled canvas ends the replays within about three seconds.
    while (animator && animator->popupCanvas && animator->popupCanvas->enabled()) {
        for (auto& effect : ps)
            if (effect) effect->Play();
        for (int i = 0; i < 3; ++i) co_await engine::WaitSeconds{1};
    }
}

void LifePopup::ContinueBtn() {
    AudioManager::PlayInterfaceSound(Sounds::Button);
    if (rewardedAvailable) {
        // The popup may be gone when the advert ends, so the callback holds a handle and then does
        // nothing.
        engine::Handle<LifePopup> self = handle<LifePopup>();
        SkelvaneManager::PlayRewarded([self](bool completed) {
            if (LifePopup* popup = self.get()) popup->OnRewarded(completed);
        });
        return;
    }
    ClearCurrentLevel();
    PlayLevel(StaticData::currentLevel);
}

void LifePopup::OnRewarded(bool completed) {
    // An advert cut short changes nothing here: the mistakes stay and the popup is left open for
    // another choice.
    if (!completed) return;
    SkelvaneManager::GameAnalyticsDesign("continue_ad", 1);
    // Founds and progress are kept, so play goes on where it stopped.
    StaticData::currentLevel->mistakes = 0;
    if (ErrorManager::instance) ErrorManager::instance->SetFillAmount();
    PlayerData::Save();
    if (animator) animator->Close();
    if (BoardManager::instance) BoardManager::instance->gamePaused = false;
}

void LifePopup::CloseBtn() {
    AudioManager::PlayInterfaceSound(Sounds::Back);
    ClearCurrentLevel();
    OpenLibrary();
}

void LifePopup::Skip() {
    ClearCurrentLevel();
    AudioManager::PlayInterfaceSound(Sounds::Button);
    if (auto next = StaticData::NextUnfinishedLevel(StaticData::currentLevel->id)) {
        PlayLevel(next);
        return;
    }
    OpenLibrary();
}

void LifePopup::ClearCurrentLevel() {
    Level& level = *StaticData::currentLevel;
    level.founds.clear();
    level.mistakes = 0;
    level.progress = 0;
    // The daily level's record has no place in the unfinished tables: putting it there
    // would let a daily win unlock a numbered level.
    if (!level.IsDaily()) {
        // Both tables are written together, so the level's entry and its progress of 0 agree.
        StaticData::unfinishedLevelData[level.id] = StaticData::currentLevel;
        StaticData::unfinishedLevelProgress[level.id] = 0;
    }
    PlayerData::Save();
}

}  // namespace game
