#include "game/library/LevelBlock.h"

#include "engine/core/Engine.h"
#include "game/library/MenuManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

void Toast(std::string text) {
    if (MenuManager* menu = MenuManager::instance.get()) menu->ShowErrorMsg(std::move(text));
}

std::string Localized(LanguageManager::Entry LanguageManager::*entry) {
    const LanguageManager* texts = LanguageManager::instance.get();
    return texts ? (texts->*entry).text() : std::string();
}

void Play(const std::shared_ptr<Level>& level) {
    StaticData::currentLevel = level;
    engine::Engine::Current().LoadScene(1);  // "Board"
}

}  // namespace

void LevelBlock::LoadLevel() {
    if (id > StaticData::playerData->maxUnlockedLevel) {
        Toast(Localized(&LanguageManager::play_more));
        return;
    }
    if (id > StaticData::maxLevel) {  // unlocked, but the content server has no such level yet
        Toast(std::string(kNotAvailableYet));
        return;
    }
    const auto found = StaticData::unfinishedLevelData.find(id);
    if (found == StaticData::unfinishedLevelData.end()) {  // solved
        if (MenuManager* menu = MenuManager::instance.get()) menu->ShowRetryLevel(id);
        return;
    }
    const Level& level = *found->second;
    if (level.LockedBehindAdvert()) {
        if (!SkelvaneManager::RewardedAvailable()) {
            Toast(Localized(&LanguageManager::rewarded_not_available));
            return;
        }
        // The level the player tapped, whatever the tile shows when the advert ends.
        SkelvaneManager::PlayRewarded(
            [levelId = id](bool completed) { OnBonusAdvertEnded(levelId, completed); });
        return;
    }
    AudioManager::PlayInterfaceSound(Sounds::Button);
    Play(found->second);
}

void LevelBlock::OnBonusAdvertEnded(int levelId, bool completed) {
    if (!completed) {
        Toast(Localized(&LanguageManager::rewarded_finish));
        return;
    }
    const auto found = StaticData::unfinishedLevelData.find(levelId);
    if (found != StaticData::unfinishedLevelData.end()) Play(found->second);
}

}  // namespace game
