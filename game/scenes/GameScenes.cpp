/*
 * Ties scene names to the functions that build them, and opens a chosen level without a tap in the
 * library. RegisterScenes has to run before a scene is loaded by name.
 */
#include "game/scenes/GameScenes.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/kit/Art.h"
#include "game/level/PlayLevel.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/ConsentPopup.h"
#include "game/scenes/FirstOpen.h"
#include "game/scenes/FirstOpenLayout.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/Services.h"
#include "game/services/GDPRManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

std::vector<std::filesystem::path> AssetRoots() {
    return {SECONDLOOK_ASSETS_DIR, SECONDLOOK_GENERATED_ASSETS_DIR};
}

bool OpenLevelDirectly(engine::Engine& engine, int levelId) {
    PlayerData::LoadPlayerData();
    SkelvaneManager::Initialize();
    // Loading the player record comes first because this test reads it. Ids run from 1 to the
    // highest unlocked level: with 7 unlocked, 0 and 8 lead to the library and 7 opens.
    if (levelId < 1 || levelId > StaticData::playerData->maxUnlockedLevel) {
        engine.LoadScene(scene_names::kLibrary);
        return false;
    }
    // A lookup with find leaves the map as it is when the level has no unfinished record.
    const auto unfinished = StaticData::unfinishedLevelData.find(levelId);
    // Won before: a replay, as the library offers.
    PlayLevel(unfinished != StaticData::unfinishedLevelData.end() ? unfinished->second
                                                                  : StartReplay(levelId));
    return true;
}

void RegisterScenes(engine::Engine& engine) {
    Skelvane::GDPRManager::canvasTemplate = ConsentCanvasTemplate();
    engine.RegisterScene(std::string(scene_names::kLibrary), BuildMenuScene);
    engine.RegisterScene(std::string(scene_names::kBoard), BuildBoardScene);
    engine.RegisterScene(std::string(scene_names::kFirstOpen), BuildTitleScreen);
}

}  // namespace game
