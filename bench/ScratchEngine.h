#pragma once
// A headless engine on a scratch data folder (removed afterwards) with the game's built-in
// resources and, when asked, its scenes.
#include <filesystem>
#include <random>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "game/scenes/GameScenes.h"

namespace bench {

struct ScratchEngine {
    explicit ScratchEngine(bool withScenes = true)
        : folder(std::filesystem::temp_directory_path() /
                 ("secondlook-bench-" + std::to_string(std::random_device()()))),
          engine(backend, {.dataDir = folder, .assetRoots = game::AssetRoots()}) {
        if (withScenes) game::RegisterScenes(engine);
    }
    ~ScratchEngine() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    engine::HeadlessBackend backend;
    engine::Engine engine;
};

}  // namespace bench
