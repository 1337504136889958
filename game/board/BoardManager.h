#pragma once
// The play screen's controller: lays out the board, turns touches into taps, drags and
// pinches, decides taps, counts lives and ends the level. One exists while the "Board"
// scene is open, reachable through `instance`.
//
// Member definitions are spread by topic: BoardManager.cpp (creation, start, focus,
// leaving), BoardTouches.cpp (touch handling, panning, zoom), BoardTaps.cpp (deciding taps,
// winning, losing, their animations).
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/media/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/board/Difference.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class LevelLoader;
class ErrorManager;
class GameParticle;
class Tutorial;
class LifePopup;
class RateManager;

using ObjectRef = engine::Handle<engine::GameObject>;

class BoardManager : public engine::Component {
public:
    static inline engine::Handle<BoardManager> instance;

    engine::Handle<LevelLoader> levelLoader;
    ObjectRef topImageRect;
    ObjectRef bottomImageRect;
    ObjectRef gamePlayRect;
    ObjectRef topScreenRect;
    engine::Vec2 screenSizeUI;
    engine::Vec2 screenSize;
    float scaleImage = 1;
    float tPressed = 0;
    engine::Vec2 startFingerPos;
    engine::Vec2 deltaZoomPos;
    engine::Vec2 posImg{0, 0};
    engine::Vec2 vecZero{0, 0};
    bool fingerHasMoved = false;
    bool wasDoubleFingered = false;
    bool fingerOnGamePlay = false;
    float paddingBottom = 0;
    float zoomForce = 0.003f;
    engine::Vec2 sizeImage;
    std::vector<Difference> differences;
    int differenceCount = 0;
    int differenceFound = 0;
    engine::Handle<ErrorManager> errorManager;
    ObjectRef diffUIContainer;
    std::vector<engine::Handle<engine::Image>> diffUI;
    std::vector<ObjectRef> diffUIRect;
    std::shared_ptr<engine::Sprite> diffFoundSprite;
    std::array<engine::Handle<GameParticle>, 2> hintParticles;
    std::array<engine::Handle<GameParticle>, 2> foundParticles;
    engine::Handle<engine::ParticleSystem> brokenHeart;
    bool gameEnded = false;
    bool isHinting = false;
    engine::Handle<engine::TextLabel> hintText;
    engine::ObjectTemplate winCanvasTemplate;
    ObjectRef surpriseMsgRect;
    engine::Handle<engine::CanvasGroup> surpriseMsgCG;
    std::array<engine::Handle<engine::TextLabel>, 2> surpriseMsgTexts;
    bool hasSurpriseHint = true;
    engine::AnimationCurve UIbumpAC;
    engine::Vec2 vecOne{1, 1};
    engine::Handle<engine::Canvas> popupCanvas;
    engine::ObjectTemplate tutoTemplate;
    engine::ObjectTemplate lifeTutorialTemplate;
    engine::Handle<Tutorial> tutorial;
    engine::ObjectTemplate hintCanvasTemplate;
    engine::Handle<engine::Image> mistakeImg;
    ObjectRef mistakeRect;
    ObjectRef mistakeRectImg;
    int mistakeAnimCount = 0;
    engine::AnimationCurve smoothAC;
    engine::AnimationCurve smoothBothAC;
    engine::Vec2 mistakePos;
    engine::Handle<LifePopup> lifePopup;
    bool gamePaused = false;
    ObjectRef hintBtnIconRect;
    engine::AnimationCurve bounceAC;
    float timeSincePlayed = 0;
    bool hintingAtHint = false;
    bool warningLife = false;
    ObjectRef heartIconRect;
    ObjectRef hintIconRect;
    int hintUsed = 0;
    engine::Handle<RateManager> rateManager;

    // --- taps and the level's outcome ----------------------------------------------------
    // Decides one tap at `pos`, in UI units.
    void TapAtPos(engine::Vec2 pos);
    // Fills the next progress slot.
    void SetDifferenceUI();
    // Sizes every difference's circles for the current zoom.
    void SetDifferenceSizes();
    void Win();
    void Lose();
    engine::Routine AnimateWonStar(ObjectRef diffParent);
    engine::Routine ShowMistake(engine::Vec2 pos);

    // --- touches -------------------------------------------------------------------------
    // Adds a pan offset in UI units and keeps both pictures within their bounds.
    void MoveImages(engine::Vec2 deltaFingerPos);
    // Screen pixels to UI units.
    engine::Vec2 ScreenPosToUIPos(engine::Vec2 pos) const;
    // Leaves the level for the library (the back button and the back key).
    void BackToMenu();

    // --- hints ---------------------------------------------------------------------------
    void UseHint();
    int SurpriseProbability() const;
    engine::Routine ShowingHint();
    engine::Routine PressingHintIcon();
    engine::Routine SuggestHint();
    engine::Routine WarnLife();
    engine::Routine FindSurpriseHint();
    engine::Routine AnimateSurpriseHint(ObjectRef diffRect);

    // Whether a first-level tutorial is attached and running.
    bool TutorialRunning() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool hasFocus) override;

private:
    void HandleTouches();
    void Pinch();
    void ResizePictures();
    void ShowHintCount();
    bool levelReady_ = false;
};

}  // namespace game
