/*
 * Creation fills in the texts, pauses the board and starts a routine that fades the canvas group
 * in and, at its end, sets canDestroy. CloseTuto does nothing until that flag is set; then it
 * destroys the canvas, first resuming the board unless the level is out of lives.
 */
#include "game/board/LifeTutorial.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/board/BoardManager.h"
#include "game/board/ErrorManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

constexpr float kSmallestText = 20;  // UI units: a long language's explanation still fits

// A null result does no harm: SetAlpha skips it and Appearing still reaches the unlock.
engine::CanvasGroup* GroupOf(const engine::Handle<engine::GameObject>& canvas) {
    return canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

}  // namespace

void LifeTutorial::OnCreate() {
    if (const LanguageManager* texts = LanguageManager::instance.get()) {
        LanguageManager::SetLabel(lifeTutoText, texts->tuto_life.text());
        if (lifeTutoText) lifeTutoText->ShrinkToFit(kSmallestText);
        LanguageManager::SetLabel(gotItText, texts->ok.text());
    }
    if (BoardManager* board = BoardManager::instance.get()) board->gamePaused = true;
    StartRoutine(Appearing());
}

engine::Routine LifeTutorial::Appearing() {
    SetAlpha(GroupOf(canvas), 0);
    co_await engine::WaitSeconds{kDelay};
    for (float t = 0; t < 1; t += kFadeSpeed * engine::Time::deltaTime()) {
        SetAlpha(GroupOf(canvas), t);
        co_await engine::WaitFrame{};
    }
    // The loop stops short of 1: at 60 frames a second alpha grows by 0.05 a frame and ends near
    // 0.95.
    SetAlpha(GroupOf(canvas), 1);
    co_await engine::WaitSeconds{kLock};
    canDestroy = true;
}

void LifeTutorial::CloseTuto() {
    // The pending check stops a second press from replaying the sound and resuming the board
    // again.
    if (!canDestroy || !canvas || canvas->destroyPending()) return;
    AudioManager::PlayInterfaceSound(Sounds::Button);
    // A first wrong tap that was also the last life opened the out-of-lives popup beneath:
    // the board stays paused for it.
    BoardManager* board = BoardManager::instance.get();
    // Without a current level the board simply resumes.
    if (board && !(StaticData::currentLevel && ErrorManager::OutOfLives(*StaticData::currentLevel)))
        board->gamePaused = false;
    engine::Engine::Current().Destroy(*canvas);
}

}  // namespace game
