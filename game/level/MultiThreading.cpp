#include "game/level/MultiThreading.h"

namespace game {

void MultiThreading::ThreadedJob::Start() {
    Join();  // a job started again waits for its previous run first
    IsDone(false);
    m_Thread = std::thread([this] { Run(); });
}

void MultiThreading::ThreadedJob::Run() {
    ThreadFunction();
    IsDone(true);
}

bool MultiThreading::ThreadedJob::Update() {
    if (!IsDone()) return false;
    OnFinished();
    return true;
}

engine::Routine MultiThreading::ThreadedJob::WaitFor() {
    while (!Update()) co_await engine::WaitFrame{};
}

void MultiThreading::ThreadedJob::Join() {
    if (m_Thread.joinable()) m_Thread.join();
}

}  // namespace game
