#include "game/library/MenuManager.h"

#include "game/state/PlayerData.h"

namespace game {

void MenuManager::OnCreate() {
    instance = handle<MenuManager>();
    PlayerData::LoadPlayerData();
}

}  // namespace game
