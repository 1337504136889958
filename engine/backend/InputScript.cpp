/*
 * Turns script text into a flat list of events sorted by frame and replays them on top of another
 * backend. Parse cuts the text into lines and words, and a LineReader checks each line and appends
 * its events, a gesture becoming one pointer event per finger and step. A stable sort then puts
 * them in frame order, which the binary search in EventsOf relies on. Each Poll of ScriptedBackend
 * moves on one frame, hands that frame's mouse events to the inner backend, polls it, and adds the
 * remaining events to the result.
 */
#include "engine/backend/InputScript.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "engine/io/Files.h"

namespace engine {

namespace {

using Kind = PointerEvent::Kind;

// The words are views into the line, so they hold only as long as the script text does. Carriage
// returns count as blanks, so lines ending in \r\n read the same as others; a blank line gives an
// empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        // With only blanks left, both positions stand at the line's end and no empty word is
        // added.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be used up: "12px" fails, and so does "1.5" where an integer is read. A
// leading plus fails too, as from_chars does not take one.
template <class T>
bool ReadNumber(std::string_view word, T& out) {
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc{} && ptr == word.data() + word.size();
}

template <class T>
bool ReadNumber(std::string_view word, T& out, T least, T most) {
    // Written so that NaN fails too.
    return ReadNumber(word, out) && out >= least && out <= most;
}

// What every event's numbers must be within, said after what it takes.
const std::string kRanges =
    " (pixels within " + std::to_string(static_cast<int>(InputScript::kMostPixels)) +
    " of 0, finger IDs 0 to " + std::to_string(InputScript::kMostFingers - 1) + ", FRAMES 1 to " +
    std::to_string(InputScript::kMostGestureFrames) + ")";

// Reads one line's events, or returns what is wrong with it.
class LineReader {
public:
    LineReader(std::vector<std::string_view> words, std::vector<ScriptedEvent>& out)
        : words_(std::move(words)), out_(out) {}

    // Returns an empty string on success, otherwise the problem. The first word is read unchecked,
    // so the line must hold at least one; Parse skips empty lines for this reason.
    std::string Read() {
        // Frames start at 1 because ScriptedBackend counts up before its first lookup, so an event
        // at frame 0 would not be reached.
        if (!ReadNumber(words_[0], frame_, std::uint64_t{1}, InputScript::kMostFrames))
            return "the frame must be a whole number from 1 to " +
                   std::to_string(InputScript::kMostFrames);
        if (words_.size() < 2) return "an event is missing after the frame";
        const std::string_view verb = words_[1];
        if (verb == "tap") return Tap();
        if (verb == "down") return Touch(Kind::Down);
        if (verb == "move") return Touch(Kind::Move);
        if (verb == "up") return Touch(Kind::Up);
        if (verb == "drag") return Drag();
        if (verb == "pinch") return Pinch();
        if (verb == "mouse") return Mouse();
        if (verb == "key") return Key();
        if (verb == "focus") return Focus();
        if (verb == "quit") return Simple(ScriptedEvent::Kind::Quit);
        if (verb == "screenshot") return Simple(ScriptedEvent::Kind::Screenshot);
        return "unknown event \"" + std::string(verb) + "\"";
    }

private:
    // Counts only what follows the frame and the verb. Callers test it first in their conditions:
    // the readers below index words_ directly, and the short circuit keeps them from reading past
    // its end.
    bool Count(std::size_t arguments) const { return words_.size() == arguments + 2; }
    // A coordinate or distance in pixels, within reach of any window.
    bool Float(std::size_t i, float& out) const {
        constexpr float kFar = InputScript::kMostPixels;
        return ReadNumber(words_[i + 2], out, -kFar, kFar);
    }
    bool Finger(std::size_t i, int& out) const {
        return ReadNumber(words_[i + 2], out, 0, InputScript::kMostFingers - 1);
    }
    bool Frames(std::size_t i, int& out) const {
        return ReadNumber(words_[i + 2], out, 1, InputScript::kMostGestureFrames);
    }

    // The position is stored as written, from the top-left; AddEventsOf turns it over when the
    // frame is played.
    void Pointer(std::uint64_t frame, Kind kind, int finger, Vec2 at) {
        ScriptedEvent e;
        e.frame = frame;
        e.pointer = {kind, finger, at};
        out_.push_back(e);
    }

    std::string Tap() {
        Vec2 p;
        if (!Count(2) || !Float(0, p.x) || !Float(1, p.y)) return "tap takes X Y" + kRanges;
        // Down and up in one frame: the touch shows as began, then ended on the next frame.
        Pointer(frame_, Kind::Down, 0, p);
        Pointer(frame_, Kind::Up, 0, p);
        return {};
    }

    std::string Touch(Kind kind) {
        int id = 0;
        Vec2 p;
        if (!Count(3) || !Finger(0, id) || !Float(1, p.x) || !Float(2, p.y))
            return std::string(words_[1]) + " takes ID X Y" + kRanges;
        Pointer(frame_, kind, id, p);
        return {};
    }

    // Moves evenly over `frames` frames, then lifts a frame later so the last movement is
    // read as a move rather than hidden in the release.
    void Stroke(int finger, Vec2 from, Vec2 to, int frames) {
        Pointer(frame_, Kind::Down, finger, from);
        // Counting from 1 makes the last move land on the goal. A drag at frame 10 from x 0 to x
        // 100 over 4 frames goes down at 10, moves to 25, 50, 75 and 100 in frames 11 to 14, and
        // lifts at 15.
        for (int k = 1; k <= frames; ++k)
            Pointer(frame_ + static_cast<std::uint64_t>(k), Kind::Move, finger,
                    Vec2::Lerp(from, to, static_cast<float>(k) / static_cast<float>(frames)));
        Pointer(frame_ + static_cast<std::uint64_t>(frames) + 1, Kind::Up, finger, to);
    }

    std::string Drag() {
        Vec2 a, b;
        int frames = 0;
        if (!Count(5) || !Float(0, a.x) || !Float(1, a.y) || !Float(2, b.x) || !Float(3, b.y) ||
            !Frames(4, frames))
            return "drag takes X1 Y1 X2 Y2 FRAMES" + kRanges;
        Stroke(0, a, b, frames);
        return {};
    }

    // Half the distance lies on each side of the centre: with CX 200, FROM 100 and TO 40, finger 0
    // goes from x 150 to 180 and finger 1 from 250 to 220. A negative distance would swap the
    // fingers' sides, so it is refused.
    std::string Pinch() {
        Vec2 c;
        float from = 0, to = 0;
        int frames = 0;
        if (!Count(5) || !Float(0, c.x) || !Float(1, c.y) || !Float(2, from) || !Float(3, to) ||
            !Frames(4, frames) || from < 0 || to < 0)
            return "pinch takes CX CY FROM TO FRAMES (distances from 0)" + kRanges;
        // Both fingers' events of a frame stay together: finger 0's stroke, then finger 1's,
        // sorted into frame order afterwards (a stable sort keeps finger 0 first).
        Stroke(0, c - Vec2{from / 2, 0}, c - Vec2{to / 2, 0}, frames);
        Stroke(1, c + Vec2{from / 2, 0}, c + Vec2{to / 2, 0}, frames);
        return {};
    }

    std::string Mouse() {
        using MouseKind = MouseEvent::Kind;
        const std::string problem = "mouse takes down X Y [right], move X Y or up X Y" + kRanges;
        // The verb may stand alone on its line, so the third word is looked at only if it exists.
        const std::string_view action = words_.size() > 2 ? words_[2] : std::string_view();
        MouseEvent m;
        if (action == "down")
            m.kind = MouseKind::Press;
        else if (action == "move")
            m.kind = MouseKind::Move;
        else if (action == "up")
            m.kind = MouseKind::Release;
        else
            return problem;
        // The extra word is accepted only as "right" after a press. In any other case the count
        // below asks for three arguments, so "up 5 6 right" or a misspelt button is refused.
        m.rightButton = m.kind == MouseKind::Press && words_.size() == 6 && words_[5] == "right";
        if (!Count(m.rightButton ? 4 : 3) || !Float(1, m.position.x) || !Float(2, m.position.y))
            return problem;
        ScriptedEvent e;
        e.frame = frame_;
        e.kind = ScriptedEvent::Kind::Mouse;
        e.mouse = m;
        out_.push_back(e);
        return {};
    }

    std::string Key() {
        if (!Count(1) || words_[2] != "back") return "key takes \"back\"";
        ScriptedEvent e;
        e.frame = frame_;
        e.kind = ScriptedEvent::Kind::BackKey;
        out_.push_back(e);
        return {};
    }

    std::string Focus() {
        if (!Count(1) || (words_[2] != "lost" && words_[2] != "gained"))
            return "focus takes \"lost\" or \"gained\"";
        ScriptedEvent e;
        e.frame = frame_;
        e.kind = ScriptedEvent::Kind::Focus;
        // The check above leaves just two possible words, so one comparison settles it.
        e.focus = words_[2] == "gained";
        out_.push_back(e);
        return {};
    }

    // An event of a verb alone: quit, screenshot.
    std::string Simple(ScriptedEvent::Kind kind) {
        if (!Count(0)) return std::string(words_[1]) + " takes nothing";
        ScriptedEvent e;
        e.frame = frame_;
        e.kind = kind;
        out_.push_back(e);
        return {};
    }

    std::vector<std::string_view> words_;
    std::vector<ScriptedEvent>& out_;
    std::uint64_t frame_ = 0;
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    int lineNumber = 0;
    std::size_t at = 0;
    // An empty text, or the end of a text after its last newline, passes through once as an empty
    // line; the position then lies beyond the size and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Moved on before the blank-line check, since its continue would otherwise read the same
        // line forever.
        at = end + 1;
        ++lineNumber;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        std::string problem = LineReader(std::move(words), script.events_).Read();
        // Tested after each line, so the list can pass the limit by one line's events at most: a
        // pinch of 3600 frames adds 2 × 3602 = 7204 before the script is refused.
        if (problem.empty() && script.events_.size() > kMostEvents)
            problem = "the script holds more than " + std::to_string(kMostEvents) +
                      " events once its gestures are spelled out";
        if (!problem.empty()) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
    }
    // Lines may come in any order, and gestures overlap later lines. Stability keeps events of one
    // frame in the order written, so a tap's down stays ahead of its up.
    std::stable_sort(
        script.events_.begin(), script.events_.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::string* error) {
    const std::optional<std::string> text = files::ReadText(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    // Parse reports into a local string so the file's name can be put in front; the caller's
    // string is left alone on success.
    std::string problem;
    std::optional<InputScript> script = Parse(*text, &problem);
    if (!script && error) *error = file.string() + ": " + problem;
    return script;
}

// The span points into events_, so it must not outlive the script. With events at frames 1, 3, 3
// and 7, frame 3 gives the middle two, while frame 4 finds the same place for both ends and gives
// an empty span.
std::span<const ScriptedEvent> InputScript::EventsOf(std::uint64_t frame) const {
    const auto first =
        std::lower_bound(events_.begin(), events_.end(), frame,
                         [](const ScriptedEvent& e, std::uint64_t f) { return e.frame < f; });
    const auto last =
        std::upper_bound(first, events_.end(), frame,
                         [](std::uint64_t f, const ScriptedEvent& e) { return f < e.frame; });
    return {first, last};
}

void InputScript::AddEventsOf(std::uint64_t frame, int screenHeight, FrameEvents& out) const {
    for (const ScriptedEvent& e : EventsOf(frame)) {
        switch (e.kind) {
            case ScriptedEvent::Kind::Pointer: {
                PointerEvent p = e.pointer;
                // Turned over on a copy, so the stored event stays as written and can be played at
                // another height: y 100 from the top becomes 860 on a screen 960 high.
                p.position.y = static_cast<float>(screenHeight) - p.position.y;
                out.pointers.push_back(p);
                break;
            }
            case ScriptedEvent::Kind::BackKey:
                out.backKey = true;
                break;
            case ScriptedEvent::Kind::Focus:
                // Of several focus lines in one frame, the last one written wins; repeated back
                // keys in a frame merge into one flag.
                out.focus = e.focus;
                break;
            case ScriptedEvent::Kind::Quit:
                out.quit = true;
                break;
            case ScriptedEvent::Kind::Mouse:       // the backend's, before it polls
            case ScriptedEvent::Kind::Screenshot:  // the runner's, after the frame
                break;
        }
    }
}

// Positions stay measured from the top-left, as MouseEvent expects, unlike the pointers of
// AddEventsOf.
std::vector<MouseEvent> InputScript::MouseEventsOf(std::uint64_t frame) const {
    std::vector<MouseEvent> mouse;
    for (const ScriptedEvent& e : EventsOf(frame))
        if (e.kind == ScriptedEvent::Kind::Mouse) mouse.push_back(e.mouse);
    return mouse;
}

bool InputScript::ScreenshotAt(std::uint64_t frame) const {
    const auto events = EventsOf(frame);
    return std::any_of(events.begin(), events.end(), [](const ScriptedEvent& e) {
        return e.kind == ScriptedEvent::Kind::Screenshot;
    });
}

bool InputScript::Holds(ScriptedEvent::Kind kind) const {
    return std::any_of(events_.begin(), events_.end(),
                       [kind](const ScriptedEvent& e) { return e.kind == kind; });
}

// Must run once a frame, as it is what advances the script. Counting first makes the first call
// play frame 1 and leaves frame_ on the current frame for ScreenshotDue to ask about afterwards.
void ScriptedBackend::Poll(FrameEvents& events) {
    ++frame_;
    // Sent before the inner poll, which is where a backend reads them; sent later, they would wait
    // for the next frame. The result of SendMouse is not used, so a backend without a mouse simply
    // drops them.
    for (const MouseEvent& m : script_.MouseEventsOf(frame_)) inner_.SendMouse(m);
    inner_.Poll(events);
    // Added last, so a scripted focus change replaces one the inner backend reported in the same
    // frame. The height is asked for anew each frame rather than kept.
    script_.AddEventsOf(frame_, inner_.ScreenSize().y, events);
}

}  // namespace engine
