#include "game/services/FirstOpen.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/services/RemoteConfig.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

engine::Routine FirstOpen::WaitForConfigurationThenPlay() {
    for (float t = 0; !SkelvaneManager::IsRemoteConfigReady() && t < kLongestWait;
         t += engine::Time::deltaTime())
        co_await engine::WaitFrame{};

    // Only a whole number from 0 up replaces the hints; anything else keeps what the player
    // has.
    if (StaticData::playerData)
        ApplyRemoteInt("start_hints", StaticData::playerData->hints, 0,
                       std::numeric_limits<int>::max());
    engine::Engine::Current().LoadScene("Board");
}

}  // namespace game
