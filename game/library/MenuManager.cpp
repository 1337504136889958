#include "game/library/MenuManager.h"

#include "game/services/SkelvaneManager.h"
#include "game/state/PlayerData.h"

namespace game {

void MenuManager::OnCreate() {
    instance = handle<MenuManager>();
    PlayerData::LoadPlayerData();
    SkelvaneManager::Initialize();
}

}  // namespace game
