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
//   F key back
//   F focus lost | F focus gained
//   F quit                         the window is closed
//
// Numbers are bounded so that no script, however damaged, can ask for more than a little
// memory: frames up to kMostFrames, gestures up to kMostGestureFrames long, coordinates and
// distances within kMostPixels of 0, kMostFingers fingers, and kMostEvents events in all.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

struct ScriptedEvent {
    enum class Kind { Pointer, BackKey, Focus, Quit };
    std::uint64_t frame = 1;
    Kind kind = Kind::Pointer;
    PointerEvent pointer;  // position in window pixels from the top-left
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
    const std::vector<ScriptedEvent>& events() const { return events_; }
    std::uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ScriptedEvent> events_;
};

// Any backend, with a script's events added to its own each frame.
class ScriptedBackend : public Backend {
public:
    ScriptedBackend(Backend& inner, InputScript script)
        : inner_(inner), script_(std::move(script)) {}

    Vec2i ScreenSize() const override { return inner_.ScreenSize(); }
    double NextFrameDelta() override { return inner_.NextFrameDelta(); }
    double RealTime() const override { return inner_.RealTime(); }
    void Poll(FrameEvents& events) override;
    bool Present(Engine& engine) override { return inner_.Present(engine); }

private:
    Backend& inner_;
    InputScript script_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
