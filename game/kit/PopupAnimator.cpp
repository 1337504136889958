/*
 * Runs a popup's opening and closing as per-frame routines, with animating_ making Show ignore
 * calls while a pop or bump is still playing.
 */
#include "game/kit/PopupAnimator.h"

#include "engine/core/Time.h"
#include "game/kit/Curves.h"

namespace game {

namespace {
// Every screen's popups pop in with the one bump.
const engine::AnimationCurve& Bump() {
    static const engine::AnimationCurve bump = curves::UIbumpAC();
    return bump;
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
    // t grows by twice the frame time, so the pop lasts about half a second: 0.02 s frames add
    // 0.04 each.
    for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
        black.a = 0.5f * t;
        if (bg) bg->color = black;
        if (popupRect) popupRect->rect.scale = vecOne * Bump().Evaluate(t);
        co_await engine::WaitFrame{};
    }
    // The loop ends without drawing t = 1, so the exact final scale and dim are set here.
    if (popupRect) popupRect->rect.scale = vecOne;
    black.a = 0.5f;
    if (bg) bg->color = black;
    animating_ = false;
}

// Leaves the backdrop's dim untouched.
engine::Routine PopupAnimator::BumpBoard() {
    animating_ = true;
    for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
        if (popupRect) popupRect->rect.scale = vecOne * Bump().Evaluate(t);
        co_await engine::WaitFrame{};
    }
    if (popupRect) popupRect->rect.scale = vecOne;
    animating_ = false;
}

void PopupAnimator::Close() {
    // Hiding comes before whenClosed, so the callback runs with the popup already inactive.
    gameObject().SetActive(false);
    if (popupCanvas) popupCanvas->SetEnabled(false);
    if (whenClosed) whenClosed();
}

}  // namespace game
