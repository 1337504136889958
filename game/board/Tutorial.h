#pragma once
// The first-level tutorial: an overlay over level 1 that teaches the game's three gestures
// on the level's own pictures, then introduces hints. A small step machine:
//
//   step 1  tap difference 1            (the board reports it: StepCompleted)
//           ... 1 s ...
//   step 2  pinch past zoom 1.2         (the board reports it: StepCompleted)
//           ... the tutorial zooms to 3 and centres difference 0 (0.5 s) ...
//   step 3  tap difference 0            (the board reports it: StepCompleted)
//           ... 1 s, zoom back to 1 (about 0.67 s), 0.5 s ...
//   step 4  the hint tooltip: CloseHintTuto, or UseHintAndClose
//
// Between two expected gestures canPlay is false and the board ignores every touch. While
// the tutorial exists the board also refuses panning, the idle hint suggestion, going back,
// spending hints, saving on focus loss, wrong taps and winning (see BoardManager). Closing
// the tooltip marks the tutorial done and hands level 1 back to the board, its two
// differences found.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/media/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

struct Level;
class PlayerData;

class Tutorial : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    // The differences the steps are about: difference 1 is tapped first, difference 0 is
    // zoomed on and tapped second. A tutorial level has at least these two.
    static constexpr int kFirstTarget = 1, kSecondTarget = 0;

    // Level 1 is taught while the player record says the tutorial is not done, and the
    // level's record holds no progress but the tutorial's own: a player who left in the
    // middle of it (its first find may have been saved with something else) is taught
    // again from the first step. A replay, a wrong tap or another find means the player is
    // past where it starts.
    static bool IsDue(const PlayerData& player, const Level& level);
    // Takes back what an interrupted tutorial found, so its steps find it again.
    static void Restart(Level& level);

    int step = 0;          // times NextStep has run: 1 and 3 tap targetDiff, 2 pinch, 4 tooltip
    int targetDiff = 0;    // index in the board's differences of the current step's one
    bool canPlay = false;  // the player is expected to act; false: the board ignores touches

    // --- the overlay's pieces (set by its template) -------------------------------------
    std::array<ObjectRef, 2> circles;  // rings round the target: upper, lower picture
    engine::Handle<engine::Image> bg;  // the backdrop; fades out while zooming back
    ObjectRef circleContainer;         // holds the rings, each clipped to its picture area
    engine::AnimationCurve circleAC;   // the rings' shrink over t 0..1: side 400 - 200 x value
    // Pointing hands: 0 and 1 tap (upper, lower picture), 2 and 3 pinch (upper, lower).
    // Each is placed on the target's centre at the zoom of that moment.
    std::array<ObjectRef, 4> handRects;
    std::array<ObjectRef, 2> handClickRect;  // the moving finger of tapping hands 0 and 1
    // Arrows beside the pinching hands: 0 and 2 point right, 1 and 3 left (UI units from
    // their hand, 50 to 80 out).
    std::array<ObjectRef, 4> arrows;
    ObjectRef hintTuto;                              // the hint tooltip, hidden until step 4
    engine::Handle<engine::Image> hintTutoBackdrop;  // the tooltip's own image: darkens to 0.5
    ObjectRef msgGO;                                 // the instruction box, gone at step 4
    engine::Handle<engine::TextLabel> msgTxt;        // its text, blinking
    engine::AnimationCurve wave;                     // the blink over one period, t 0..1
    engine::Handle<engine::TextLabel> hintTutoText;
    engine::Handle<engine::TextLabel> gotItText;  // the tooltip's confirmation button
    // The hint count on the tooltip's own hint button, which sits over the board's.
    engine::Handle<engine::TextLabel> hintCountText;

    // Called by the board right after it made the overlay.
    void Initialize();
    // Called by the board when the player did what the current step asks.
    void StepCompleted();
    // The tooltip's two controls: close it, or spend a hint (the hint popup opens when the
    // player has none) and close it. Either ends the tutorial.
    void CloseHintTuto();
    void UseHintAndClose();

private:
    void NextStep();
    void SetMessage(std::string_view text);
    // Puts the rings on difference `diff` and starts their shrink.
    void SetCirclesAtDiff(int diff);
    void PlaceRings(int diff);
    // Shows `hand` pointing at marker `k` (0 upper, 1 lower) of difference `diff`.
    void PointAt(const ObjectRef& hand, int diff, int k);

    engine::Routine NextStepAfterDelay();
    engine::Routine AnimateCircle();
    engine::Routine AnimateClickHand();
    engine::Routine AnimateZoomHand();
    engine::Routine BlinkMsg();
    engine::Routine ShowHint();
    engine::Routine AutoZoomAndCenter();
    engine::Routine ZoomOut();

    float messageSize_ = 0;  // the instruction's font size in the template, before fitting
    float ringSide_ = 200;   // where the rings settle round the target: inside its pictures
};

}  // namespace game
