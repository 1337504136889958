#pragma once
// The mouse as fingers, as phone emulators do it: the left button is one finger; with Ctrl
// held (or with the right button) a second finger appears, mirrored around the point where
// the press began, so dragging away from it spreads a pinch and back closes it. A wheel
// notch is a small pinch of its own spread over three frames (down, move, up), because a
// finger changes phase at most once a frame. Positions are screen pixels, origin at the
// bottom-left.
#include <deque>
#include <vector>

#include "engine/input/Input.h"

namespace engine::sdl {

class DesktopPointer {
public:
    static constexpr int kFinger = 0;         // the mouse's finger
    static constexpr int kMirrorFinger = 1;   // the second finger of a pinch
    static constexpr float kWheelSpan = 200;  // pixels between the fingers of a wheel pinch
    static constexpr float kWheelStep = 20;   // pixels a notch spreads (or closes) them

    void Press(Vec2 at, bool pinch, std::vector<PointerEvent>& out);
    void Drag(Vec2 at, std::vector<PointerEvent>& out);
    void Release(Vec2 at, std::vector<PointerEvent>& out);
    // Notches up (positive) zoom in: the fingers spread.
    void Wheel(Vec2 at, float notches);
    // The wheel's events that fall in this frame; once a frame.
    void TakeFrame(std::vector<PointerEvent>& out);
    bool pressed() const { return mode_ != Mode::None; }

private:
    enum class Mode { None, OneFinger, Pinch };
    Mode mode_ = Mode::None;
    Vec2 anchor_;
    std::deque<std::vector<PointerEvent>> wheelFrames_;
};

}  // namespace engine::sdl
