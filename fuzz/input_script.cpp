// An input script (--input FILE): events in frame order, within their bounds.
#include <cmath>

#include "engine/backend/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::InputScript;
    std::string error;
    const auto script = InputScript::Parse(fuzz::Text(data, size), &error);
    if (!script) {
        // rfind with start 0 can match only at the very beginning, so this is a prefix test: a
        // rejected script must have filled `error` with a text that starts with "line ".
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }
    const auto& events = script->events();
    FUZZ_CHECK(events.size() <=
               InputScript::kMostEvents + 2 * (InputScript::kMostGestureFrames + 2));
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The i == 0 case comes first so that events[i - 1] is not read before the start of the
        // list. Events may share a frame; only a step back fails.
        FUZZ_CHECK(i == 0 || events[i - 1].frame <= events[i].frame);
        FUZZ_CHECK(events[i].frame >= 1 && events[i].frame <= InputScript::kMostFrames +
                                                                  InputScript::kMostGestureFrames +
                                                                  1);
        const engine::Vec2 p = events[i].pointer.position;
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        FUZZ_CHECK(events[i].pointer.fingerId >= 0 &&
                   events[i].pointer.fingerId < InputScript::kMostFingers);
    }
    return 0;
}
