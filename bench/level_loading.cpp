// Opening a level on the board (reading and decoding the photograph and the overlay,
// parsing the difference file, building the markers and slots, laying the board out),
// beside the bare decoding of the same two image files, in the same run. The ratio says
// what the board adds on top of the decoders.
#include <benchmark/benchmark.h>

#include "bench/ScratchEngine.h"

#include <filesystem>
#include <random>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "game/board/BoardManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/StaticData.h"

namespace {

using bench::ScratchEngine;

constexpr const char* kLevel = "03";

void DecodeOnly(benchmark::State& state) {
    ScratchEngine scratch;
    const auto photo = engine::Resources::LoadBytes(std::string("Levels/jpg/") + kLevel);
    const auto overlay = engine::Resources::LoadBytes(std::string("Levels/png/") + kLevel);
    if (!photo || !overlay) {
        state.SkipWithError("the built-in levels are missing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Texture::Decode(*photo));
        benchmark::DoNotOptimize(engine::Texture::Decode(*overlay));
    }
}
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond);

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
BENCHMARK(OpenLevelOnTheBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
