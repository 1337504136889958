#include "game/services/AdManager.h"

#include "engine/core/GameObject.h"
#include "game/services/SkelvaneManager.h"

namespace Skelvane {

void AdManager::OnCreate() {
    if (!ClaimSingleInstance(instance)) return;
    gameObject().name = kObjectName;
}

void AdManager::RewardedStarted() {
    rewardedPlaying = true;
    if (rewardedLoaded1)
        rewardedLoaded1 = false;
    else
        rewardedLoaded2 = false;
}

void AdManager::OnRewardedLoaded(std::string_view) {
    if (!rewardedLoaded1)
        rewardedLoaded1 = true;
    else
        rewardedLoaded2 = true;
}

// Only the first of completion and closing counts. The flag is cleared before the callback
// runs, so a callback that starts the next advert is not undone by this one's ending.
void AdManager::OnRewardedCompleted(std::string_view) {
    if (!rewardedPlaying) return;
    rewardedPlaying = false;
    SkelvaneManager::OnRewardedFinished(true);
}

void AdManager::OnRewardedClosed(std::string_view) {
    if (!rewardedPlaying) return;
    rewardedPlaying = false;
    SkelvaneManager::OnRewardedFinished(false);
}

bool AdManager::OnMessage(std::string_view method, const std::string& argument) {
    if (method == "OnRewardedLoaded")
        OnRewardedLoaded(argument);
    else if (method == "OnRewardedCompleted")
        OnRewardedCompleted(argument);
    else if (method == "OnRewardedClosed")
        OnRewardedClosed(argument);
    else if (method == "RewardedStarted")
        RewardedStarted();
    else
        return false;
    return true;
}

}  // namespace Skelvane
