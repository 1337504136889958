// Saving and loading a player record with 1000 unfinished levels: the cost of each
// PlayerData::Save() (called after every hint, win and focus loss) and of the launch's load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/ScratchEngine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/io/Preferences.h"
#include "game/state/StaticData.h"

namespace {

using game::PlayerData;
using game::StaticData;

constexpr int kLevels = 1000;

using bench::ScratchEngine;

// A player with levels 1..1000 unfinished; each opened one has `founds` of 7 found.
void MakePlayer(int founds) {
    StaticData::Reset();
    auto record = std::make_shared<PlayerData>();
    record->hints = 5;
    record->maxUnlockedLevel = kLevels;
    std::vector<int> found;
    for (int i = 0; i < founds; ++i) found.push_back(i);
    for (int id = 1; id <= kLevels; ++id)
        record->unfinishedLevels.push_back(PlayerData::CreateLevelString(
            id, 0, founds > 0 ? 7 : 0, 0, StaticData::IsBonusLevel(id) ? 1 : 0, found));
    StaticData::playerData = record;
    PlayerData::LoadData();
}

void BM_SavePlayerRecord(benchmark::State& state) {
    ScratchEngine scratch(false);
    MakePlayer(static_cast<int>(state.range(0)));
    StaticData::currentLevel = StaticData::unfinishedLevelData.at(kLevels / 2);
    for (auto _ : state) {
        PlayerData::Save();
        // A change every round, as in play, so the store always takes the new text.
        StaticData::playerData->hints ^= 1;
    }
    state.counters["bytes"] =
        static_cast<double>(engine::Preferences::GetString(PlayerData::kPreferenceKey).size());
    StaticData::Reset();
}

void BM_LoadPlayerRecord(benchmark::State& state) {
    ScratchEngine scratch(false);
    MakePlayer(static_cast<int>(state.range(0)));
    PlayerData::Save();
    for (auto _ : state) {
        StaticData::playerData = nullptr;
        PlayerData::LoadPlayerData();
        benchmark::DoNotOptimize(StaticData::unfinishedLevelData.size());
    }
    if (StaticData::unfinishedLevelData.size() != kLevels) state.SkipWithError("not loaded");
    StaticData::Reset();
}

// Save() plus the end-of-frame write of the preference file (temporary file, flush,
// rename, folder sync), as it happens once per frame in which the record changed.
void BM_SaveAndWritePlayerRecord(benchmark::State& state) {
    ScratchEngine scratch(false);
    MakePlayer(0);
    for (auto _ : state) {
        PlayerData::Save();
        StaticData::playerData->hints ^= 1;
        if (!engine::Preferences::Flush()) state.SkipWithError("write failed");
    }
    StaticData::Reset();
}

BENCHMARK(BM_SavePlayerRecord)->ArgName("founds")->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadPlayerRecord)->ArgName("founds")->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAndWritePlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
