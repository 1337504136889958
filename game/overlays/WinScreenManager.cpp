#include "game/overlays/WinScreenManager.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardManager.h"
#include "game/board/LevelLoader.h"
#include "game/level/DailyManager.h"
#include "game/level/PlayLevel.h"
#include "game/popups/RateManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

using engine::Vec2;

namespace {

void SetScale(const ObjectRef& object, Vec2 scale) {
    if (object) object->rect.scale = scale;
}

void SetWidth(const ObjectRef& object, float width) {
    if (object) object->rect.SetSize({width, object->rect.size().y});
}

std::string Fraction(int count, int total) {
    return std::to_string(count) + "/" + std::to_string(total);
}

// One animated step: `apply(t)` once a frame while t runs from 0 to 1 at `speed` a second.
// The caller sets the end value when it is done.
engine::Routine Animate(float speed, std::function<void(float)> apply) {
    // At speed 3 with frames of 0.1 s, apply sees 0, 0.3, 0.6 and 0.9; the next value is past 1
    // and ends the loop, so the end state is never drawn here.
    for (float t = 0; t < 1; t += speed * engine::Time::deltaTime()) {
        apply(t);
        co_await engine::WaitFrame{};
    }
}

// Pops a rectangle in: its scale follows the pop curve for a third of a second, then 1.
engine::Routine Pop(ObjectRef object, engine::AnimationCurve curve) {
    // The lambda may refer to object and curve because they are Pop's own copies, and Pop stays
    // suspended, keeping them alive, until Animate ends.
    co_await Animate(3, [&](float t) { SetScale(object, Vec2{1, 1} * curve.Evaluate(t)); });
    SetScale(object, {1, 1});
}

}  // namespace

void WinScreenManager::OnCreate() {
    if (const LanguageManager* texts = LanguageManager::instance.get()) {
        LanguageManager::SetLabel(congratsText, texts->congratulations.text());
        LanguageManager::SetText(collectTxts, texts->collect_double.text());
        LanguageManager::SetLabel(continueText, texts->continueTxt.text());
    }
    // A starting value two past the won level, so 9 after level 7. It stays when FindNextLevel
    // finds no free level to put in its place.
    nextFreeLevel = StaticData::currentLevel->id + 2;
    ShowWinScreen();
}

void WinScreenManager::ShowWinScreen() {
    const Level& level = *StaticData::currentLevel;
    const bool firstTimeWon = level.countWon == 0 && !level.IsDaily();
    StartRoutine(WinScreenFlow(firstTimeWon));
}

void WinScreenManager::OnFrame() {
    // While an advert covers the screen the back key belongs to it: leaving here would lose
    // the hints its end pays.
    if (canPressBack && engine::Input::BackKeyDown() && !SkelvaneManager::RewardedPlaying())
        BackToMenu();
}

engine::Routine WinScreenManager::WinScreenFlow(bool firstTimeWon) {
    won_ = StaticData::currentLevel;
    player_ = StaticData::playerData;
    HideAll();
    co_await engine::WaitSeconds{BoardManager::kStarFlightSeconds};  // the last star lands
    StartRoutine(ShowRibbon());
    co_await RevealPicture();
    if (firstTimeWon) co_await MoveRewardBar();
    if (!won_->IsDaily())
        FindNextLevel();
    else
        co_await PayDaily();
    co_await OfferAdverts();
    co_await ShowContinue();
}

void WinScreenManager::HideAll() {
    // A scale of zero hides these while leaving them active, so that each can be popped in by its
    // scale when its turn comes.
    for (const ObjectRef* hidden :
         {&congratsTextRect, &levelImgRect, &progressBarRect, &rewardedBtnRect, &continueBtnRect,
          &hintsWonTextRect, &rewardedBonusLevelBtnRect})
        SetScale(*hidden, vecZero);
    // Starts full; RevealPicture drains it to zero once the picture is in.
    if (completionImg) completionImg->fillAmount = 1;
    if (bgRect) bgRect->rect.sizeDelta = vecZero;
}

engine::Routine WinScreenManager::ShowRibbon() {
    co_await Pop(congratsTextRect, bump);
    co_await WaveStuff(congratsTextRect);
}

engine::Routine WinScreenManager::GrowBackground() {
    co_await Animate(2, [this](float t) {
        if (bgRect) bgRect->rect.sizeDelta = {0, 1000 * smoothEnd.Evaluate(t)};
    });
    if (bgRect) bgRect->rect.sizeDelta = {0, 1000};
}

engine::Routine WinScreenManager::RevealPicture() {
    // The picture pops in as the background grows over the board: the background covers
    // most of the screen within its first fifth of a second, and a picture that came later
    // left frames of the dark background alone.
    StartRoutine(GrowBackground());

    if (levelImgPS) levelImgPS->Play();
    if (BoardManager* board = BoardManager::instance.get();
        board && board->levelLoader && board->levelLoader->topImage && levelRawImg)
        levelRawImg->texture = board->levelLoader->topImage->texture;
    if (levelRawImgRect && levelImgRect) {
        const float height = levelImgRect->rect.size().y;
        levelRawImgRect->rect.SetSize(
            {StaticData::mainRatio.x * height / StaticData::mainRatio.y, height});
    }

    co_await Animate(2.5f, [this](float t) { SetScale(levelImgRect, vecOne * bump.Evaluate(t)); });
    SetScale(levelImgRect, vecOne);
    AudioManager::PlayInterfaceSound(Sounds::Popup);

    co_await Animate(2, [this](float t) {
        if (completionImg) completionImg->fillAmount = 1 - smoothEnd.Evaluate(t);
    });
    if (completionImg) completionImg->fillAmount = 0;

    co_await Animate(
        2, [this](float t) { SetScale(levelImgRect, vecOne * (1 + 0.1f * gauss.Evaluate(t))); });
    SetScale(levelImgRect, vecOne);
}

engine::Routine WinScreenManager::MoveRewardBar() {
    // The lowest value passed is 1 because fillWidth divides by this total.
    ApplyRemoteInt("reward_every_X_level", StaticData::rewardsEvery, 1,
                   std::numeric_limits<int>::max());
    const int total = StaticData::rewardsEvery;
    const int count = player_->rewardCount;
    const float barWidth = progressBarRect ? progressBarRect->rect.size().x : 0;
    // The fill stays inside its bar, also when a lowered total leaves the count above it.
    const auto fillWidth = [barWidth, total](float steps) {
        // In a bar 200 wide with a total of 5, 2 steps give 80, while 7 steps are held at 200.
        return barWidth * std::clamp(steps / static_cast<float>(total), 0.f, 1.f);
    };

    LanguageManager::SetLabel(progressBarText, Fraction(count, total));
    SetWidth(barRect, fillWidth(static_cast<float>(count)));
    co_await Pop(progressBarRect, bump);

    // Adding the curve's value to the old count moves the fill on by one step; the stored count is
    // raised only after the motion.
    co_await Animate(3, [&](float t) {
        SetWidth(barRect, fillWidth(bump.Evaluate(t) + static_cast<float>(count)));
    });
    player_->rewardCount = count + 1;
    LanguageManager::SetLabel(progressBarText, Fraction(player_->rewardCount, total));

    co_await Animate(3, [this](float t) {
        SetScale(progressBarTextRect, vecOne * (1 + 0.2f * gauss.Evaluate(t)));
    });
    SetScale(progressBarTextRect, vecOne);
    SetWidth(barRect, fillWidth(static_cast<float>(player_->rewardCount)));
    // Cleared before the payment below, because Pay adds to it.
    amountToDouble = 0;
    // The bar stays drawn full, its label at total/total, on this screen.
    if (player_->rewardCount >= total) co_await PayWinReward();
}

engine::Routine WinScreenManager::PayWinReward() {
    ApplyRemoteInt("hint_amount_win", StaticData::rewardsAmount, 0, StaticData::kMostHintsAtOnce);
    const int amount = StaticData::rewardsAmount;
    // A full bar starts again from zero, and a count above the total is not carried over: 9 with a
    // total of 5 also becomes 0.
    player_->rewardCount = 0;
    co_await Pay(amount);
    co_await FlyBarIconToCounter();
    // Not awaited, so the offers can appear while the label counts up. The routine is kept in
    // hintCounter_ so that the doubling's counter can stop it.
    hintCounter_ = StartRoutine(IncrementHintText(amount));
    if (progressBarHint && hintsWonImg) {
        // Sets the exact end of the flight, since the last animated frame falls short of it.
        progressBarHint->rect.anchoredPosition = vecZero;
        progressBarHint->rect.SetSize(hintsWonImg->rect.size());
    }
}

engine::Routine WinScreenManager::PayDaily() {
    // A day pays once, whatever the clock did since.
    if (DailyManager::instance && !DailyManager::instance->DailyWon()) co_return;
    ApplyRemoteInt("hint_amount_daily", StaticData::rewardDaily, 0, StaticData::kMostHintsAtOnce);
    const int amount = StaticData::rewardDaily;
    co_await Pay(amount);
    hintCounter_ = StartRoutine(IncrementHintText(amount));
    co_await engine::WaitSeconds{1};
}

engine::Routine WinScreenManager::Pay(int amount) {
    // The hints are credited before the label is animated, so the counting that follows is display
    // only and does not affect what the player owns.
    player_->GiveHints(amount);
    amountToDouble += amount;
    showRewarded = true;
    LanguageManager::SetLabel(hintsWonText, "+0");
    co_await Pop(hintsWonTextRect, bump);
}

// The bar's hint icon flies into the counter: it moves under the counter's icon keeping its
// place on screen, then glides to its centre, growing to its size.
engine::Routine WinScreenManager::FlyBarIconToCounter() {
    if (!progressBarHint || !hintsWonImg) co_return;
    progressBarHint->SetParent(hintsWonImg.get(), true);
    // Read after the change of parent, when the position is relative to the counter's icon;
    // shrinking it to zero therefore ends at that icon's place.
    const Vec2 from = progressBarHint->rect.anchoredPosition;
    const Vec2 startSize = progressBarHint->rect.size();
    const Vec2 endSize = hintsWonImg->rect.size();
    co_await Animate(1.5f, [&](float t) {
        // The icon can disappear between frames, so its handle is tested on each one. The
        // counter's size was copied beforehand and needs no test.
        if (!progressBarHint) return;
        progressBarHint->rect.anchoredPosition = from * (1 - smoothEnd.Evaluate(t));
        progressBarHint->rect.SetSize(startSize * (1 - t) + endSize * t);
    });
}

void WinScreenManager::FindNextLevel() {
    const auto next = StaticData::NextUnfinishedLevel(won_->id);
    // With no level left nothing is changed, and nextFreeLevel keeps the value from OnCreate.
    if (!next) return;
    if (const LanguageManager* texts = LanguageManager::instance.get()) {
        LanguageManager::SetText(bonusLevelTxt, texts->Level(next->id));
        LanguageManager::SetLabel(hardLevelTxt, texts->hardLevelTxt.text());
    }
    nextIsBonusLevel = next->LockedBehindAdvert();
    bonusLevelId = next->id;
    // Asked from one id lower, so that the next level itself can be the answer when it is free.
    if (const auto free = StaticData::NextUnfinishedLevel(next->id - 1, true))
        nextFreeLevel = free->id;
}

engine::Routine WinScreenManager::OfferAdverts() {
    if (nextIsBonusLevel && SkelvaneManager::RewardedAvailable()) {
        showRewarded = false;  // never a doubling offer beside a bonus offer
        co_await Pop(rewardedBonusLevelBtnRect, bump);
        StartRoutine(WaveStuff(rewardedBonusLevelBtnRect));
        // The skip text only when there is a level to skip to; else continue says what it
        // does, going to the library.
        const LanguageManager* texts = LanguageManager::instance.get();
        if (NextFreeLevelExists() && texts) {
            if (continueBtnRect) continueBtnRect->rect.SetSize({340, 80});
            if (continueText) continueText->fontSize = 26;
            LanguageManager::SetLabel(continueText, texts->SkipLevel(nextFreeLevel));
        }
    } else if (rewardedBonusLevelBtnRect) {
        rewardedBonusLevelBtnRect->SetActive(false);
    }

    // Doubling nothing is no offer.
    if (showRewarded && amountToDouble > 0 && SkelvaneManager::RewardedAvailable()) {
        co_await Pop(rewardedBtnRect, bump);
        StartRoutine(WaveStuff(rewardedBtnRect));
    } else if (rewardedBtnRect) {
        rewardedBtnRect->SetActive(false);
    }
}

engine::Routine WinScreenManager::ShowContinue() {
    if (BoardManager* board = BoardManager::instance.get(); board && board->rateManager)
        board->rateManager->ShowRate();
    co_await Pop(continueBtnRect, bump);
    // Set last: OnFrame ignores the back key until now, so it cannot leave before the payments
    // above have been made.
    canPressBack = true;
}

engine::Routine WinScreenManager::IncrementHintText(int amount) {
    AudioManager::PlayInterfaceSound(Sounds::Hint);
    // Both ends are shown: an amount of 3 gives +0, +1, +2 and +3, and an amount of 0 shows just
    // +0.
    for (int i = 0; i <= amount; ++i) {
        LanguageManager::SetLabel(hintsWonText, "+" + std::to_string(i));
        co_await fastWait;
    }
}

// Here amount is the value to end on, not the number to add: from 5 with amount 10 the label runs
// from +5 to +10.
engine::Routine WinScreenManager::IncrementHintText(int from, int amount) {
    co_await engine::WaitSeconds{1};
    hintCounter_.Stop();  // a first counter still running gives the label up
    AudioManager::PlayInterfaceSound(Sounds::Hint);
    for (int i = from; i <= amount; ++i) {
        LanguageManager::SetLabel(hintsWonText, "+" + std::to_string(i));
        co_await fastWait;
    }
}

// Does not end while the rectangle exists, so a caller with more to do must start it and not await
// it.
engine::Routine WinScreenManager::WaveStuff(ObjectRef rect) {
    for (float t = 0; rect;) {
        rect->rect.scale = vecOne * (1 + 0.05f * wave.Evaluate(t));
        t += 0.5f * engine::Time::deltaTime();
        // Subtracting 1 keeps the part that ran over, so the rhythm stays even: 1.02 goes on from
        // 0.02. At half a unit a second, one wave takes two seconds.
        if (t > 1) t -= 1;
        co_await engine::WaitFrame{};
    }
}

void WinScreenManager::BackToMenu() {
    AudioManager::PlayInterfaceSound(Sounds::Back);
    PlayerData::Save();
    OpenLibrary();
}

// The level must be both unlocked and still unfinished. NextLevel relies on the second test, as
// its at() throws for an id that is not in the table.
bool WinScreenManager::NextFreeLevelExists() const {
    return nextFreeLevel <= StaticData::playerData->maxUnlockedLevel &&
           StaticData::unfinishedLevelData.contains(nextFreeLevel);
}

void WinScreenManager::NextLevel() {
    PlayerData::Save();
    const Level& won = *StaticData::currentLevel;
    if (won.IsDaily()) {
        OpenLibrary();
        return;
    }
    // A bonus level is passed over.
    const std::shared_ptr<Level> next =
        nextIsBonusLevel
            ? (NextFreeLevelExists() ? StaticData::unfinishedLevelData.at(nextFreeLevel) : nullptr)
            : StaticData::NextUnfinishedLevel(won.id);
    if (!next) {
        BackToMenu();
        return;
    }
    AudioManager::PlayInterfaceSound(Sounds::Button);
    PlayLevel(next);
}

void WinScreenManager::PlayRewarded() {
    if (!SkelvaneManager::RewardedAvailable()) return;
    // Holds a handle and not a plain pointer, because the advert can end after this screen is
    // gone; the callback then does nothing.
    SkelvaneManager::PlayRewarded([self = handle<WinScreenManager>()](bool completed) {
        if (WinScreenManager* screen = self.get()) screen->OnRewarded(completed);
    });
}

void WinScreenManager::OnRewarded(bool completed) {
    if (rewardedBtnRect) rewardedBtnRect->SetActive(false);  // the doubling is offered once
    if (!completed) return;
    if (nextIsBonusLevel) {
        // The hints paid on this screen are only in memory: written now, they survive the
        // app being closed on the next board.
        PlayerData::Save();
        PlayLevel(StaticData::unfinishedLevelData.at(bonusLevelId));
        return;
    }
    SkelvaneManager::GameAnalyticsDesign("reward_ad", 1);
    StaticData::playerData->GiveHints(amountToDouble);
    PlayerData::Save();
    StartRoutine(IncrementHintText(amountToDouble, 2 * amountToDouble));
}

}  // namespace game
