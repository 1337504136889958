/*
 * Drives frame routines, with one shared RoutineState for each started root. Start runs a routine
 * to its first wait, each wait records in the state what it waits for and which coroutine to
 * resume, and ResumeDue, called after SetClock, resumes those that are due. Nested routines share
 * the root's state and pass control straight to one another, moving leaf as they go.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {
// Empties any earlier condition, so WaitUntil has to store its own after this call. The frame
// number lets ResumeDue skip a routine that has already run in this frame: one suspended in frame
// 7 resumes in frame 8 at the earliest.
void Suspend(Routine::CoHandle h, RoutineState::Wait wait, double wakeAt = 0) {
    RoutineState& s = *h.promise().state;
    s.leaf = h;
    s.wait = wait;
    s.wakeAt = wakeAt;
    s.condition = nullptr;
    s.suspendedInFrame = s.scheduler->frame();
}
}  // namespace

// Returning the parent's handle resumes it directly, in place of the nested routine. A root has no
// parent, so control goes back to Run, which finds it done and frees it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoHandle done) noexcept {
    if (CoHandle parent = done.promise().parent) {
        done.promise().state->leaf = parent;
        return parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    log::Error("a frame routine threw an exception");
    std::terminate();
}

// The inner routine was created suspended; returning its handle starts it now. It takes over the
// outer one's state, so its waits are recorded where the scheduler looks.
std::coroutine_handle<> Routine::await_suspend(CoHandle outer) noexcept {
    handle_.promise().parent = outer;
    handle_.promise().state = outer.promise().state;
    outer.promise().state->leaf = handle_;
    return handle_;
}

void WaitFrame::await_suspend(Routine::CoHandle h) const noexcept {
    Suspend(h, RoutineState::Wait::Frame);
}

void WaitSeconds::await_suspend(Routine::CoHandle h) const noexcept {
    Suspend(h, RoutineState::Wait::Seconds, h.promise().state->scheduler->time() + seconds);
}

void WaitRealSeconds::await_suspend(Routine::CoHandle h) const noexcept {
    Suspend(h, RoutineState::Wait::RealSeconds, h.promise().state->scheduler->realTime() + seconds);
}

void WaitUntil::await_suspend(Routine::CoHandle h) noexcept {
    Suspend(h, RoutineState::Wait::Until);
    h.promise().state->condition = std::move(condition);
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) s->scheduler->Stop(*s);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) Finish(*e);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    // From here the state owns the coroutine frame, and Finish destroys it. An empty routine
    // yields a handle that reads as not running.
    Routine::CoHandle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->owner = owner;
    state->root = state->leaf = h;
    h.promise().state = state.get();
    // Listed before it first runs, so StopAllOf finds it even when called from its opening
    // stretch.
    entries_.push_back(state);
    Run(*state);  // a routine runs at once until its first wait
    return RoutineHandle(state);
}

void RoutineScheduler::Run(RoutineState& s) {
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.root.done() || s.stopRequested) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.finished) return;
    // Set before the frame is destroyed: destructors of the routine's locals may call Stop again,
    // and that call must return at once.
    s.finished = true;
    if (s.root) s.root.destroy();
    s.root = s.leaf = {};
    s.condition = nullptr;
}

void RoutineScheduler::Stop(RoutineState& s) {
    s.stopRequested = true;
    if (!s.running) Finish(s);  // a routine stopping itself is freed once it suspends
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->finished) Stop(*e);
}

void RoutineScheduler::SetClock(double time, double realTime, std::uint64_t frame) {
    time_ = time;
    realTime_ = realTime;
    frame_ = frame;
}

void RoutineScheduler::ResumeDue() {
    const double time = time_, realTime = realTime_;
    const std::uint64_t frame = frame_;
    constexpr double kEpsilon = 1e-6;  // summed fixed steps are not exact in binary
    // Routines started during this pass are appended past count, so the loop does not reach them.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a routine that starts another can make entries_ reallocate while this
        // one runs.
        std::shared_ptr<RoutineState> e = entries_[i];
        if (e->finished || e->running || e->suspendedInFrame >= frame) continue;
        bool due = false;
        switch (e->wait) {
            case RoutineState::Wait::Frame:
                due = true;
                break;
            case RoutineState::Wait::Seconds:
                // Ten steps of 0.1 add up to slightly less than 1.0; without the margin a
                // one-second wait would end a frame late.
                due = time + kEpsilon >= e->wakeAt;
                break;
            case RoutineState::Wait::RealSeconds:
                due = realTime + kEpsilon >= e->wakeAt;
                break;
            case RoutineState::Wait::Until:
                due = !e->condition || e->condition();
                break;
        }
        if (due && !e->finished) Run(*e);
    }
    // Finished entries are removed only after the loop, which keeps its indexes valid.
    std::erase_if(entries_, [](const auto& e) { return e->finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return !e->finished; });
}

}  // namespace engine
