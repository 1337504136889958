#pragma once
// The real window: a resizable portrait window drawn by a hardware renderer when there is
// one (software otherwise, with SDL's render batching on), real touches with several
// fingers, the mouse as a finger (see DesktopPointer), Escape and the Android back key as
// the back key, focus from the window and the app's lifecycle. A frame that shows nothing
// new is neither drawn nor presented (the window is drawn again whenever the system may
// have lost its pixels: resized, exposed, brought back); frames keep their pace anyway.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backend/Backend.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/sdl/DesktopPointer.h"
#include "engine/backend/sdl/SceneRenderer.h"

namespace engine::sdl {

struct WindowOptions {
    Vec2i size{540, 960};
    bool fixedStep = false;  // every frame lasts 1/60 s, however long it took
    std::string title = "Second Look";
};

class SdlBackend : public Backend {
public:
    // Nothing, and the reason in `error`, when no window can be opened.
    static std::unique_ptr<SdlBackend> Open(const WindowOptions& options, std::string* error);
    ~SdlBackend() override;

    Vec2i ScreenSize() const override { return size_; }
    SafeInsets SafeArea() const override { return safeArea_; }
    // A desktop window has none; set to stand in for a phone's notch and gesture bar.
    void SetSafeArea(SafeInsets insets) { safeArea_ = insets; }
    double NextFrameDelta() override { return pacer_.NextFrameDelta(); }
    double RealTime() const override { return pacer_.RealTime(); }
    void Poll(FrameEvents& events) override;
    bool Present(World& world) override;
    // Into SDL's own queue, so that it takes the real mouse's way to the fingers.
    bool SendMouse(const MouseEvent& event) override;

    // Draws the engine's current frame again and writes it as PNG.
    bool SaveScreenshot(const World& world, const std::filesystem::path& file);
    std::string rendererName() const;
    SceneRenderer& scene() { return *scene_; }
    SDL_Window* window() const { return window_; }

private:
    explicit SdlBackend(const WindowOptions& options)
        : options_(options), pacer_(FramePacer::SystemClock(), options.fixedStep) {}
    void HandleEvent(const SDL_Event& e, FrameEvents& events);
    Vec2 WindowToScreen(int x, int y) const;
    int FingerIdFor(SDL_FingerID finger, bool allocate);
    void UpdateSize();

    WindowOptions options_;
    SafeInsets safeArea_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    bool vsync_ = false;
    Vec2i size_;
    Vec2i windowSize_;
    DesktopPointer mouse_;
    std::unordered_map<SDL_FingerID, int> fingers_;  // SDL's finger ids to small ones
    FramePacer pacer_;
    bool redraw_ = true;  // the window's pixels may be gone: draw the next frame whatever it shows
};

}  // namespace engine::sdl
