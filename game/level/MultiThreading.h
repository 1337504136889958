#pragma once
// A job that runs one function on a thread of its own, for the one blocking piece of work
// the library does off the main thread: reading a thumbnail file. Nothing is locked: the
// worker writes only its own job's fields and then raises the done flag (release); the main
// thread reads those fields only after it has seen the flag (acquire), so they are
// complete by then.
//
//   ThumbnailThread job(id);   // made on the main thread
//   job.Start();
//   co_await job.WaitFor();    // a frame at a time until the worker is done
//   use(job._bytes);
//
// A job must outlive its thread: a class derived from ThreadedJob joins the thread in its
// own destructor (Join), before its fields are destroyed.
#include <atomic>
#include <thread>

#include "engine/core/Routine.h"

namespace game {

class MultiThreading {
public:
    class ThreadedJob {
    public:
        ThreadedJob() = default;
        ThreadedJob(const ThreadedJob&) = delete;
        ThreadedJob& operator=(const ThreadedJob&) = delete;
        virtual ~ThreadedJob() { Join(); }

        // Starts the worker thread, which runs ThreadFunction and then raises IsDone.
        virtual void Start();
        // Main thread: when the worker is done, runs OnFinished and answers true.
        virtual bool Update();
        // A frame routine that waits, a frame at a time, until Update answers true.
        engine::Routine WaitFor();

        bool IsDone() const { return m_IsDone.load(std::memory_order_acquire); }
        void IsDone(bool done) { m_IsDone.store(done, std::memory_order_release); }

    protected:
        // Worker thread: the work itself. Nothing in the base class.
        virtual void ThreadFunction() {}
        // Main thread, once the work is done. Nothing in the base class.
        virtual void OnFinished() {}
        // Waits for the worker to end; nothing when it never started or was joined.
        void Join();

    private:
        void Run();

        std::thread m_Thread;
        std::atomic<bool> m_IsDone{false};
    };
};

}  // namespace game
