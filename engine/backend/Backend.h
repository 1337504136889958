#pragma once
// What the engine needs from the machine it runs on: a screen, a clock and events. The
// window backend (sdl/) draws into a real window; the headless one (headless/) runs in
// fixed steps with injected events, for tests and tools.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class World;

struct FrameEvents {
    std::vector<PointerEvent> pointers;
    bool backKey = false;
    std::optional<bool> focus;  // set when the app gained (true) or lost (false) focus
    bool quit = false;
};

// The screen's edges the system draws over (a notch, rounded corners, a gesture bar), in
// pixels: the UI keeps its buttons and text inside them, backgrounds may still fill them.
struct SafeInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

// What a desktop mouse did, for a backend that turns the mouse into fingers.
struct MouseEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Press;
    Vec2 position;             // window pixels from the top-left
    bool rightButton = false;  // a press with the right button: a pinch
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual Vec2i ScreenSize() const = 0;
    // Where the system reports none, the whole screen is safe.
    virtual SafeInsets SafeArea() const { return {}; }
    // Seconds from the previous frame to this one.
    virtual double NextFrameDelta() = 0;
    // Wall-clock seconds since the backend started.
    virtual double RealTime() const = 0;
    virtual void Poll(FrameEvents& events) = 0;
    // Shows the frame the engine has just finished; whether it was drawn.
    virtual bool Present(World& world) = 0;
    // Hands `event` to the backend's own mouse handling, read with its next Poll as if the
    // mouse had done it; false where there is no mouse.
    virtual bool SendMouse(const MouseEvent& /*event*/) { return false; }
};

}  // namespace engine
