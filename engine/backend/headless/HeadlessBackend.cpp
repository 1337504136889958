/*
 * Hands over queued events once, letting the hook add its own first.
 */
#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::Poll(FrameEvents& events) {
    if (hook_) hook_(*this);
    events = std::move(queued_);
    // Moving leaves the plain flags set, so they are cleared here.
    queued_ = {};
}

}  // namespace engine
