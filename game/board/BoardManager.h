#pragma once
// The play screen's controller: lays out the board, turns touches into taps, drags and
// pinches, decides taps, counts lives and ends the level. One exists while the "Board"
// scene is open, reachable through `instance`.
//
// Units: UI units measure the screen 1000 high, origin at its bottom-left; picture units
// measure a picture from its top-left corner, y down, at its current size.
//
// Member definitions are spread by topic: BoardManager.cpp (creation, start, focus,
// leaving), BoardTouches.cpp (touch handling, panning, zoom), BoardTaps.cpp (deciding taps,
// winning, losing, their animations), BoardHints.cpp (hints and the bouncing icons).
#include <array>
#include <functional>
#include <optional>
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
class RateManager;

using ObjectRef = engine::Handle<engine::GameObject>;

class BoardManager : public engine::Component {
public:
    // Zoom change per pixel of change in the distance between two fingers.
    static constexpr float zoomForce = 0.003f;
    static constexpr engine::Vec2 vecZero{0, 0};
    static constexpr engine::Vec2 vecOne{1, 1};
    // A found difference's star flies this long into its progress slot.
    static constexpr float kStarFlightSeconds = 0.5f;

    static inline engine::Handle<BoardManager> instance;  // the board of the open "Board" scene

    // --- the scene's pieces (set by the scene, never by an operation) ---------------------
    engine::Handle<LevelLoader> levelLoader;
    ObjectRef topImageRect;     // the upper picture, centred in its area
    ObjectRef bottomImageRect;  // the lower picture; always the upper one's size
    ObjectRef gamePlayRect;     // the play area over the bottom bar; its inset is paddingBottom
    ObjectRef topScreenRect;    // the upper picture's area; its height H is each area's

    // --- the screen, followed as it changes -----------------------------------------------
    engine::Vec2 screenSizeUI;  // UI units: (width / height x 1000, 1000)
    engine::Vec2 screenSize;    // pixels
    float paddingBottom = 0;    // height of the bottom bar (and the inset under it), UI units
    float paddingTop = 0;       // the screen's top inset over the pictures, UI units
    engine::Vec2 sizeImage;     // each picture at zoom 1, UI units (whole pixels on screen)

    // --- zoom, pan and the current touch --------------------------------------------------
    float scaleImage = 1;            // zoom of both pictures, 0.8 to 3
    float tPressed = 0;              // seconds the current touch has moved or rested
    engine::Vec2 startFingerPos;     // UI units, where the current touch began
    engine::Vec2 deltaZoomPos;       // UI units, the pan of the last pinch step
    engine::Vec2 posImg{0, 0};       // UI units, the common pan offset of both pictures
    bool fingerHasMoved = false;     // the touch ended more than 10 units from its start
    bool wasDoubleFingered = false;  // a second finger took part: no tap
    bool fingerOnGamePlay = false;   // the touch began above the bottom bar

    // --- the differences and the progress slots -------------------------------------------
    std::vector<Difference> differences;                // in the difference file's order
    int differenceCount = 0;                            // differences.size()
    int differenceFound = 0;                            // found so far, restored ones included
    engine::Handle<ErrorManager> errorManager;          // the lives display
    ObjectRef diffUIContainer;                          // parent of the progress slots
    std::vector<engine::Handle<engine::Image>> diffUI;  // a slot per difference, filled in
                                                        // the order they are found
    std::vector<ObjectRef> diffUIRect;                  // the slots' rectangles
    std::shared_ptr<engine::Sprite> diffFoundSprite;    // a filled slot

    // --- effects --------------------------------------------------------------------------
    std::array<engine::Handle<GameParticle>, 2> hintParticles;   // upper, lower picture
    std::array<engine::Handle<GameParticle>, 2> foundParticles;  // upper, lower picture
    engine::Handle<engine::ParticleSystem> brokenHeart;          // the last life lost

    // --- state of the play ----------------------------------------------------------------
    bool gameEnded = false;  // won: taps and hints stop for good
    bool isHinting = false;  // a hint is zooming out to show itself: touches wait
    engine::Handle<engine::TextLabel> hintText;  // the hint count on the hint button ("+": 0)
    engine::ObjectTemplate winCanvasTemplate;    // the win screen

    // --- the surprise hint ----------------------------------------------------------------
    ObjectRef surpriseMsgRect;
    engine::Handle<engine::CanvasGroup> surpriseMsgCG;                  // fades the message
    std::array<engine::Handle<engine::TextLabel>, 2> surpriseMsgTexts;  // shadow, text
    bool hasSurpriseHint = true;  // remote config "surprise_hints" can switch them off

    engine::AnimationCurve UIbumpAC;  // pop-in scale over t 0..1; popups open with it too

    // --- popups and tutorials -------------------------------------------------------------
    engine::Handle<engine::Canvas> popupCanvas;   // holds the board's popups
    engine::ObjectTemplate tutoTemplate;          // the first-level tutorial
    engine::ObjectTemplate lifeTutorialTemplate;  // the lives explanation
    engine::Handle<Tutorial> tutorial;            // the running first-level tutorial, if any
    engine::ObjectTemplate hintCanvasTemplate;    // the hint popup; may be empty

    // --- the wrong-tap mark ---------------------------------------------------------------
    engine::Handle<engine::Image> mistakeImg;  // hidden while no mark shows
    ObjectRef mistakeRect;            // placed at the tap, UI units from the screen's bottom-left
    ObjectRef mistakeRectImg;         // sized: 100 units shrinking to 60 over a second
    int mistakeAnimCount = 0;         // marks started; the newest one owns the image
    engine::AnimationCurve smoothAC;  // the mark's shrink over t 0..1
    engine::AnimationCurve smoothBothAC;  // the surprise icon's flight over t 0..1
    engine::Vec2 mistakePos;              // UI units, the last tap

    std::function<void()> showOutOfLives;  // opens the out-of-lives popup; its builder sets it
    bool gamePaused = false;               // a popup or tutorial panel holds the game: touches wait

    // --- the idle suggestion and the last-life warning --------------------------------------
    ObjectRef hintBtnIconRect;                // the icon inside the hint button
    engine::AnimationCurve bounceAC;          // the bounce of both, over t 0..6
    float timeSincePlayed = 0;                // seconds without a touch
    bool hintingAtHint = false;               // the idle suggestion is running
    bool warningLife = false;                 // the last-life warning is running
    ObjectRef heartIconRect;                  // bounces over its place while one life is left
    ObjectRef hintIconRect;                   // bounces over its place after 10 idle seconds
    int hintUsed = 0;                         // hints used in this play of the level, not stored
    engine::Handle<RateManager> rateManager;  // the rating popup, asked by the win screen

    // --- taps and the level's outcome ----------------------------------------------------
    // Decides one tap at `pos`, in UI units: the hit test, then what a hit or a miss does.
    void TapAtPos(engine::Vec2 pos);
    // Where a tap lands on a picture: which one, and the point in picture units from its
    // top-left corner, y growing downwards.
    struct PictureTap {
        bool upper = true;
        engine::Vec2 point;
    };
    // Nothing when `pos` (UI units) lies outside the picture it is over.
    std::optional<PictureTap> PictureAt(engine::Vec2 pos) const;
    // The first difference in list order whose hit circle holds `point` (picture units at
    // the current zoom), or -1.
    int DifferenceAt(engine::Vec2 point);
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
    // Both pictures at zoom `scale`, within their bounds, the difference circles sized
    // for it.
    void ZoomTo(float scale);
    // How far (UI units, each way from the centre) the pictures may be panned at zoom
    // `scale` before an empty margin shows beside them; 0 on an axis where they are smaller
    // than their area.
    engine::Vec2 PanLimit(float scale) const;
    // Screen pixels to UI units.
    engine::Vec2 ScreenPosToUIPos(engine::Vec2 pos) const;
    // Leaves the level for the library (the back button and the back key).
    void BackToMenu();

    // --- hints ---------------------------------------------------------------------------
    void UseHint();
    // The player's hints on the hint button: the count, or "+" when none is left.
    void ShowHintCount();
    int SurpriseProbability() const;
    engine::Routine ShowingHint();
    engine::Routine PressingHintIcon();
    // The idle suggestion and the last-life warning: the hint icon, the heart bounces.
    engine::Routine SuggestHint();
    engine::Routine WarnLife();
    engine::Routine FindSurpriseHint();
    engine::Routine AnimateSurpriseHint(ObjectRef diffRect);

    // Whether a first-level tutorial is attached and running.
    bool TutorialRunning() const;
    // The first-level tutorial has closed: normal play goes on with what it found, kept at
    // once; a level whose differences it found all is won.
    void TutorialEnded();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool hasFocus) override;
    // Lays both pictures out again for the new size, keeping the zoom and, as far as it
    // still fits, the pan.
    void OnScreenResize() override;

private:
    // A tap on difference `index` of the `upper` or lower picture.
    void OnHit(int index, bool upper);
    // A tap on a picture that hit no difference.
    void OnMiss();
    void SendFoundEvent(int index) const;

    void HandleTouches();
    void Pinch();
    void ResizePictures();
    // Sets a picture's anchored position, moved by less than half a pixel so that its
    // top-left corner lands on a whole pixel: both pictures then sample the photograph alike.
    void PlaceOnWholePixels(engine::GameObject& picture, engine::Vec2 anchored);
    // The tutorial overlay over level 1, for a player not taught yet.
    void StartTutorial();
    // Bounces `icon` over its place while `goOn` holds.
    engine::Routine Bounce(ObjectRef icon, std::function<bool()> goOn);
    bool levelReady_ = false;
};

}  // namespace game
