#include "game/scenes/FirstOpen.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/level/PlayLevel.h"
#include "game/services/RemoteConfig.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

engine::Routine FirstOpen::WaitForConfigurationThenPlay() {
    for (float t = 0; !SkelvaneManager::IsRemoteConfigReady() && t < kLongestWait;
         t += engine::Time::deltaTime())
        co_await engine::WaitFrame{};

    // The starting hints are a new player's: once a level has started (a player back here
    // after leaving the tutorial half-way) the hints are the player's own, bought or won.
    // Only a whole number from 0 up replaces them; anything else keeps what the player has.
    PlayerData* player = StaticData::playerData.get();
    if (player && player->levelPlayed == 0)
        ApplyRemoteInt("start_hints", player->hints, 0, std::numeric_limits<int>::max());
    PlayLevel(StaticData::currentLevel);
}

}  // namespace game
