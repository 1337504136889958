#pragma once
// The receiver of the native SDK's rewarded-advert messages, on the scene object
// "AdManager". It keeps two slots of loaded adverts and whether one is playing. One live
// instance, created by SkelvaneManager::Initialize and kept across scenes.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Skelvane {

class AdManager : public engine::Component {
public:
    static inline engine::Handle<AdManager> instance;
    static constexpr std::string_view kObjectName = "AdManager";

    bool rewardedLoaded1 = false;  // the native SDK has a rewarded advert ready
    bool rewardedLoaded2 = false;  // ... and a second one
    bool rewardedPlaying = false;  // started; neither its completion nor its closing arrived

    bool RewardedAvailable() const { return rewardedLoaded1 || rewardedLoaded2; }
    bool RewardedIsPlaying() const { return rewardedPlaying; }
    // The bookkeeping half of starting an advert: playing, and one slot used up.
    void RewardedStarted();

    // Inbound messages; the argument is ignored.
    void OnRewardedLoaded(std::string_view data);
    void OnRewardedCompleted(std::string_view data);
    void OnRewardedClosed(std::string_view data);

protected:
    void OnCreate() override;
    bool OnMessage(std::string_view method, const std::string& argument) override;
};

}  // namespace Skelvane
