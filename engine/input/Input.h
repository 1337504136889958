#pragma once
// Touches as the game reads them, built once per frame from the backend's pointer events.
// Positions are in screen pixels with the origin at the bottom-left.
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
};

// One raw event from a backend (a finger, or the mouse acting as one).
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int fingerId = 0;
    Vec2 position;
};

// Turns queued pointer events into per-frame touches. A finger changes phase at most once a
// frame: a press and release that arrive in the same frame show as Began, then Ended on
// the next frame, so no tap is ever lost.
class TouchTracker {
public:
    void Queue(const PointerEvent& e) { pending_.push_back(e); }
    void BeginFrame();
    const std::vector<Touch>& touches() const { return touches_; }
    bool HasPending() const { return !pending_.empty(); }

private:
    std::vector<Touch> touches_;
    std::deque<PointerEvent> pending_;
};

// One frame's input as the game reads it: all touches, and the game's own (all but those of
// fingers put down while a screen covered the game, CoversGame), and the back key. The
// running engine keeps one, feeds it the backend's events each frame and installs it for
// the facade below.
class InputState {
public:
    // The frame's pointer events and whether the back key went down.
    void BeginFrame(const std::vector<PointerEvent>& pointers, bool backKey);
    const TouchTracker& touches() const { return touches_; }
    const std::vector<Touch>& gameTouches() const { return gameTouches_; }
    // CoversGame's count of covering screens.
    void SetCovering(bool covering) { coverings_ += covering ? 1 : -1; }
    // A screen covers the game: the back key is that screen's, not the game's.
    bool covered() const { return coverings_ > 0; }
    bool backKeyDown() const { return backKeyDown_; }

private:
    void SortGameTouches();

    TouchTracker touches_;
    std::vector<Touch> gameTouches_;
    int coverings_ = 0;
    std::vector<int> coveredFingers_;
    bool backKeyDown_ = false;
};

// The game's view of input for the current frame.
class Input {
public:
    static int touchCount();
    static const Touch& GetTouch(int index);
    // The device back key (Escape on desktop) went down this frame, and no screen covers
    // the game (CoversGame): the back key is then the covering screen's.
    static bool BackKeyDown();
    static Vec2i screenSize();

    // The running engine's input (nullptr: none runs).
    static void SetState(InputState* state);
    static InputState* state();
};

}  // namespace engine
