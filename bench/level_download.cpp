// What the download queue does with each file that arrives, on the thread that does it:
// the check (the difference data read as the level loader reads it, each picture decoded)
// and the atomic write (temporary file, flush, rename, folder sync), for a level's four
// files. The queue runs this on a worker thread; on the main thread it would be this many
// milliseconds of a frame.
#include <benchmark/benchmark.h>

#include "bench/ScratchEngine.h"
#include "engine/media/Resources.h"
#include "game/level/DownloadManager.h"

namespace {

using bench::ScratchEngine;

struct LevelBodies {
    std::optional<engine::Bytes> json, jpg, thumb, png;
    bool complete() const { return json && jpg && thumb && png; }
};

LevelBodies BuiltInLevel(const std::string& name) {
    return {engine::Resources::LoadBytes("Levels/json/" + name),
            engine::Resources::LoadBytes("Levels/jpg/" + name),
            engine::Resources::LoadBytes("Thumbs_256/" + name),
            engine::Resources::LoadBytes("Levels/png/" + name)};
}

void StoreOneFile(benchmark::State& state, const game::LevelFile& file,
                  std::optional<engine::Bytes> LevelBodies::*body) {
    ScratchEngine scratch(false);
    const LevelBodies level = BuiltInLevel("03");
    if (!level.complete()) {
        state.SkipWithError("the built-in levels are missing");
        return;
    }
    const engine::DataFolder& folder = engine::DataFolder::Current();
    for (auto _ : state)
        if (!game::DownloadManager::StoreFile(folder, file, 21, *(level.*body)))
            state.SkipWithError("the file was not stored");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (level.*body)->size()));
}

void DifferenceData(benchmark::State& state) {
    StoreOneFile(state, game::kDifferenceDataFile, &LevelBodies::json);
}
void Picture(benchmark::State& state) {
    StoreOneFile(state, game::kPictureFile, &LevelBodies::jpg);
}
void Thumbnail(benchmark::State& state) {
    StoreOneFile(state, game::kThumbnailFile, &LevelBodies::thumb);
}
void Overlay(benchmark::State& state) {
    StoreOneFile(state, game::kOverlayFile, &LevelBodies::png);
}
BENCHMARK(DifferenceData)->Unit(benchmark::kMillisecond);
BENCHMARK(Picture)->Unit(benchmark::kMillisecond);
BENCHMARK(Thumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(Overlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
