// Hints on the board: spending one, showing it, the idle suggestion, the last-life warning
// and the surprise hint.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardManager.h"
#include "game/board/ErrorManager.h"
#include "game/board/GameParticle.h"
#include "game/board/ImageCopy.h"
#include "game/level/DailyManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

using engine::Time;
using engine::Vec2;
using engine::WaitFrame;

namespace {
constexpr float kHintSeconds = 2;
constexpr float kBounceHeight = 20;
}  // namespace

// Spends one hint and starts its animation, or opens the hint popup when none is left. One hint
// runs at a time: isHinting covers the zoom out, and the upper picture's effect covers the showing
// after it, as ShowingHint starts both effects together for the same length.
void BoardManager::UseHint() {
    const GameParticle* firstEffect = hintParticles[0].get();
    if (tutorial || gameEnded || isHinting || (firstEffect && firstEffect->IsPlaying())) return;
    PlayerData& player = *StaticData::playerData;
    if (player.hints == 0) {
        AudioManager::PlayInterfaceSound(Sounds::Popup);
        if (hintCanvasTemplate) engine::Engine::Current().Instantiate(hintCanvasTemplate);
        return;
    }
    --player.hints;
    ShowHintCount();
    PlayerData::Save();
    // Set before ShowingHint starts, since that routine clears it at its end; at zoom 1 it gets
    // there without a single wait.
    isHinting = true;
    AudioManager::PlayInterfaceSound(Sounds::Hint);
    StartRoutine(ShowingHint());
    StartRoutine(PressingHintIcon());
    ++hintUsed;

    const Level& level = *StaticData::currentLevel;
    // A level already won still costs the hint, but sends no events. hintUsed was raised above, so
    // the first hint of a play is reported as ":hint1".
    if (level.countWon != 0) return;
    const std::string h = ":hint" + std::to_string(hintUsed);
    if (level.IsDaily()) {
        SkelvaneManager::GameAnalyticsDesign("hint_used:daily:" + DailyManager::Today() + h, 1);
    } else {
        SkelvaneManager::GameAnalyticsDesign("hint_used:quest:level" + StaticData::levelString + h,
                                             1);
        SkelvaneManager::GameAnalyticsDesign(
            "player_hint_progression:played" + StaticData::levelPlayedString + h, 1);
    }
}

// Zooms out to 1 first, so that the whole picture is in view, then marks the first unfound
// difference in list order on both pictures. At 4 per second, zoom 3 takes (3 - 1) / 4 = half a
// second; at zoom 1 or less the loop is skipped.
engine::Routine BoardManager::ShowingHint() {
    while (scaleImage > 1) {
        scaleImage -= 4 * Time::deltaTime();
        const bool last = scaleImage < 1;
        if (last) scaleImage = 1;
        ResizePictures();
        // A zero move adds no pan, but brings the offset back within the bounds, which tighten as
        // the pictures shrink.
        MoveImages({0, 0});
        SetDifferenceSizes();
        if (last) break;
        co_await WaitFrame{};
    }
    auto unfound = std::find_if(differences.begin(), differences.end(),
                                [](const Difference& d) { return !d.found; });
    if (unfound != differences.end())
        for (std::size_t k = 0; k < 2; ++k)
            if (GameParticle* effect = hintParticles[k].get())
                effect->PlayHintAtTransform(unfound->rects[k], kHintSeconds, *unfound);
    isHinting = false;
}

engine::Routine BoardManager::PressingHintIcon() {
    if (!hintBtnIconRect) co_return;
    hintBtnIconRect->rect.anchoredPosition = {0, -5};
    co_await engine::WaitSeconds{0.2f};
    // Looked up again because the icon may have been destroyed during the wait.
    if (hintBtnIconRect) hintBtnIconRect->rect.anchoredPosition = {0, 0};
}

// Bounces the hint icon until a touch or a pause. hintingAtHint keeps a second bounce off the same
// icon: Bounce takes the icon's position at its start as the resting place, and would take a
// raised one for it.
engine::Routine BoardManager::SuggestHint() {
    if (hintingAtHint || !hintIconRect) co_return;
    hintingAtHint = true;
    co_await Bounce(hintIconRect,
                    [this] { return engine::Input::touchCount() == 0 && !gamePaused; });
    hintingAtHint = false;
}

engine::Routine BoardManager::WarnLife() {
    if (warningLife || !heartIconRect) co_return;
    warningLife = true;
    co_await Bounce(heartIconRect,
                    [] { return ErrorManager::OnLastLife(*StaticData::currentLevel); });
    warningLife = false;
}

// The curve runs over t from 0 to 6 once every 4 seconds; the icon rises by 20 times its
// value over its own place, and goes back to that place when the bounce stops.
engine::Routine BoardManager::Bounce(ObjectRef icon, std::function<bool()> goOn) {
    const Vec2 place = icon->rect.anchoredPosition;
    // The handle is tested on every pass, before goOn, since the icon can go away between frames.
    for (float t = 0; icon && goOn();) {
        t += 1.5f * Time::deltaTime();
        icon->rect.anchoredPosition = place + Vec2{0, kBounceHeight * bounceAC.Evaluate(t)};
        if (t > 6) t = 0;
        co_await WaitFrame{};
    }
    if (icon) icon->rect.anchoredPosition = place;
}

// The fewer hints the player holds, the higher the value; from 3 hints on it is 0.
int BoardManager::SurpriseProbability() const {
    switch (StaticData::playerData->hints) {
        case 0:
            return 5;
        case 1:
            return 3;
        case 2:
            return 1;
        default:
            return 0;
    }
}

engine::Routine BoardManager::FindSurpriseHint() {
    AudioManager::PlayInterfaceSound(Sounds::Hint);
    // One t serves both loops: it climbs past 1 in a third of a second for the pop-in, then falls
    // back to 0 over about a second as the fade's alpha.
    float t = 0;
    if (surpriseMsgCG) surpriseMsgCG->alpha = 1;
    for (auto& label : surpriseMsgTexts)
        if (label) label->text = "You found 1 hint";  // the same words in every language
    for (; t < 1; t += 3 * Time::deltaTime()) {
        surpriseMsgRect->rect.scale = vecOne * UIbumpAC.Evaluate(t);
        co_await WaitFrame{};
    }
    // The loop ends before evaluating the curve at 1, so the final size is set here.
    surpriseMsgRect->rect.scale = vecOne;
    co_await engine::WaitSeconds{2};
    for (; t > 0; t -= Time::deltaTime()) {
        if (surpriseMsgCG) surpriseMsgCG->alpha = t;
        co_await WaitFrame{};
    }
    if (surpriseMsgCG) surpriseMsgCG->alpha = 0;
}

engine::Routine BoardManager::AnimateSurpriseHint(ObjectRef diffRect) {
    if (!diffRect || !hintBtnIconRect) co_return;
    engine::GameObject& copy = CopyImageObject(*hintBtnIconRect, hintBtnIconRect->parent());
    // The copy is followed by handle from here on: a reference would dangle if the object were
    // destroyed during a wait.
    engine::Handle<engine::GameObject> icon = copy.handle();
    copy.SetParent(&*diffRect, true);
    copy.rect.anchoredPosition = {0, 0};
    float t = 0;
    for (; t < 1; t += 2 * Time::deltaTime()) {
        if (!icon) co_return;
        icon->rect.scale = vecOne * UIbumpAC.Evaluate(t);
        co_await WaitFrame{};
    }
    if (!icon || !hintBtnIconRect) co_return;
    // Under the button icon, position {0, 0} is the target, so scaling the start offset `s` down
    // towards zero flies the copy home. t runs from 1 to 0 at 1.5 per second, about two thirds of
    // a second.
    icon->SetParent(&*hintBtnIconRect, true);
    const Vec2 s = icon->rect.anchoredPosition;
    for (t = 1; t > 0; t -= 1.5f * Time::deltaTime()) {
        if (!icon) co_return;
        icon->rect.anchoredPosition = s * smoothBothAC.Evaluate(t);
        co_await WaitFrame{};
    }
    // The hint is counted and stored only once the icon has landed.
    ++StaticData::playerData->hints;
    PlayerData::Save();
    if (hintText) hintText->text = std::to_string(StaticData::playerData->hints);
    if (icon) engine::Engine::Current().Destroy(*icon);
}

}  // namespace game
