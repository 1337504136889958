#include "engine/input/Input.h"

#include <algorithm>
#include <set>

#include "engine/input/CoversGame.h"
#include "engine/runtime/Engine.h"

namespace engine {

void TouchTracker::BeginFrame() {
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
        auto touch = std::find_if(touches_.begin(), touches_.end(),
                                  [&](const Touch& t) { return t.fingerId == e.fingerId; });
        const bool exists = touch != touches_.end();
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
    pending_ = std::move(later);
}

int Input::touchCount() {
    return static_cast<int>(Engine::Current().gameTouches().size());
}

const Touch& Input::GetTouch(int index) {
    return Engine::Current().gameTouches().at(static_cast<std::size_t>(index));
}

void CoversGame::Count(bool covering) {
    if (covering == counted_ || !Engine::HasCurrent()) return;
    counted_ = covering;
    Engine::Current().SetCovering(covering);
}

bool Input::BackKeyDown() {
    const Engine& engine = Engine::Current();
    return engine.backKeyDown() && !engine.covered();
}

Vec2i Input::screenSize() {
    return Engine::Current().screenSize();
}

}  // namespace engine
