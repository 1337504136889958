#pragma once
// Work off the main thread: a few worker threads, kept for the run, that take the blocking
// pieces of work (decoding a picture, reading or writing a file) and hand each result back
// to the main thread, where a frame routine awaits it.
//
//   Routine ReadThumbnail(std::filesystem::path path) {
//       Job<std::optional<Bytes>> read =
//           Workers::Shared().Run([path] { return files::ReadBytes(path); });
//       std::optional<Bytes> bytes = co_await read;  // main thread, in a later frame
//   }
//
//   // Work that needs a web answer starts the moment it is in, with no worker waiting
//   // for it and no frame between: queued behind the request's arrival.
//   Job<bool> store = Workers::Shared().RunAfter(request->arrival(), [request] {...});
//
//   // Code that cannot go on without the result (a texture read before its decode ended):
//   PixelMemory pixels = decoding.Get();  // blocks; runs the work here if no worker has
//
// Rules:
//   - Work takes what it needs by value (paths, bytes, shared pointers to what nobody
//     changes meanwhile), never a component, a scene object or anything else of the main
//     thread's: it may run on after its requester is gone. It asks nothing of the engine
//     (Engine::Current, the data folder's paths: take them on the main thread first) and
//     may write to the log.
//   - Work never waits for anything but the processor and the disk: not the network, not
//     the main thread, not another job. A waiting worker holds back every job queued
//     behind it, and the main thread may be blocked on one of those (Get). Work on a web
//     answer is queued behind its arrival (RunAfter) instead of waiting for it.
//   - A Job belongs to the thread that asked for it: one handle, moved, never shared; its
//     result is taken once. Get may run the work on the calling thread (when no worker has
//     started it), so only a thread that could run the work itself calls it; a routine
//     awaits instead. What the work threw is thrown where its result is taken.
//
// Lifetimes:
//   - A pool owns its threads: they start as work comes (never more than it was made
//     with), stay for its life, and its destructor lets them finish all the work queued by
//     then and joins them. The engine's pool (Shared) lasts until the process ends; an
//     engine, as it ends, waits for the work on it (WaitUntilIdle), so nothing its game
//     queued (a file being written into the data folder) outlives the engine.
//   - A job's state (its work, its result) is shared by its handle, the queue and the
//     worker running it, so work outlives its requester safely: a dropped Job, or a routine
//     stopped while it awaits one (its object destroyed, the scene left), leaves the work to
//     run to its end and its result to be freed then. Nothing is cancelled.
//   - A routine awaiting a job resumes on the main thread, in the first frame whose
//     routines run after the work ended (RoutineScheduler::ResumeDue), never on a worker;
//     a job done by the time it is awaited goes on at once.
//   - Work queued behind a Signal runs once it is raised (queued by the raising thread);
//     behind one never raised, or raised once its pool is gone, it never runs.
#include <algorithm>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Raised once, by any thread; any thread may wait for it, and work may be queued behind it
// (Workers::RunAfter). A web request's arrival is one.
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Once; later calls do nothing. Queues the work waiting behind it, on this thread.
    void Raise();
    bool IsRaised() const { return raised_.load(std::memory_order_acquire); }
    void Wait() const { raised_.wait(false, std::memory_order_acquire); }

private:
    friend class Workers;
    // Runs `next` on the raising thread, or at once here when raised already.
    void Then(std::function<void()> next) const;

    std::atomic<bool> raised_{false};
    mutable std::mutex mutex_;
    mutable std::vector<std::function<void()>> next_;
};

// What a job's handle, the queue and the worker share.
class JobState {
public:
    virtual ~JobState() = default;

    bool IsDone() const { return stage_.load(std::memory_order_acquire) == kDone; }
    void Queued() { stage_.store(kQueued, std::memory_order_release); }
    // Runs the work unless a worker or a waiting reader has taken it already.
    void RunIfUnclaimed() {
        int queued = kQueued;
        if (!stage_.compare_exchange_strong(queued, kRunning, std::memory_order_acq_rel)) return;
        Execute();
        stage_.store(kDone, std::memory_order_release);
        stage_.notify_all();
    }
    // Runs the work here if nobody has yet, else waits for it to end.
    void Finish() {
        RunIfUnclaimed();
        for (int stage = stage_.load(std::memory_order_acquire); stage != kDone;
             stage = stage_.load(std::memory_order_acquire))
            stage_.wait(stage, std::memory_order_acquire);
    }

protected:
    virtual void Execute() = 0;

private:
    static constexpr int kParked = 0, kQueued = 1, kRunning = 2, kDone = 3;
    std::atomic<int> stage_{kParked};
};

// The result of work on a worker: awaited by a routine (co_await), polled (IsDone), or
// waited for (Get). Empty once its result is taken, and when made empty.
template <class T>
class [[nodiscard]] Job {
public:
    Job() = default;
    Job(Job&&) noexcept = default;
    Job& operator=(Job&&) noexcept = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    explicit operator bool() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->IsDone(); }

    // Blocks until the work ended (running it here if no worker has started it) and gives
    // its result; what the work threw is thrown here.
    T Get() {
        assert(state_ && "the result of an empty job");
        state_->Finish();
        return Take();
    }

    // In a routine: resumes on the main thread once the work ended.
    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Routine::CoHandle routine) {
        assert(state_ && "awaiting an empty job");
        // The condition holds the state, never this handle: a routine stopped meanwhile
        // frees its frame, the handle with it, and the worker still writes to the state.
        WaitUntil done{[state = state_] { return state->IsDone(); }};
        done.await_suspend(routine);
    }
    T await_resume() { return Take(); }

private:
    friend class Workers;
    struct State : JobState {
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::exception_ptr error;
    };
    template <class Work>
    struct StateOf final : State {
        explicit StateOf(Work w) : work(std::move(w)) {}
        void Execute() override {
            try {
                if constexpr (std::is_void_v<T>) {
                    (*work)();
                    this->value = true;
                } else {
                    this->value.emplace((*work)());
                }
            } catch (...) {
                this->error = std::current_exception();
            }
            work.reset();  // what it holds goes now, on the thread that ran it
        }
        std::optional<Work> work;
    };
    explicit Job(std::shared_ptr<State> state) : state_(std::move(state)) {}

    T Take() {
        const std::shared_ptr<State> state = std::move(state_);
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }

    std::shared_ptr<State> state_;
};

class Workers {
public:
    // Where a job goes in the queue: behind the others, or first (for work a thread is
    // about to wait for).
    enum class Turn { InOrder, Next };

    // The engine's pool: as many threads as the cores but the main thread's, from one to
    // three. A few threads kept for the run rather than one for each piece of work: a
    // screen's thirty sprites would be thirty threads, each leaving its stack resident in the
    // C library's cache of stacks, holding all their full-size pixels at once; and starting a
    // thread beside a decode took as long as decoding a level's overlay.
    static Workers& Shared();

    explicit Workers(std::size_t maxThreads);
    // Lets the workers finish the work queued by now, and joins them.
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Any thread: queues `work` (a function of no arguments) for the next free worker.
    template <class Work>
    Job<std::invoke_result_t<Work&>> Run(Work work, Turn turn = Turn::InOrder) {
        auto made = Make(std::move(work));
        made.second->Queued();
        queue_->Add(std::move(made.second), turn);
        return std::move(made.first);
    }

    // Any thread: queues `work` once `signal` is raised (at once when it is already). The
    // signal must outlive the call only.
    template <class Work>
    Job<std::invoke_result_t<Work&>> RunAfter(const Signal& signal, Work work) {
        auto made = Make(std::move(work));
        signal.Then([queue = std::weak_ptr<Queue>(queue_), state = std::move(made.second)] {
            if (const std::shared_ptr<Queue> alive = queue.lock()) {
                state->Queued();
                alive->Add(state, Turn::InOrder);
            }
        });
        return std::move(made.first);
    }

    // Blocks until no work is queued or running (work behind a signal not raised yet does
    // not count). Not from work: it would wait for itself. The engine waits so as it ends,
    // once its web client has closed: nothing its game left on the workers (a file being
    // written into the data folder) outlives it.
    void WaitUntilIdle();

private:
    // Shared with the signals that work waits behind, which may be raised once the pool is
    // gone; its threads never outlive it.
    struct Queue {
        explicit Queue(std::size_t most) : maxThreads(most) {}
        void Add(std::shared_ptr<JobState> job, Turn turn);
        void Serve();  // a worker's life

        const std::size_t maxThreads;
        std::mutex mutex;
        std::condition_variable wake, idleWake;
        std::deque<std::shared_ptr<JobState>> jobs;
        std::size_t running = 0;  // jobs taken from the queue, not ended yet
        std::vector<std::thread> threads;
        std::size_t idle = 0;  // threads waiting for work
        bool stopping = false;
    };

    template <class Work>
    static auto Make(Work work) {
        using T = std::invoke_result_t<Work&>;
        using State = typename Job<T>::State;
        using StateOf = typename Job<T>::template StateOf<Work>;
        std::shared_ptr<State> state = std::make_shared<StateOf>(std::move(work));
        return std::pair<Job<T>, std::shared_ptr<State>>(Job<T>(state), state);
    }

    std::shared_ptr<Queue> queue_;
};

}  // namespace engine
