// The board's touch handling: taps, drags, two-finger pinch zoom, the zoom's spring-back
// and the idle timer.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/board/BoardManager.h"
#include "game/board/Tutorial.h"

namespace game {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

namespace {
// Reads the touches once a frame and turns them into taps, pans and zooms of both pictures. The
// first finger decides taps and one-finger drags, while two fingers go to Pinch; without a finger,
// the zoom springs back and the idle time grows. Pans and zooms end in MoveImages, which keeps the
// shared offset posImg within its limits and places both pictures. A zoom must set the pictures'
// size before that, since limits and pixel rounding depend on it.
constexpr float kMinZoom = 0.8f, kMaxZoom = 3.f;
// In zoom units: from 0.8 back to 1 takes a tenth of a second.
constexpr float kSpringBackPerSecond = 2.f;
constexpr float kIdleSecondsBeforeSuggestion = 10.f;
constexpr float kLongestTap = 0.5f;       // seconds
constexpr float kFarthestTapMove = 10.f;  // UI units
}  // namespace

// A pure scaling with no offset, so it serves for finger movements as well as positions.
Vec2 BoardManager::ScreenPosToUIPos(Vec2 pos) const {
    return pos * screenSizeUI / screenSize;
}

void BoardManager::ResizePictures() {
    topImageRect->rect.SetSize(sizeImage * scaleImage);
    bottomImageRect->rect.SetSize(sizeImage * scaleImage);
}

void BoardManager::OnFrame() {
    Tutorial* tuto = tutorial.get();
    if ((tuto && !tuto->canPlay) || gameEnded || gamePaused) return;
    if (Input::BackKeyDown()) {
        BackToMenu();
        return;
    }
    // A running hint also holds the spring-back and the idle timer, which live in HandleTouches;
    // the back key still works.
    if (isHinting) return;
    HandleTouches();
}

void BoardManager::HandleTouches() {
    const float dt = engine::Time::deltaTime();
    const bool tutorialRunning = TutorialRunning();

    if (Input::touchCount() == 0) {
        if (scaleImage < 1) ZoomTo(std::min(1.f, scaleImage + kSpringBackPerSecond * dt));
        if (!hintingAtHint && !tutorialRunning) {
            timeSincePlayed += dt;
            if (timeSincePlayed > kIdleSecondsBeforeSuggestion) StartRoutine(SuggestHint());
        }
        return;
    }

    const engine::Touch& touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        timeSincePlayed = 0;
        tPressed = 0;
        fingerHasMoved = false;
        wasDoubleFingered = false;
        startFingerPos = ScreenPosToUIPos(touch.position);
        // Decided once per gesture: one that starts in the bottom padding never pans, pinches or
        // taps, even if the finger moves up onto a picture.
        fingerOnGamePlay = startFingerPos.y > paddingBottom;
    } else if ((touch.phase == TouchPhase::Moved && Input::touchCount() == 1) ||
               touch.phase == TouchPhase::Stationary) {
        // While the tutorial runs, tPressed stays 0 and fingerHasMoved false, so a long or
        // wandering press still counts as a tap.
        if (fingerOnGamePlay && !tutorialRunning) {
            tPressed += dt;
            MoveImages(ScreenPosToUIPos(touch.deltaPosition));
        }
    } else if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) &&
               fingerOnGamePlay) {
        const Vec2 p = ScreenPosToUIPos(touch.position);
        // Only the two ends are compared: from (200, 300) to (206, 308) is exactly 10 and still a
        // tap.
        fingerHasMoved = Vec2::Distance(startFingerPos, p) > kFarthestTapMove && !tutorialRunning;
        if (tPressed < kLongestTap && !fingerHasMoved && !wasDoubleFingered) TapAtPos(p);
    }

    // Comes after the Began branch, which clears wasDoubleFingered; the other way round, two
    // fingers landing in one frame would lose the mark.
    if (Input::touchCount() == 2 && fingerOnGamePlay) Pinch();
}

void BoardManager::Pinch() {
    // Two fingers never make a tap, even while the tutorial refuses the pinch.
    wasDoubleFingered = true;
    if (Tutorial* tuto = tutorial.get(); tuto && !(tuto->step == 2 && tuto->canPlay)) return;

    const engine::Touch& a = Input::GetTouch(0);
    const engine::Touch& b = Input::GetTouch(1);
    const float before = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float d = before - Vec2::Distance(a.position, b.position);  // > 0 when closing

    scaleImage -= d * zoomForce;
    bool heldAtMax = false;
    if (scaleImage < kMinZoom) scaleImage = kMinZoom;
    if (scaleImage > kMaxZoom) {
        scaleImage = kMaxZoom;
        heldAtMax = true;
    }
    if (Tutorial* tuto = tutorial.get(); tuto && scaleImage > 1.2f) tuto->StepCompleted();
    ResizePictures();

    deltaZoomPos = vecZero;
    // When the zoom is held at its maximum the pictures don't grow, so the shift towards the
    // fingers is left out and only the drag below remains.
    if (!heldAtMax) {
        const Vec2 mid = ScreenPosToUIPos((a.position + b.position) * 0.5f);
        // Opening fingers make d negative. From zoom 1 and centred, growing by 0.1 carries a point
        // 200 right of the middle to 220, and this shift of -20 brings it back.
        deltaZoomPos.x = zoomForce * d * (mid.x - screenSizeUI.x / 2);
        float m = mid.y - paddingBottom;
        const float half = (screenSizeUI.y - paddingTop - paddingBottom) / 2;
        // With half and area both 600, an m of 800 becomes 200, which is 100 below the area's
        // middle.
        if (m > half) m -= half;  // the fingers are over the upper picture
        const float areaHeight = topScreenRect->rect.size().y;
        deltaZoomPos.y = zoomForce * d * (m - areaHeight / 2);
    }
    deltaZoomPos += ScreenPosToUIPos((a.deltaPosition + b.deltaPosition) * 0.5f);
    MoveImages(deltaZoomPos);
    SetDifferenceSizes();
}

// The empty move brings the pictures back within the limits of the new size.
void BoardManager::ZoomTo(float scale) {
    scaleImage = scale;
    ResizePictures();
    MoveImages({0, 0});
    SetDifferenceSizes();
}

// Half of what sticks out of the area: a picture 1500 wide on a 1000 wide screen may move 250
// either way.
Vec2 BoardManager::PanLimit(float scale) const {
    const Vec2 size = sizeImage * scale;
    const Vec2 area{screenSizeUI.x, topScreenRect->rect.size().y};
    return {std::max(0.f, (size.x - area.x) / 2), std::max(0.f, (size.y - area.y) / 2)};
}

void BoardManager::MoveImages(Vec2 deltaFingerPos) {
    posImg += deltaFingerPos;
    const Vec2 limit = PanLimit(scaleImage);
    posImg.x = std::clamp(posImg.x, -limit.x, limit.x);  // narrower than the screen: centred

    const float areaHeight = topScreenRect->rect.size().y;
    const float v = sizeImage.y * scaleImage;
    if (v < areaHeight) {
        // Both pictures keep touching the middle of the screen.
        PlaceOnWholePixels(*topImageRect, {posImg.x, -(areaHeight - v) / 2});
        PlaceOnWholePixels(*bottomImageRect, {posImg.x, (areaHeight - v) / 2});
        // Any vertical drag is overwritten here: with an area of 600 and a picture of 480, the
        // upper sits at -60, the lower at 60.
        posImg.y = (areaHeight - v) / 2;
    } else {
        posImg.y = std::clamp(posImg.y, -limit.y, limit.y);
        PlaceOnWholePixels(*topImageRect, posImg);
        PlaceOnWholePixels(*bottomImageRect, posImg);
    }
}

void BoardManager::PlaceOnWholePixels(engine::GameObject& picture, Vec2 anchored) {
    picture.rect.anchoredPosition = anchored;
    const float pixelsPerUnit = screenSize.y / screenSizeUI.y;
    // Written this way round, the test also stops on the NaN that 0 / 0 gives.
    if (!(pixelsPerUnit > 0)) return;
    // The top-left corner, in pixels from the screen's top-left as the renderer counts.
    const engine::Rect drawn = picture.rect.CanvasBounds();
    const Vec2 corner = Vec2{drawn.x, screenSizeUI.y - (drawn.y + drawn.height)} * pixelsPerUnit;
    // The corner's y counts downwards but anchored positions go up, hence the opposite signs: a
    // corner at 10.3 moves up by 0.3 pixels. posImg keeps its unrounded value, so the rounding
    // doesn't add up over a drag.
    const Vec2 shift{std::round(corner.x) - corner.x, corner.y - std::round(corner.y)};
    picture.rect.anchoredPosition = anchored + shift / pixelsPerUnit;
}

}  // namespace game
