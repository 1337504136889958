/*
 * Prepares the board when its scene opens, reports the start of a level, and handles the ways out
 * of normal play: the tutorial, the library and the out-of-lives popup. Creation measures the
 * screen and loads the level; the start step then relies on the levelReady_ flag set there. The
 * level and the player record are shared through StaticData, so changes made here are what the
 * next save stores. While the tutorial runs, leaving and saving on lost focus are held back until
 * it reports its end.
 */
#include "game/board/BoardManager.h"

#include "engine/runtime/Engine.h"
#include "game/board/ErrorManager.h"
#include "game/board/LevelLoader.h"
#include "game/board/Tutorial.h"
#include "game/kit/PopupAnimator.h"
#include "game/level/DailyManager.h"
#include "game/level/PlayLevel.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

void BoardManager::OnCreate() {
    engine::Engine& engine = engine::Engine::Current();
    const engine::Vec2i px = engine.screenSize();
    screenSize = {static_cast<float>(px.x), static_cast<float>(px.y)};
    screenSizeUI = engine.screenSizeUI();
    // The play area is stretched over the screen, moved down by the top inset and short of
    // the screen by both insets and the bar.
    paddingTop = -gamePlayRect->rect.anchoredPosition.y;
    // sizeDelta.y is minus the sum of both insets and the bar. With a top inset of 40, a bar of
    // 190 and a bottom inset of 20 it is -250, which gives 250 - 40 = 210.
    paddingBottom = std::abs(gamePlayRect->rect.sizeDelta.y) - paddingTop;

    instance = handle<BoardManager>();
    // The callback is static and can outlive this board, so it looks up the current instance when
    // called instead of capturing `this`.
    PopupAnimator::whenClosed = [] {
        if (BoardManager* board = instance.get()) board->gamePaused = false;
    };
    if (mistakeImg) mistakeImg->SetEnabled(false);
    gamePaused = false;

    Level& level = *StaticData::currentLevel;
    const bool teach = StaticData::playerData && Tutorial::IsDue(*StaticData::playerData, level);
    // Comes before LoadLevel, so that the board is built from the level as Restart leaves it.
    if (teach) Tutorial::Restart(level);
    levelReady_ = levelLoader->LoadLevel(level);
    // A daily level that is not ready keeps its board enabled; levelReady_ stays false, which
    // makes OnScreenResize and the out-of-lives check in OnStart skip it.
    if (!levelReady_ && !level.IsDaily()) {
        // The library is loading instead: this board neither plays nor saves.
        SetEnabled(false);
        return;
    }
    if (StaticData::playerData) ShowHintCount();
    if (ErrorManager::OnLastLife(level)) StartRoutine(WarnLife());

    if (popupCanvas) {
        popupCanvas->SetEnabled(false);
        for (PopupAnimator* popup :
             popupCanvas->gameObject().GetComponentsInChildren<PopupAnimator>())
            popup->gameObject().SetActive(false);
    }

    // The tutorial's steps are about its two target differences.
    if (teach && differenceCount > std::max(Tutorial::kFirstTarget, Tutorial::kSecondTarget))
        StartTutorial();

    ApplyRemoteBool("surprise_hints", hasSurpriseHint);
}

void BoardManager::OnStart() {
    Level& level = *StaticData::currentLevel;
    StaticData::SetLevelString();
    // A win, a found difference or a mistake marks a level already begun: it sends no start events
    // and does not raise levelPlayed again.
    const bool continued = level.countWon != 0 || !level.founds.empty() || level.mistakes != 0;
    if (continued) {
        StaticData::SetLevelPlayedString();
    } else if (level.IsDaily()) {
        SkelvaneManager::GA("Daily", "", "", 0);
        SkelvaneManager::GameAnalyticsDesign("puzzle_start:daily:" + DailyManager::Today(), 1);
    } else {
        PlayerData& player = *StaticData::playerData;
        // Raised before SetLevelPlayedString, so that the events below carry the count with this
        // level in it.
        ++player.levelPlayed;
        StaticData::SetLevelPlayedString();
        SkelvaneManager::GameAnalyticsDesign(
            "player_level_started:quest:played" + StaticData::levelPlayedString, 1);
        SkelvaneManager::GA("Level_" + StaticData::levelString, "", "", 0);
        SkelvaneManager::GameAnalyticsDesign("puzzle_start:quest:level" + StaticData::levelString,
                                             1);
        // Tested for equality, so only the start that reaches a milestone logs it: the 30th sends
        // "played_30_levels", the 31st nothing.
        for (int milestone : {30, 50, 100})
            if (player.levelPlayed == milestone)
                SkelvaneManager::LogFirebaseEvent("played_" + std::to_string(milestone) +
                                                  "_levels");
    }
    SkelvaneManager::ShowInterstitial();
    if (LanguageManager::instance) LanguageManager::instance->SetBoard(*this);
    // A level saved with no life left (the app left while the out-of-lives popup was open)
    // reopens with that popup, not with play going on.
    if (levelReady_ && ErrorManager::OutOfLives(level)) Lose();
}

void BoardManager::OnFocus(bool hasFocus) {
    if (!hasFocus && StaticData::playerData && !TutorialRunning()) PlayerData::Save();
}

void BoardManager::OnScreenResize() {
    if (!levelReady_) return;
    // The order matters: the base size for the new screen, the pictures at the current zoom, the
    // pan brought within the new bounds, then the circles.
    levelLoader->SetRatio();
    ResizePictures();
    MoveImages({0, 0});
    SetDifferenceSizes();
}

void BoardManager::BackToMenu() {
    if (TutorialRunning()) return;
    AudioManager::PlayInterfaceSound(Sounds::Back);
    PlayerData::Save();
    OpenLibrary();
}

void BoardManager::StartTutorial() {
    engine::GameObject& made = engine::Engine::Current().Instantiate(tutoTemplate);
    if (Tutorial* t = made.GetComponentInChildren<Tutorial>()) {
        // Stored before Initialize, so TutorialRunning already holds during it. If the template
        // has no Tutorial in it, the handle stays empty and play is normal.
        tutorial = t->handle<Tutorial>();
        t->Initialize();
    }
    SkelvaneManager::GameAnalyticsDesign("tutorial:tuto_01_loading", 1);
}

bool BoardManager::TutorialRunning() const {
    return static_cast<bool>(tutorial);
}

void BoardManager::TutorialEnded() {
    // Cleared first, so that TutorialRunning is false by the time of the save and Win.
    tutorial = {};
    PlayerData::Save();
    if (differenceFound == differenceCount) Win();
}

void BoardManager::ShowHintCount() {
    if (!hintText) return;
    const int hints = StaticData::playerData->hints;
    hintText->text = hints <= 0 ? "+" : std::to_string(hints);
}

}  // namespace game
