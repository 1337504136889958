// Scrolling the level library's grid: 10 000 rows down and the same 10 000 rows back, half
// a row per scroll event (what the scroll view reports as the finger or a fling moves the
// list), with 100 and with 100 000 levels unlocked. The grid's tile pool is fixed, so the
// cost of a row should not depend on how many levels there are: each row moves three tiles
// and asks the thumbnails for three pictures, whatever the size of the player's tables.
//
//   place     the player's newest 20 levels unfinished, the grid opening on them (all levels)
//             or on the first unfinished one (unsolved): a player as the game makes them
//   unfinished  every unlocked level unfinished (the tables as large as they get), the
//             grid from the top: with 100 000 levels every row scrolled is unlocked and
//             queues thumbnail loads, with 100 almost every row is locked
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench/ScratchEngine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "game/library/MenuManager.h"
#include "game/library/ThumbnailManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace {

using game::MenuManager;
using game::PlayerData;
using game::StaticData;

constexpr int kRows = 10'000;

using bench::ScratchEngine;

// Levels 1 to `unlocked`, the last `unfinished` of them not won yet.
void MakePlayer(int unlocked, int unfinished) {
    StaticData::Reset();
    Skelvane::SkelvaneManager::Reset();
    auto record = std::make_shared<PlayerData>();
    record->hints = 5;
    record->maxUnlockedLevel = unlocked;
    record->tutoDone = record->lifeTutoDone = true;
    for (int id = unlocked - unfinished + 1; id <= unlocked; ++id)
        record->unfinishedLevels.push_back(
            PlayerData::CreateLevelString(id, 0, 0, 0, StaticData::IsBonusLevel(id) ? 1 : 0, {}));
    StaticData::playerData = record;
    PlayerData::LoadData();
}

// What the scroll view does on each move: the content's new position, then the event.
void ScrollTo(MenuManager& menu, float y) {
    menu.scrollContent->rect.anchoredPosition.y = y;
    menu.OnScrollMove({0, y});
}

void Scroll(benchmark::State& state, bool unsolved, bool allUnfinished) {
    const int unlocked = static_cast<int>(state.range(0));
    MakePlayer(unlocked, allUnfinished ? unlocked : 20);
    ScratchEngine scratch;
    scratch.engine.LoadScene("Menu");
    scratch.engine.ApplyPendingSceneLoad();
    scratch.engine.RunFrame();
    MenuManager* menu = MenuManager::instance.get();
    if (!menu || menu->listSize == 0) {
        state.SkipWithError("the library did not open");
        return;
    }
    if (unsolved) menu->ShowUnsolved();
    const float start = menu->scrollContent->rect.anchoredPosition.y;
    const float step = menu->widthBlock / 2;
    const std::size_t pool = menu->levelBlocks.size();

    for (auto _ : state) {
        float y = start;
        for (int i = 0; i < 2 * kRows; ++i) ScrollTo(*menu, y += step);
        for (int i = 0; i < 2 * kRows; ++i) ScrollTo(*menu, y -= step);
        state.PauseTiming();
        // The thumbnail loads queued on the way (all but the last few for tiles scrolled on
        // since) are worked off between rounds, as frames would.
        for (int frame = 0; frame < 10'000 && !game::ThumbnailManager::instance->jobsQueue.empty();
             ++frame)
            scratch.engine.RunFrame();
        state.ResumeTiming();
    }
    if (menu->levelBlocks.size() != pool) state.SkipWithError("the tile pool changed");
    state.counters["tiles"] = static_cast<double>(pool);
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2 * kRows,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    StaticData::Reset();
}

void AllLevelsFromThePlayersPlace(benchmark::State& state) {
    Scroll(state, false, false);
}
void UnsolvedFromThePlayersPlace(benchmark::State& state) {
    Scroll(state, true, false);
}
void AllLevelsWithEveryLevelUnfinished(benchmark::State& state) {
    Scroll(state, false, true);
}

BENCHMARK(AllLevelsFromThePlayersPlace)->Arg(100)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(UnsolvedFromThePlayersPlace)->Arg(100)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(AllLevelsWithEveryLevelUnfinished)->Arg(100)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
