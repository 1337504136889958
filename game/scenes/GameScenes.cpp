#include "game/scenes/GameScenes.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/kit/Art.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/ConsentPopup.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/Services.h"
#include "game/scenes/TitleScreen.h"
#include "game/services/FirstOpen.h"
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
    if (levelId < 1 || levelId > StaticData::playerData->maxUnlockedLevel) {
        engine.LoadScene("Menu");
        return false;
    }
    auto& table = StaticData::unfinishedLevelData;
    if (!table.contains(levelId)) {  // won before: a replay, as the library offers
        auto replay = std::make_shared<Level>(levelId);
        replay->countWon = 1;
        table[levelId] = replay;
        StaticData::unfinishedLevelProgress[levelId] = 0;
    }
    StaticData::currentLevel = table.at(levelId);
    engine.LoadScene("Board");
    return true;
}

void RegisterScenes(engine::Engine& engine) {
    Skelvane::GDPRManager::canvasTemplate = ConsentCanvasTemplate();
    engine.RegisterScene("Menu", BuildMenuScene);
    engine.RegisterScene("Board", BuildBoardScene);
    engine.RegisterScene("FirstOpen", BuildTitleScreen);
}

}  // namespace game
