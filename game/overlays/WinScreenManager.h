#pragma once
// The win screen: the overlay the board creates when the last difference is found. One long
// routine (WinScreenFlow) plays its fixed sequence: the background grows, the level's
// picture pops in and is uncovered, a first win of a numbered level moves the reward bar on
// a step (and pays hints when it fills), the daily level pays its hints, then the bonus or
// the doubling offer, the rating question and the continue button.
//
// The hints are paid in memory; the player record is written when the screen is left
// (continue, back key, the bonus advert) or by a completed doubling advert.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/media/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/state/Level.h"
#include "game/state/PlayerData.h"

namespace engine {
class ParticleSystem;
}

namespace game {

using ObjectRef = engine::Handle<engine::GameObject>;

class WinScreenManager : public engine::Component {
public:
    static constexpr engine::Vec2 vecOne{1, 1};
    static constexpr engine::Vec2 vecZero{0, 0};
    // The step of the hint counters: one more hint shown every 0.15 s.
    static constexpr engine::WaitSeconds fastWait{0.15f};

    // --- the template's pieces (UI units; scales from 0, hidden, to 1) -----------------
    ObjectRef bgRect;                     // the background; its height grows 0 to 1000
    ObjectRef levelImgRect;               // holds the picture; pops in and pulses
    ObjectRef levelRawImgRect;            // the picture, sized to the level's aspect
    ObjectRef rewardedBtnRect;            // the collect-double button
    ObjectRef progressBarRect;            // the reward bar; its width is the full width W
    ObjectRef progressBarHint;            // the bar's hint icon, flies to hintsWonImg
    ObjectRef hintsWonImg;                // where the flying icon lands
    ObjectRef continueBtnRect;            // the continue button, 300 x 80 (340 x 80: skip)
    ObjectRef barRect;                    // the bar's fill: W x count / total, at most W
    ObjectRef progressBarTextRect;        // the bar's "count/total" label
    ObjectRef hintsWonTextRect;           // the won-hints counter
    ObjectRef congratsTextRect;           // the ribbon, wobbling once it is in
    ObjectRef rewardedBonusLevelBtnRect;  // the bonus-level button
    engine::Handle<engine::TextLabel> congratsText;     // "congratulations"
    engine::Handle<engine::TextLabel> progressBarText;  // count, "/", total
    engine::Handle<engine::TextLabel> hintsWonText;     // "+" and a number
    engine::Handle<engine::TextLabel> continueText;     // "continueTxt" or the skip text
    engine::Handle<engine::RawImage> levelRawImg;       // the board's upper picture
    engine::Handle<engine::Image> completionImg;  // covers the picture; its fill is wiped 1 to 0
    engine::AnimationCurve smoothEnd;             // eases from 0 to 1 over t 0..1
    engine::AnimationCurve bump;                  // pops from 0 past 1 back to 1 over t 0..1
    engine::AnimationCurve gauss;                 // a pulse 0 to 1 and back to 0 over t 0..1
    engine::AnimationCurve wave;                  // an idle wobble, read cyclically over 0..1
    engine::Handle<engine::ParticleSystem> levelImgPS;               // confetti over the picture
    std::array<engine::Handle<engine::TextLabel>, 2> collectTxts;    // shadow, text
    std::array<engine::Handle<engine::TextLabel>, 2> bonusLevelTxt;  // shadow, text
    engine::Handle<engine::TextLabel> hardLevelTxt;

    // Leaves for the library (the back key, and continue when nothing is left to play).
    void BackToMenu();
    // The continue button: on to the next unfinished level (passing over a bonus level).
    void NextLevel();
    // Both advert buttons: the doubling of the hints paid here, or the bonus level.
    void PlayRewarded();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowWinScreen();
    // The whole sequence, as the steps below in their order.
    engine::Routine WinScreenFlow(bool firstTimeWon);
    void HideAll();
    // The ribbon pops in (once the last star has landed) and wobbles from then on.
    engine::Routine ShowRibbon();
    // The background grows, the picture pops in, is wiped uncovered and pulses.
    engine::Routine RevealPicture();
    engine::Routine GrowBackground();
    // A first win of a numbered level: the bar moves one step on; a full bar pays.
    engine::Routine MoveRewardBar();
    engine::Routine PayWinReward();
    engine::Routine PayDaily();
    // Pays `amount` hints (in memory) and pops the won-hints counter in at "+0".
    engine::Routine Pay(int amount);
    engine::Routine FlyBarIconToCounter();
    // The next unfinished level after the won one, and whether it is a bonus level.
    void FindNextLevel();
    // The bonus offer, else the doubling offer; a button not offered is removed for good.
    engine::Routine OfferAdverts();
    engine::Routine ShowContinue();

    engine::Routine IncrementHintText(int amount);
    engine::Routine IncrementHintText(int from, int amount);
    engine::Routine WaveStuff(ObjectRef rect);
    void OnRewarded(bool completed);
    // The first unfinished level that is not a bonus level, nextFreeLevel, can be played.
    bool NextFreeLevelExists() const;

    int amountToDouble = 0;         // hints paid here, which the doubling advert pays again
    bool showRewarded = false;      // hints were paid: the doubling may be offered
    bool canPressBack = false;      // the sequence is over: the back key leads to the library
    bool nextIsBonusLevel = false;  // the next unfinished level is locked behind an advert
    int bonusLevelId = 0;           // the next unfinished level
    int nextFreeLevel = 0;          // the first one from there that is not a bonus level; id + 2
                                    // until found
    // Held for the whole sequence: a bonus advert makes another record current.
    std::shared_ptr<Level> won_;
    std::shared_ptr<PlayerData> player_;
    // The first counter, which a doubling counter takes the label from.
    engine::RoutineHandle hintCounter_;
};

}  // namespace game
