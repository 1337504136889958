// Opening a level on the board (reading and decoding the photograph and the overlay,
// parsing the difference file, building the markers and slots, laying the board out),
// beside the bare decoding of the same two image files, one after the other and side by
// side on two threads, in the same run, and beside SDL_image decoding them one after the
// other, as the smallest SDL2 program would. The ratios say what decoding at once saves,
// what the game's own decoders save, and what the board adds on top of them.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <optional>
#include <random>

#include "bench/ScratchEngine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/media/Resources.h"
#include "game/board/BoardManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/StaticData.h"

namespace {

using bench::ScratchEngine;

constexpr const char* kLevel = "03";

// The level's photograph and overlay files, in the level loader's order; both missing (and
// the benchmark skipped) when the built-in levels are not there.
std::array<std::optional<engine::Bytes>, 2> LevelPictures(benchmark::State& state) {
    std::array<std::optional<engine::Bytes>, 2> files = {
        engine::Resources::LoadBytes(std::string("Levels/jpg/") + kLevel),
        engine::Resources::LoadBytes(std::string("Levels/png/") + kLevel)};
    if (files[0] && files[1]) return files;
    state.SkipWithError("the built-in levels are missing");
    return {};
}

// The two pictures decoded one after the other, as opening a level did before.
void DecodeOnly(benchmark::State& state) {
    ScratchEngine scratch;
    const auto files = LevelPictures(state);
    if (!files[0]) return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Texture::Decode(*files[0]));
        benchmark::DoNotOptimize(engine::Texture::Decode(*files[1]));
    }
}
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two pictures decoded one after the other by SDL_image alone, into the surfaces it
// makes (the photograph as RGB, which the game would still have to widen to RGBA).
void DecodeWithSdlImage(benchmark::State& state) {
    ScratchEngine scratch;
    const auto files = LevelPictures(state);
    if (!files[0]) return;
    for (auto _ : state)
        for (const auto& file : files) {
            SDL_RWops* stream = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
            SDL_Surface* picture = IMG_Load_RW(stream, 1);
            benchmark::DoNotOptimize(picture);
            SDL_FreeSurface(picture);
        }
}
BENCHMARK(DecodeWithSdlImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two pictures decoded at once, as the level loader does.
void DecodeSideBySide(benchmark::State& state) {
    ScratchEngine scratch;
    const auto files = LevelPictures(state);
    if (!files[0]) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Texture::DecodeAll(files));
}
BENCHMARK(DecodeSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenLevelOnTheBoard(benchmark::State& state) {
    ScratchEngine scratch;
    game::PlayerData::LoadPlayerData();
    for (auto _ : state) {
        game::StaticData::currentLevel = game::StaticData::unfinishedLevelData.at(3);
        scratch.engine.LoadScene("Board");
        scratch.engine.ApplyPendingSceneLoad();
        if (!game::BoardManager::instance || game::BoardManager::instance->differenceCount == 0) {
            state.SkipWithError("level 3 did not load");
            return;
        }
    }
    game::StaticData::Reset();
}
BENCHMARK(OpenLevelOnTheBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
