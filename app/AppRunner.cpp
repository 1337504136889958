#include "app/AppRunner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/backend/InputScript.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/FolderLock.h"
#include "engine/media/Audio.h"
#include "engine/media/SoundLog.h"
#include "engine/runtime/Engine.h"

#ifdef SECONDLOOK_HAS_WINDOW
#include "engine/backend/sdl/MixerAudioDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/EngineConfig.h"
#endif

namespace app {

namespace {

volatile std::sig_atomic_t g_quitSignalled = 0;

extern "C" void OnQuitSignal(int) {
    g_quitSignalled = 1;
}

// Being told to end (SIGTERM, Ctrl-C, the terminal gone) ends the run as closing the window
// does, after the frame in progress, so the game saves. A second signal ends the process at
// once. Installed before the window opens, so SDL keeps its hands off these signals.
void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool SaveScreenshot(engine::Engine& engine, [[maybe_unused]] void* window,
                    const std::filesystem::path& file) {
#ifdef SECONDLOOK_HAS_WINDOW
    if (window) return static_cast<engine::sdl::SdlBackend*>(window)->SaveScreenshot(engine, file);
    // Headless: the same drawing, by the software renderer into memory. Twice, as a screen
    // that stays put is drawn: a picture shown smaller gets its shrunk copy from the second
    // frame at that size on.
    engine::sdl::OffscreenTarget target(engine.screenSize());
    if (!target.ok()) return false;
    target.scene().Draw(engine);
    target.scene().Draw(engine);
    const auto picture = target.scene().ReadPixels();
    return picture && engine::files::WriteAtomically(file, picture->EncodePng());
#else
    (void)engine;
    (void)file;
    engine::log::Error("secondlook: this build has no renderer for screenshots");
    return false;
#endif
}

// The C library's allocator, left to itself, gives each thread that allocates an arena of
// its own (the renderer's threads, the sprites' decoders), whose freed memory only that
// arena reuses, and keeps large blocks once freed, raising the size it maps them at. The
// pictures of a screen, decoded on workers and let go once uploaded, then stay resident
// as free memory. Two arenas, and blocks of 256 KB and more (a thumbnail's pixels and
// up) always mapped on their own and given back when freed, keep the process near what it
// uses: some 5 MB less at the library's peak. Smaller blocks mapped each time would cost
// the start-up its page faults.
void KeepTheHeapNearItsUse() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// Beside `last` and named after it, with the frame: shot.png, frame 40: shot-40.png.
std::filesystem::path NumberedScreenshot(const std::filesystem::path& last, std::uint64_t frame) {
    std::filesystem::path file = last;
    file.replace_filename(last.stem().string() + "-" + std::to_string(frame) +
                          last.extension().string());
    return file;
}

}  // namespace

int RunApp(const AppOptions& options, const AppSetup& setup) {
    KeepTheHeapNearItsUse();
    std::optional<engine::InputScript> script;
    if (!options.inputScript.empty()) {
        std::string error;
        script = engine::InputScript::Load(options.inputScript, &error);
        if (!script) {
            engine::log::Error("secondlook: %s", error.c_str());
            return 2;
        }
        if (script->Holds(engine::ScriptedEvent::Kind::Screenshot) && options.screenshot.empty()) {
            engine::log::Error(
                "secondlook: the script's screenshot lines need --screenshot FILE.png");
            return 2;
        }
    }

    // Before the window opens and before anything of the folder is read.
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::DataFolder::DefaultPath(setup.name) : options.dataDir;
    const engine::FolderLock lock(dataDir);
    if (lock.state() == engine::FolderLock::State::HeldByAnother) {
        engine::log::Error(
            "secondlook: another copy of the game is running on %s; it keeps that "
            "progress, so this one ends without touching it",
            dataDir.c_str());
        return kAnotherCopyRuns;
    }

    CatchQuitSignals();
    const engine::Vec2i size{options.width, options.height};
    const engine::SafeInsets insets{options.safeTop, options.safeBottom, options.safeLeft,
                                    options.safeRight};
    std::unique_ptr<engine::Backend> backend;
    void* window = nullptr;
    std::unique_ptr<engine::AudioDevice> audio;
#ifdef SECONDLOOK_HAS_WINDOW
    if (!options.headless) {
        std::string error;
        auto sdl = engine::sdl::SdlBackend::Open({size, options.fixedStep, "Second Look"}, &error);
        if (sdl) {
            engine::log::Info("secondlook: window %dx%d, renderer %s", sdl->ScreenSize().x,
                              sdl->ScreenSize().y, sdl->rendererName().c_str());
            sdl->SetSafeArea(insets);
            window = sdl.get();
            backend = std::move(sdl);
            audio = engine::sdl::MixerAudioDevice::Open(&error);
            if (!audio) engine::log::Warn("secondlook: no sound (%s)", error.c_str());
        } else {
            engine::log::Warn("secondlook: no window (%s), running headless", error.c_str());
        }
    }
#else
    if (!options.headless)
        engine::log::Warn("secondlook: built without a window, running headless");
#endif
    if (!backend) {
        auto headless = std::make_unique<engine::HeadlessBackend>(size);
        headless->SetSafeArea(insets);
        backend = std::move(headless);
    }
    // Headless runs, and a machine without sound, record what would have played.
    if (!audio) audio = std::make_unique<engine::RecordingAudioDevice>();
    std::unique_ptr<engine::SoundLog> soundLog;
    if (!options.soundLog.empty()) {
        soundLog = engine::SoundLog::Open(*audio, options.soundLog);
        if (!soundLog) engine::log::Error("secondlook: cannot write %s", options.soundLog.c_str());
    }
    engine::AudioDevice::SetCurrent(soundLog ? static_cast<engine::AudioDevice*>(soundLog.get())
                                             : audio.get());

    // Mouse lines reach the fingers through the window's own handling of the mouse.
    const bool mouseWithoutWindow =
        script && !window && script->Holds(engine::ScriptedEvent::Kind::Mouse);
    if (mouseWithoutWindow)
        engine::log::Error("secondlook: the script's mouse lines need the window");

    std::unique_ptr<engine::ScriptedBackend> scripted;
    engine::Backend* driving = backend.get();
    if (script) {
        scripted = std::make_unique<engine::ScriptedBackend>(*backend, std::move(*script));
        driving = scripted.get();
    }

    int exitCode = mouseWithoutWindow ? 2 : 0;
    if (!mouseWithoutWindow) {
        engine::EngineConfig config;
        config.dataDir = dataDir;
        config.assetRoots = setup.assetRoots;
        config.spriteTexelsPerUnit = setup.spriteTexelsPerUnit;
        engine::Engine engine(*driving, config);
        if (setup.start) setup.start(engine);
        engine::FrameStats stats;
        for (int frame = 0; !engine.quitRequested() && !g_quitSignalled &&
                            (options.frames < 0 || frame < options.frames);
             ++frame) {
            if (setup.beforeFrame) setup.beforeFrame(engine);
            engine.RunFrame();
            stats.FrameEnded(engine.lastFrameDrawn());
            if (scripted && scripted->ScreenshotDue()) {
                const auto file = NumberedScreenshot(options.screenshot, engine.frameCount());
                if (!SaveScreenshot(engine, window, file)) {
                    engine::log::Error("secondlook: cannot write %s", file.c_str());
                    exitCode = 1;
                }
            }
        }
        stats.LoopEnded();
        engine.Shutdown();
        // The player was told in the game; whoever started the process hears it too.
        if (engine.preferences().failing()) {
            engine::log::Error("secondlook: progress could not be saved in %s",
                               engine.dataFolder().root().c_str());
            exitCode = 1;
        }
        if (!options.statsFile.empty() && !stats.Write(options.statsFile))
            engine::log::Error("secondlook: cannot write %s", options.statsFile.c_str());
        if (!options.screenshot.empty() && !SaveScreenshot(engine, window, options.screenshot)) {
            engine::log::Error("secondlook: cannot write %s", options.screenshot.c_str());
            exitCode = 1;
        }
    }
    if (setup.exitWhenSaved) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    engine::AudioDevice::SetCurrent(nullptr);
    soundLog.reset();
    audio.reset();
    scripted.reset();
    backend.reset();
#ifdef SECONDLOOK_HAS_WINDOW
    SDL_Quit();
#endif
    return exitCode;
}

}  // namespace app
