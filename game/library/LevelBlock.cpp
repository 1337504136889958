/*
 * Decides what a tap on a library tile leads to, and keeps the tile's lock and download marks
 * current. LoadLevel runs its checks in order and returns at the first that applies, so PlayLevel
 * is reached only for an unlocked level with its files in place and an entry in
 * unfinishedLevelData. A bonus level may take a detour through an advert, whose callback opens it.
 * Separately, ShowMarks compares each frame with the one before to notice a download that has
 * ended.
 */
#include "game/library/LevelBlock.h"

#include "engine/runtime/Engine.h"
#include "game/level/DownloadManager.h"
#include "game/level/PlayLevel.h"
#include "game/library/MenuManager.h"
#include "game/library/ThumbnailManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

void Toast(std::string text) {
    if (MenuManager* menu = MenuManager::instance.get()) menu->ShowErrorMsg(std::move(text));
}

// Taking a pointer to member lets a caller name a text without testing for an instance first; with
// none, the result is empty.
std::string Localized(LanguageManager::Entry LanguageManager::*entry) {
    const LanguageManager* texts = LanguageManager::instance.get();
    return texts ? (texts->*entry).text() : std::string();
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
    if (!HasLevelFiles(id)) {  // its files are on their way
        if (DownloadManager* downloads = DownloadManager::instance.get()) downloads->AddJob(id);
        Toast(Localized(&LanguageManager::downloading));
        return;
    }
    // A missing entry is read as solved only because the lock check above has already turned
    // locked levels away.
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
    PlayLevel(found->second);
}

void LevelBlock::OnFrame() {
    ShowMarks();
}

void LevelBlock::ShowMarks() {
    const bool locked = StaticData::playerData && id > StaticData::playerData->maxUnlockedLevel;
    const DownloadManager* downloads = DownloadManager::instance.get();
    const bool downloading = !locked && downloads && downloads->IsDownloading(id);
    if (lockMark) lockMark->SetActive(locked);
    if (downloadMark) downloadMark->SetActive(downloading);
    // With four files in kLevelFiles, one arrived fills 0.25 and three fill 0.75. `downloading`
    // can be true only when `downloads` is not null.
    if (downloading && downloadFill)
        downloadFill->fillAmount = static_cast<float>(downloads->FilesArrived(id)) /
                                   static_cast<float>(kLevelFiles.size());
    // The last file is in: the picture can come from disk now, and fades in.
    if (markedId_ == id && markedDownload_ && !downloading && ThumbnailManager::instance)
        ThumbnailManager::instance->GetSprite(*this, /*placeholderSeen=*/true);
    // Stored last, since the test above needs the previous frame's values. The id guards recycled
    // tiles: one that moves from downloading level 30 to level 33 does not count as a finished
    // download.
    markedId_ = id;
    markedDownload_ = downloading;
}

void LevelBlock::OnBonusAdvertEnded(int levelId, bool completed) {
    if (!completed) {
        Toast(Localized(&LanguageManager::rewarded_finish));
        return;
    }
    // Looked up again by id, as the advert ends later than the tap; with no entry left, nothing
    // opens.
    const auto found = StaticData::unfinishedLevelData.find(levelId);
    if (found != StaticData::unfinishedLevelData.end()) PlayLevel(found->second);
}

}  // namespace game
