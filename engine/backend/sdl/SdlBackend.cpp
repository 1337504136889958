/*
 * Opens an SDL window and renderer, turns SDL's event queue into the engine's frame events, and
 * hands the world to a SceneRenderer to be drawn. Poll drains the queue through HandleEvent, which
 * translates positions with the sizes that UpdateSize last stored. Events that may have cost the
 * window its pixels set redraw_, and the next Present consumes it, so a frame polls first and
 * presents after. SendMouse feeds the same queue, so its events take effect at a later Poll.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/io/Files.h"

namespace engine::sdl {

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<SdlBackend> {
        // SDL's error text is copied here, before the half-built backend is destroyed on return;
        // its destructor makes further SDL calls that could replace the text.
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // The phone's back key arrives as a key; touches must not turn into mouse clicks too.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no video");

    // From here on a failed return is cleaned up by the destructor, which accepts a missing
    // window, renderer or scene and balances the SDL_InitSubSystem above.
    std::unique_ptr<SdlBackend> b(new SdlBackend(options));
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, std::max(1, options.size.x),
                                  std::max(1, options.size.y), SDL_WINDOW_RESIZABLE);
    if (!b->window_) return fail("no window");
    b->renderer_ =
        SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) return fail("no renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    // Vsync is a request that may not be granted, and the software fallback does not ask for it,
    // so the flag is read back from the renderer actually created.
    b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    b->scene_ = std::make_unique<SceneRenderer>(b->renderer_);
    b->UpdateSize();
    return b;
}

SdlBackend::~SdlBackend() {
    // The scene goes first because its texture cache belongs to the renderer, and the renderer
    // goes before the window it draws into.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

void SdlBackend::UpdateSize() {
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    // The renderer's output can have more pixels than the window has units; when it cannot be
    // queried, the two are taken as equal.
    if (SDL_GetRendererOutputSize(renderer_, &size_.x, &size_.y) != 0) size_ = windowSize_;
}

Vec2 SdlBackend::WindowToScreen(int x, int y) const {
    // Window coordinates from the top-left to renderer pixels from the bottom-left.
    const float sx =
        windowSize_.x > 0 ? static_cast<float>(size_.x) / static_cast<float>(windowSize_.x) : 1;
    const float sy =
        windowSize_.y > 0 ? static_cast<float>(size_.y) / static_cast<float>(windowSize_.y) : 1;
    // With a 540x960 window and a 1080x1920 output, both scales are 2, so window point (100, 60)
    // becomes (200, 1920 - 120) = (200, 1800).
    return {static_cast<float>(x) * sx, static_cast<float>(size_.y) - static_cast<float>(y) * sy};
}

// Phones number fingers from 0 and reuse the numbers; SDL's ids are arbitrary.
int SdlBackend::FingerIdFor(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // Takes the lowest number not in use: with fingers 0 and 1 down, lifting 0 frees it, and the
    // next finger gets 0 while the other stays 1.
    int id = 0;
    auto taken = [&](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& kv) { return kv.second == candidate; });
    };
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlBackend::Poll(FrameEvents& events) {
    // Runs before the queue is drained, so whatever it adds to the pointers comes ahead of this
    // poll's own events.
    mouse_.TakeFrame(events.pointers);
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, events);
}

void SdlBackend::HandleEvent(const SDL_Event& e, FrameEvents& events) {
    using Kind = PointerEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateSize();
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    events.focus = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    events.focus = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            events.focus = false;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.focus = true;
            redraw_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // A device reset loses the textures themselves, so the cached ones must be dropped
            // before the next draw; a targets reset below loses only drawn contents, and a redraw
            // is enough.
            scene_->textures().Clear();
            redraw_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            redraw_ = true;
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped so that holding the key counts as one press of back.
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                events.backKey = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches are dropped here as well as by the hint
            // in Open; otherwise one touch would arrive as two pointers.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
                const bool pinch =
                    e.button.button == SDL_BUTTON_RIGHT || (SDL_GetModState() & KMOD_CTRL);
                mouse_.Press(WindowToScreen(e.button.x, e.button.y), pinch, events.pointers);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                mouse_.Drag(WindowToScreen(e.motion.x, e.motion.y), events.pointers);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
                mouse_.Release(WindowToScreen(e.button.x, e.button.y), events.pointers);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0, y = 0;
            // The wheel position is taken from SDL's current mouse state, in window coordinates
            // like the button events.
            SDL_GetMouseState(&x, &y);
            float notches = e.wheel.preciseY;
            // A flipped direction means the system has reversed the sign, so it is turned back and
            // the same wheel movement gives the same sign everywhere.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            mouse_.Wheel(WindowToScreen(x, y), notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = FingerIdFor(e.tfinger.fingerId, down);
            // A move or lift of a finger whose press was not seen has no number, and is ignored
            // rather than given one.
            if (id < 0) break;
            // SDL gives touches as fractions of the window from the top-left: (0.25, 0.1) on a
            // 540x960 output becomes (135, 864) from the bottom-left.
            const Vec2 at{e.tfinger.x * static_cast<float>(size_.x),
                          (1 - e.tfinger.y) * static_cast<float>(size_.y)};
            const Kind kind = down ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
            events.pointers.push_back({kind, id, at});
            // The number is released only after the Up event has been recorded with it.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

bool SdlBackend::Present(World& world) {
    // The flag is cleared as it is read, so one request forces one draw; later frames are again
    // drawn only when the scene differs.
    const bool drawn = scene_->Render(world, std::exchange(redraw_, false));
    if (drawn) SDL_RenderPresent(renderer_);
    // Only a presented frame can have waited for the display, so the pacer is told of vsync just
    // for those; a skipped frame returns at once.
    pacer_.FrameEnded(drawn && vsync_);
    return drawn;
}

bool SdlBackend::SendMouse(const MouseEvent& event) {
    const Uint8 button = event.rightButton ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    // Positions stay in window coordinates from the top-left, since HandleEvent converts them when
    // the event comes out of the queue.
    const int x = static_cast<int>(std::lround(event.position.x));
    const int y = static_cast<int>(std::lround(event.position.y));
    SDL_Event e{};
    if (event.kind == MouseEvent::Kind::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_);
        e.motion.x = x;
        e.motion.y = y;
    } else {
        const bool press = event.kind == MouseEvent::Kind::Press;
        e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = button;
        e.button.state = press ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // failure; only the first counts as sent.
    return SDL_PushEvent(&e) == 1;
}

bool SdlBackend::SaveScreenshot(const World& world, const std::filesystem::path& file) {
    // Draws even an unchanged scene and reads the pixels before any present, after which the
    // renderer's buffer need not hold them.
    scene_->Draw(world);
    const std::shared_ptr<Texture> picture = scene_->ReadPixels();
    return picture && files::WriteAtomically(file, picture->EncodePng());
}

}  // namespace engine::sdl
