// Second Look: picks a backend, wires the platform stand-ins and the game, and runs frames.
#include <cstdio>
#include <memory>

#include "app/AppOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
    const app::AppOptions options = app::ParseOptions({argv + 1, argv + argc});
    if (!options.error.empty()) {
        std::fprintf(stderr, "secondlook: %s\n%s", options.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }

    std::unique_ptr<engine::Backend> backend;
    if (!options.headless) std::fputs("secondlook: no window yet, running headless\n", stderr);
    backend = std::make_unique<engine::HeadlessBackend>();

    engine::EngineConfig config;
    config.dataDir = options.dataDir.empty() ? engine::DataFolder::DefaultPath("secondlook")
                                             : options.dataDir;
    config.assetRoots = game::AssetRoots();
    engine::Engine engine(*backend, config);
    game::RegisterScenes(engine);
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();

    for (int frame = 0; !engine.quitRequested() && (options.frames < 0 || frame < options.frames);
         ++frame)
        engine.RunFrame();
    return 0;
}
