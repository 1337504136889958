// Second Look: picks a backend, wires the platform stand-ins and the game, and runs frames.
#include <cstdio>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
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

    app::AppSetup setup;
    setup.assetRoots = game::AssetRoots();
    setup.start = [](engine::Engine& engine) {
        game::RegisterScenes(engine);
        engine.LoadScene(0);
        engine.ApplyPendingSceneLoad();
    };
    return app::RunApp(options, setup);
}
