#pragma once
// The game's end of the native SDK's analytics and configuration, on the scene object
// "SkelvaneManager" (the name the SDK addresses). It counts launches in the user record,
// sends the launch milestones, receives the remote configuration and the consent request,
// and passes hits and events on to the analytics services. One live instance, created by
// SkelvaneManager::Initialize and kept across scenes.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "game/services/UserData.h"
#include "game/services/WebTracker.h"
#include "platform/AnalyticsSinks.h"

namespace Skelvane {

class Analytics : public engine::Component {
public:
    static inline engine::Handle<Analytics> instance;
    static constexpr std::string_view kObjectName = "SkelvaneManager";
    static constexpr std::string_view kThreeDaysKey = "D3";
    static constexpr std::string_view kConsentKey = "gdprconsent";
    static constexpr std::string_view kConsentObjectName = "GDPRManager";

    engine::Handle<WebTracker> tracker;
    // This launch found no user record: the first launch after installation.
    static inline bool firstOpenEver = false;
    UserData userData;
    bool remoteConfigFetched = false;
    std::map<std::string, std::string, std::less<>> remoteConfigDictionnary;

    // "" when there is none.
    std::string GetRemoteConfig(std::string_view key) const;

    // Inbound: the remote configuration as a JSON object text. Only the first counts.
    void RemoteConfigCallback(std::string_view data);
    // Inbound: the SDK asks for the consent popup; nothing once the player has accepted.
    void ShowGDPRConsent(std::string_view data);

    void GA(std::string_view page, std::string_view category, std::string_view action, int amount);
    void GameAnalyticsProgression(platform::ProgressionStatus progressionStatus,
                                  std::string_view progression01, std::string_view progression02,
                                  std::string_view progression03, int score);
    void GameAnalyticsDesign(std::string_view eventName, float eventValue);

    // The UTC clock (tests set it); empty: the system clock.
    static inline std::function<std::chrono::system_clock::time_point()> clock;
    static std::chrono::system_clock::time_point Now();

protected:
    void OnCreate() override;
    void OnStart() override;
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void CountLaunch();
    void SendLaunchMilestones();
    void CheckThreeDays();
};

}  // namespace Skelvane
