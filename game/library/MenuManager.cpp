#include "game/library/MenuManager.h"

#include "game/state/PlayerData.h"

namespace game {

void MenuManager::OnCreate() { PlayerData::LoadPlayerData(); }

}  // namespace game
