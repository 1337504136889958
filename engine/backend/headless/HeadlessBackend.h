#pragma once
// No window: every frame lasts exactly one step, events come from the test or the
// scripted input, and real time advances with the steps so runs are repeatable.
#include <functional>

#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2i screenSize = {540, 960}, double step = 1.0 / 60.0)
        : screen_(screenSize), step_(step) {}

    Vec2i ScreenSize() const override { return screen_; }
    SafeInsets SafeArea() const override { return insets_; }
    double NextFrameDelta() override {
        real_ += step_;
        return step_;
    }
    double RealTime() const override { return real_; }
    void Poll(FrameEvents& events) override;
    // Nothing to draw on: the frame only counts as presented.
    bool Present(World&) override {
        ++presented_;
        return false;
    }

    void SetScreenSize(Vec2i size) { screen_ = size; }
    void SetSafeArea(SafeInsets insets) { insets_ = insets; }
    // Events delivered at the start of the next frame. Pixel positions, bottom-left origin.
    void Inject(const PointerEvent& e) { queued_.pointers.push_back(e); }
    void PressBack() { queued_.backKey = true; }
    void SetFocus(bool hasFocus) { queued_.focus = hasFocus; }
    void RequestQuit() { queued_.quit = true; }
    // Real time that passes with no frame, as while the app waits in the background.
    void PassRealTime(double seconds) { real_ += seconds; }
    // Called at the start of every frame before events are taken: scripted input hooks in.
    void SetFrameHook(std::function<void(HeadlessBackend&)> hook) { hook_ = std::move(hook); }
    int presentedFrames() const { return presented_; }

private:
    Vec2i screen_;
    SafeInsets insets_;
    double step_;
    double real_ = 0;
    FrameEvents queued_;
    std::function<void(HeadlessBackend&)> hook_;
    int presented_ = 0;
};

}  // namespace engine
