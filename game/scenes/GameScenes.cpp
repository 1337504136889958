#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/library/MenuManager.h"

namespace game {

std::vector<std::filesystem::path> AssetRoots() {
    return {SECONDLOOK_ASSETS_DIR, SECONDLOOK_GENERATED_ASSETS_DIR};
}

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("Menu", [](engine::Engine& e) {
        e.CreateObject("MenuManager").AddComponent<MenuManager>();
    });
    engine.RegisterScene("Board", [](engine::Engine&) {});
    engine.RegisterScene("FirstOpen", [](engine::Engine&) {});
}

}  // namespace game
