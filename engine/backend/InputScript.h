#pragma once
// Scripted input: touches, the back key and focus changes replayed frame by frame, for
// end-to-end tests and for showing a bug to someone. One event a line, `#` starts a
// comment, coordinates are window pixels from the top-left, F is the frame (the first
// frame is 1):
//
//   F tap X Y                      finger 0 goes down and up
//   F down ID X Y | F move ID X Y | F up ID X Y
//   F drag X1 Y1 X2 Y2 FRAMES      finger 0 down at F, moves evenly over FRAMES frames,
//                                  lifts the frame after it arrives
//   F pinch CX CY FROM TO FRAMES   fingers 0 and 1 level on each side of (CX, CY), their
//                                  distance going from FROM to TO pixels, then lifted
//   F mouse down X Y [right]       the window's own mouse, turned into fingers as the real
//   F mouse move X Y               one is: the left button is one finger, the right one a
//   F mouse up X Y                 pinch; only with a window
//   F key back
//   F focus lost | F focus gained
//   F quit                         the window is closed
//   F screenshot                   the frame, once drawn, beside --screenshot's file, named
//                                  after it with the frame: shot.png gives shot-F.png
//
// Numbers are bounded so that no script, however damaged, can ask for more than a little
// memory: frames up to kMostFrames, gestures up to kMostGestureFrames long, coordinates and
// distances within kMostPixels of 0, kMostFingers fingers, and kMostEvents events in all.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

struct ScriptedEvent {
    enum class Kind { Pointer, Mouse, BackKey, Focus, Quit, Screenshot };
    std::uint64_t frame = 1;
    Kind kind = Kind::Pointer;
    PointerEvent pointer;  // position in window pixels from the top-left
    MouseEvent mouse;      // position in window pixels from the top-left
    bool focus = true;
};

class InputScript {
public:
    static constexpr std::uint64_t kMostFrames = 10'000'000;  // over 46 hours at 60 a second
    static constexpr int kMostGestureFrames = 3600;           // a minute
    static constexpr float kMostPixels = 100'000;
    static constexpr int kMostFingers = 10;
    static constexpr std::size_t kMostEvents = 1'000'000;

    // The script's events with gestures spelled out frame by frame, in frame order; nothing
    // and a message naming the line when a line cannot be read.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<InputScript> Load(const std::filesystem::path& file,
                                           std::string* error = nullptr);

    // Adds the events of `frame` to `out`, pointer positions turned to the engine's
    // bottom-left origin on a screen `screenHeight` pixels high.
    void AddEventsOf(std::uint64_t frame, int screenHeight, FrameEvents& out) const;
    // The mouse's events of `frame`, for a backend's own mouse handling.
    std::vector<MouseEvent> MouseEventsOf(std::uint64_t frame) const;
    bool ScreenshotAt(std::uint64_t frame) const;
    // Whether any line is of this kind: mouse lines need a window, screenshots a file.
    bool Holds(ScriptedEvent::Kind kind) const;
    const std::vector<ScriptedEvent>& events() const { return events_; }
    std::uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::span<const ScriptedEvent> EventsOf(std::uint64_t frame) const;

    std::vector<ScriptedEvent> events_;
};

// Any backend, with a script's events added to its own each frame: the mouse's handed to
// the backend before it reads its own, the others added after.
class ScriptedBackend : public Backend {
public:
    ScriptedBackend(Backend& inner, InputScript script)
        : inner_(inner), script_(std::move(script)) {}

    Vec2i ScreenSize() const override { return inner_.ScreenSize(); }
    SafeInsets SafeArea() const override { return inner_.SafeArea(); }
    double NextFrameDelta() override { return inner_.NextFrameDelta(); }
    double RealTime() const override { return inner_.RealTime(); }
    void Poll(FrameEvents& events) override;
    bool Present(World& world) override { return inner_.Present(world); }
    bool SendMouse(const MouseEvent& event) override { return inner_.SendMouse(event); }
    // Whether the script asks for a screenshot of the frame just run.
    bool ScreenshotDue() const { return script_.ScreenshotAt(frame_); }

private:
    Backend& inner_;
    InputScript script_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
