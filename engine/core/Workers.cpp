/*
 * Implements a one-shot signal and a pool whose threads start as work arrives. Add queues a job
 * and wakes a worker, Serve takes jobs in turn on each thread, and the destructor sets stopping
 * and joins the threads once the queue is drained. The queue's mutex guards its changing state but
 * is released while a job runs, so work may queue more work.
 */
#include "engine/core/Workers.h"

namespace engine {

void Signal::Raise() {
    std::vector<std::function<void()>> next;
    {
        std::lock_guard lock(mutex_);
        if (raised_.load(std::memory_order_relaxed)) return;
        // Then checks raised_ under the same mutex, so a callback is either swapped out here or
        // run by Then itself, never lost or run twice. The callbacks run after the lock is
        // released.
        next.swap(next_);
        raised_.store(true, std::memory_order_release);
    }
    raised_.notify_all();
    for (auto& run : next) run();
}

void Signal::Then(std::function<void()> next) const {
    {
        std::lock_guard lock(mutex_);
        if (!raised_.load(std::memory_order_relaxed)) {
            next_.push_back(std::move(next));
            return;
        }
    }
    next();
}

Workers& Workers::Shared() {
    // hardware_concurrency may return 0; the signed cast makes that -1, which clamps to 1. Eight
    // cores give 3.
    static Workers pool(static_cast<std::size_t>(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3)));
    return pool;
}

Workers::Workers(std::size_t maxThreads)
    : queue_(std::make_shared<Queue>(std::max<std::size_t>(maxThreads, 1))) {}

Workers::~Workers() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
        // Joined outside the lock, since each worker needs the mutex to leave Serve.
        threads.swap(queue_->threads);
    }
    queue_->wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void Workers::WaitUntilIdle() {
    std::unique_lock lock(queue_->mutex);
    queue_->idleWake.wait(lock, [this] { return queue_->jobs.empty() && queue_->running == 0; });
}

void Workers::Queue::Add(std::shared_ptr<JobState> job, Turn turn) {
    {
        std::lock_guard lock(mutex);
        if (turn == Turn::Next)
            jobs.push_front(std::move(job));
        else
            jobs.push_back(std::move(job));
        if (idle == 0 && threads.size() < maxThreads && !stopping)
            threads.emplace_back([this] { Serve(); });
    }
    wake.notify_one();
}

// Until the pool goes, with the work queued before it went done.
void Workers::Queue::Serve() {
    std::unique_lock lock(mutex);
    while (true) {
        ++idle;
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        --idle;
        // Waking to an empty queue means stopping is set; while jobs remain, they are still run.
        if (jobs.empty()) return;
        std::shared_ptr<JobState> job = std::move(jobs.front());
        jobs.pop_front();
        ++running;
        lock.unlock();
        job->RunIfUnclaimed();  // nothing when a reader waiting for it ran it already
        job.reset();            // the last hold on a result nobody wants goes here
        lock.lock();
        if (--running == 0 && jobs.empty()) idleWake.notify_all();
    }
}

}  // namespace engine
