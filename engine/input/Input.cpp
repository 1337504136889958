/*
 * Turns raw pointer events into per-frame touches and decides which of them the game may see. Each
 * frame InputState::BeginFrame queues the events, lets TouchTracker apply them, then filters the
 * result into the game's list. The Input facade and CoversGame share the state installed through
 * SetState; touch and back key reads need one installed.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <set>

#include "engine/core/World.h"
#include "engine/input/CoversGame.h"

namespace engine {

void TouchTracker::BeginFrame() {
    // Ended and canceled touches stay readable for one whole frame and go at the start of the
    // next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::set<int> changedPhase;  // fingers that began or ended this frame
    std::set<int> deferred;      // fingers whose later events wait for the next frame
    std::deque<PointerEvent> later;
    for (const PointerEvent& e : pending_) {
        // Looked up afresh for each event, since adding a touch can move the others in memory.
        auto touch = std::find_if(touches_.begin(), touches_.end(),
                                  [&](const Touch& t) { return t.fingerId == e.fingerId; });
        const bool exists = touch != touches_.end();
        // Once one event of a finger waits, its later ones wait too, which keeps their order.
        // Down, Up, Down in one frame shows as Began, then Ended, then Began over three frames.
        if (deferred.contains(e.fingerId) || (changedPhase.contains(e.fingerId) && exists)) {
            deferred.insert(e.fingerId);
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (exists) break;  // a second press of a finger already down: ignore
                touches_.push_back({e.fingerId, TouchPhase::Began, e.position, {}});
                changedPhase.insert(e.fingerId);
                break;
            case PointerEvent::Kind::Move:
                if (!exists) break;
                // Added up before the position is overwritten: moves from x 10 to 14 to 20 give 4
                // + 6 = 10.
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                if (touch->deltaPosition != Vec2{}) touch->phase = TouchPhase::Moved;
                break;
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel:
                if (!exists) break;
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                touch->phase =
                    e.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                changedPhase.insert(e.fingerId);
                break;
        }
    }
    // Deferred events stay ahead of those queued for the next frame.
    pending_ = std::move(later);
}

void InputState::BeginFrame(const std::vector<PointerEvent>& pointers, bool backKey) {
    backKeyDown_ = backKey;
    for (const PointerEvent& e : pointers) touches_.Queue(e);
    touches_.BeginFrame();
    SortGameTouches();
}

// A finger is hidden as long as its id stays in the touch list, even after the cover has gone.
// While a cover is up this takes in all touches, including fingers that were down before it
// appeared.
void InputState::SortGameTouches() {
    const std::vector<Touch>& all = touches_.touches();
    auto down = [&](int id) {
        return std::any_of(all.begin(), all.end(),
                           [id](const Touch& t) { return t.fingerId == id; });
    };
    // Runs after the tracker's update, so a hidden finger's Ended frame is still kept from the
    // game.
    std::erase_if(coveredFingers_, [&](int id) { return !down(id); });
    if (coverings_ > 0)
        for (const Touch& t : all)
            if (!std::count(coveredFingers_.begin(), coveredFingers_.end(), t.fingerId))
                coveredFingers_.push_back(t.fingerId);
    gameTouches_.clear();
    for (const Touch& t : all)
        if (!std::count(coveredFingers_.begin(), coveredFingers_.end(), t.fingerId))
            gameTouches_.push_back(t);
}

namespace {
InputState* g_state = nullptr;

InputState& State() {
    assert(g_state && "no engine is running");
    return *g_state;
}
}  // namespace

void Input::SetState(InputState* state) {
    g_state = state;
}

InputState* Input::state() {
    return g_state;
}

int Input::touchCount() {
    return static_cast<int>(State().gameTouches().size());
}

const Touch& Input::GetTouch(int index) {
    // A negative index turns into a huge one, so at() throws for it as for one past the end. The
    // reference lasts only until the next BeginFrame rebuilds the list.
    return State().gameTouches().at(static_cast<std::size_t>(index));
}

void CoversGame::Count(bool covering) {
    // Each screen counts once: deactivation followed by destruction calls Count(false) twice, and
    // the second call changes nothing.
    if (covering == counted_ || !g_state) return;
    counted_ = covering;
    g_state->SetCovering(covering);
}

bool Input::BackKeyDown() {
    const InputState& state = State();
    // Reads the covering count live, so a new cover blocks the back key at once, while the touch
    // list changes only at the next BeginFrame.
    return state.backKeyDown() && !state.covered();
}

Vec2i Input::screenSize() {
    return World::Current().screenSize();
}

}  // namespace engine
