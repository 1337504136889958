#pragma once
// Frame routines: C++20 coroutines resumed once per frame on the main thread.
//
//   Routine Flash() {
//       image.color.a = 1;
//       co_await WaitSeconds{0.5f};
//       co_await WaitUntil{[&] { return request->IsDone(); }};
//       co_await OtherRoutine();   // runs inline until it ends
//   }
//
// A routine is started by a component (Component::StartRoutine) and runs at once until its
// first wait. It stops when its component's object is destroyed or deactivated, or through
// its RoutineHandle; its frame is freed then.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;  // the scheduler entry driving this routine
        CoHandle parent;                // routine that awaits this one, if nested

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(CoHandle done) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine from another runs it inline; the outer one resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(CoHandle outer) noexcept;
    void await_resume() const noexcept {}

    CoHandle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(CoHandle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    CoHandle handle_;
};

// What a suspended routine waits for before the scheduler resumes it.
struct WaitFrame {  // the next frame
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {  // game time, as summed frame times
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {  // wall-clock time
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {  // tested once per frame; a web request or async load is awaited this way
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

// Names one started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
