#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/Services.h"

namespace game {

std::vector<std::filesystem::path> AssetRoots() {
    return {SECONDLOOK_ASSETS_DIR, SECONDLOOK_GENERATED_ASSETS_DIR};
}

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("Menu", BuildMenuScene);
    engine.RegisterScene("Board", BuildBoardScene);
    engine.RegisterScene("FirstOpen", [](engine::Engine&) {});
}

}  // namespace game
