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

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/media/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class ParticleSystem;
}

namespace game {

using ObjectRef = engine::Handle<engine::GameObject>;

class WinScreenManager : public engine::Component {
public:
    ObjectRef bgRect;                     // the background; its height grows from 0 to 1000
    ObjectRef levelImgRect;               // holds the picture; pops in and pulses
    ObjectRef levelRawImgRect;            // the picture, sized to the level's aspect
    ObjectRef rewardedBtnRect;            // the collect-double button
    ObjectRef progressBarRect;            // the reward bar; its width is the full bar width
    ObjectRef progressBarHint;            // the bar's hint icon, flies to hintsWonImg
    ObjectRef hintsWonImg;                // where the flying icon lands
    ObjectRef continueBtnRect;            // the continue button
    ObjectRef barRect;                    // the bar's fill
    ObjectRef progressBarTextRect;        // the bar's "count/total" label
    ObjectRef hintsWonTextRect;           // the won-hints counter
    ObjectRef congratsTextRect;           // the banner, wobbling all the time
    ObjectRef rewardedBonusLevelBtnRect;  // the bonus-level button
    engine::Handle<engine::TextLabel> congratsText;
    engine::Handle<engine::TextLabel> progressBarText;
    engine::Handle<engine::TextLabel> hintsWonText;  // "+" and a number
    engine::Handle<engine::TextLabel> continueText;
    engine::Handle<engine::RawImage> levelRawImg;
    engine::Handle<engine::Image> completionImg;  // covers the picture; its fill is wiped to 0
    engine::AnimationCurve smoothEnd;             // eases from 0 to 1
    engine::AnimationCurve bump;                  // pops from 0 past 1 back to 1
    engine::AnimationCurve gauss;                 // a pulse from 0 to 1 and back to 0
    engine::AnimationCurve wave;                  // an idle wobble, read cyclically
    engine::Handle<engine::ParticleSystem> levelImgPS;
    std::array<engine::Handle<engine::TextLabel>, 2> collectTxts;
    std::array<engine::Handle<engine::TextLabel>, 2> bonusLevelTxt;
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
    engine::Routine WinScreenFlow(bool firstTimeWon);
    engine::Routine IncrementHintText(int amount);
    engine::Routine IncrementHintText(int from, int amount);
    engine::Routine WaveStuff(ObjectRef rect);
    void OnRewarded(bool completed);
    // The first unfinished level that is not a bonus level, nextFreeLevel, can be played.
    bool NextFreeLevelExists() const;

    engine::Vec2 vecOne{1, 1};
    engine::Vec2 vecZero{0, 0};
    int amountToDouble = 0;
    bool canPressBack = false;
    engine::WaitSeconds fastWait{0.15f};
    bool nextIsBonusLevel = false;
    int bonusLevelId = 0;
    int nextFreeLevel = 0;
    // The first counter, which a doubling counter takes the label from.
    engine::RoutineHandle hintCounter_;
};

}  // namespace game
