#include "game/kit/PopupAnimator.h"

#include "engine/core/Time.h"
#include "game/board/BoardManager.h"
#include "game/library/MenuManager.h"

namespace game {

namespace {
// The bump of the active screen: the library's when it exists, else the board's.
const engine::AnimationCurve* ScreenBump() {
    if (MenuManager* menu = MenuManager::instance.get()) return &menu->UIbumpAC;
    if (BoardManager* board = BoardManager::instance.get()) return &board->UIbumpAC;
    return nullptr;
}
}  // namespace

void PopupAnimator::Show() {
    if (animating_) return;
    if (popupCanvas && !popupCanvas->enabled()) popupCanvas->SetEnabled(true);
    if (!popupRect) popupRect = gameObject().handle();
    gameObject().SetActive(true);
    StartRoutine(Showing());
}

engine::Routine PopupAnimator::Showing() {
    animating_ = true;
    for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
        black.a = 0.5f * t;
        if (bg) bg->color = black;
        if (const engine::AnimationCurve* bump = ScreenBump(); bump && popupRect)
            popupRect->rect.scale = vecOne * bump->Evaluate(t);
        co_await engine::WaitFrame{};
    }
    if (popupRect) popupRect->rect.scale = vecOne;
    black.a = 0.5f;
    if (bg) bg->color = black;
    animating_ = false;
}

engine::Routine PopupAnimator::BumpBoard() {
    animating_ = true;
    for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
        if (BoardManager* board = BoardManager::instance.get(); board && popupRect)
            popupRect->rect.scale = vecOne * board->UIbumpAC.Evaluate(t);
        co_await engine::WaitFrame{};
    }
    if (popupRect) popupRect->rect.scale = vecOne;
    animating_ = false;
}

void PopupAnimator::Close() {
    gameObject().SetActive(false);
    if (popupCanvas) popupCanvas->SetEnabled(false);
    if (BoardManager* board = BoardManager::instance.get()) board->gamePaused = false;
}

}  // namespace game
