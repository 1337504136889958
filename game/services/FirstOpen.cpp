#include "game/services/FirstOpen.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

engine::Routine FirstOpen::WaitForConfigurationThenPlay() {
    for (float t = 0; !SkelvaneManager::IsRemoteConfigReady() && t < kLongestWait;
         t += engine::Time::deltaTime())
        co_await engine::WaitFrame{};

    // Only a whole decimal number from 0 up replaces the hints; anything else keeps what the
    // player has.
    const std::string text = SkelvaneManager::GetRemoteConfig("start_hints");
    int hints = 0;
    const char* end = text.data() + text.size();
    if (const auto [at, error] = std::from_chars(text.data(), end, hints);
        !text.empty() && error == std::errc{} && at == end && hints >= 0 &&
        StaticData::playerData)
        StaticData::playerData->hints = hints;
    engine::Engine::Current().LoadScene("Board");
}

}  // namespace game
