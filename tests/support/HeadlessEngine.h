#pragma once
// A headless engine on a temporary data folder, for tests: fixed 1/60 s frames.
#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "tests/support/TempDir.h"

namespace testing_support {

struct HeadlessEngine {
    explicit HeadlessEngine(engine::Vec2i screen = {540, 960},
                            std::vector<std::filesystem::path> assetRoots = {})
        : backend(screen),
          engine(backend, engine::EngineConfig{dataDir.path(), std::move(assetRoots), 1234}) {}

    TempDir dataDir;
    engine::HeadlessBackend backend;
    engine::Engine engine;
};

}  // namespace testing_support
