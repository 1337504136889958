/*
 * Turns a mouse into one or two fingers. Press, Drag and Release write their events at once and
 * share the mode, whereas a wheel turn is queued as three frames (down, move, up) that TakeFrame
 * hands out one per call.
 */
#include "engine/backend/sdl/DesktopPointer.h"

#include <algorithm>

namespace engine::sdl {

using Kind = PointerEvent::Kind;

void DesktopPointer::Press(Vec2 at, bool pinch, std::vector<PointerEvent>& out) {
    // A second button pressed during a drag is ignored, so the anchor and mode stay those of the
    // first.
    if (mode_ != Mode::None) return;
    mode_ = pinch ? Mode::Pinch : Mode::OneFinger;
    anchor_ = at;
    out.push_back({Kind::Down, kFinger, at});
    if (pinch) out.push_back({Kind::Down, kMirrorFinger, at});
}

void DesktopPointer::Drag(Vec2 at, std::vector<PointerEvent>& out) {
    if (mode_ == Mode::None) return;
    out.push_back({Kind::Move, kFinger, at});
    // The second finger mirrors the first about the anchor: pressed at x 100 and dragged to 130,
    // it moves to 70.
    if (mode_ == Mode::Pinch) out.push_back({Kind::Move, kMirrorFinger, anchor_ * 2 - at});
}

void DesktopPointer::Release(Vec2 at, std::vector<PointerEvent>& out) {
    if (mode_ == Mode::None) return;
    out.push_back({Kind::Up, kFinger, at});
    if (mode_ == Mode::Pinch) out.push_back({Kind::Up, kMirrorFinger, anchor_ * 2 - at});
    mode_ = Mode::None;
}

void DesktopPointer::Wheel(Vec2 at, float notches) {
    // While a button is held the fingers are taken; a spinning wheel queues only a few.
    if (mode_ != Mode::None || notches == 0 || wheelFrames_.size() > 9) return;
    const Vec2 half{kWheelSpan / 2, 0};
    // The lower bound keeps the fingers kWheelStep apart however far the wheel turns back, so they
    // do not cross.
    const Vec2 spread{std::max(kWheelStep, kWheelSpan + kWheelStep * notches) / 2, 0};
    // A turn is accepted with up to 9 frames waiting, so the queue holds 12 at most.
    wheelFrames_.push_back(
        {{Kind::Down, kFinger, at - half}, {Kind::Down, kMirrorFinger, at + half}});
    wheelFrames_.push_back(
        {{Kind::Move, kFinger, at - spread}, {Kind::Move, kMirrorFinger, at + spread}});
    wheelFrames_.push_back(
        {{Kind::Up, kFinger, at - spread}, {Kind::Up, kMirrorFinger, at + spread}});
}

void DesktopPointer::TakeFrame(std::vector<PointerEvent>& out) {
    if (wheelFrames_.empty()) return;
    out.insert(out.end(), wheelFrames_.front().begin(), wheelFrames_.front().end());
    wheelFrames_.pop_front();
}

}  // namespace engine::sdl
