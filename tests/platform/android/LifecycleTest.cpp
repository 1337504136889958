// The phone's lifecycle as SDL's Android activity hands it to the game: the exact events it
// sends on pause, resume and the back key, pushed into SDL's queue and read by the real
// window backend (SDL's dummy video driver), with the real game on its board.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "game/scenes/GameScenes.h"
#include "game/state/StaticData.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempDir.h"

namespace {

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

void PushAppEvent(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// What SDL's activity sends when the phone pauses the app (onWindowFocusChanged, onPause),
// before its main thread blocks until the app resumes.
void PushPause() {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
}

void PushResume() {
    PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
    PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

class AndroidLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetGameStatics();
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        backend = engine::sdl::SdlBackend::Open({{540, 960}, true, "lifecycle"}, &error);
        ASSERT_TRUE(backend) << error;
        engine.emplace(*backend, engine::EngineConfig{data.path(), game::AssetRoots(), 7});
        game::RegisterScenes(*engine);
        ASSERT_TRUE(game::OpenLevelDirectly(*engine, 2));
        engine->ApplyPendingSceneLoad();
        engine->RunFrames(5);
        ASSERT_EQ(engine->activeScene(), "Board");
    }
    void TearDown() override {
        engine.reset();
        backend.reset();
        SDL_Quit();
        testing_support::ResetGameStatics();
    }
    nlohmann::json SavedPlayer() const {
        std::ifstream in(data.path() / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(
            nlohmann::json::parse(text.str())["playerdata"].get<std::string>());
    }

    testing_support::TempDir data;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    std::optional<engine::Engine> engine;
};

TEST_F(AndroidLifecycle, PausingSavesThePlayerInTheFrameItArrivesAndResumingGivesFocusBack) {
    game::StaticData::playerData->hints = 42;  // changed in play, not saved yet
    ASSERT_NE(SavedPlayer()["hints"], 42);

    PushPause();
    engine->RunFrame();
    EXPECT_FALSE(engine->hasFocus());
    EXPECT_EQ(SavedPlayer()["hints"], 42) << "written before SDL blocks the paused app";

    PushResume();
    engine->RunFrame();
    EXPECT_TRUE(engine->hasFocus());
    EXPECT_EQ(engine->activeScene(), "Board");
}

TEST_F(AndroidLifecycle, TheBackKeyLeavesTheBoardForTheLibrary) {
    game::StaticData::playerData->tutoDone = true;  // else the library opens the first launch
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&back);
    engine->RunFrames(2);
    EXPECT_EQ(engine->activeScene(), "Menu");
}

}  // namespace
