#pragma once
// The one gateway to the maker's native SDK: adverts, remote configuration, analytics
// events, vibration, the store's review prompt, purchase reporting, the package name.
// Static members only. Initialize() makes the native SDK object through the native bridge
// and the two receivers of its messages (Analytics on "SkelvaneManager", AdManager on
// "AdManager"); every call into the SDK goes by the SDK's own method name.
//
// Every call is safe at any time: without the native SDK object (before Initialize, or with
// no bridge installed) native calls do nothing and getPackageName gives "".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AnalyticsSinks.h"
#include "platform/NativeBridge.h"

namespace Skelvane {

// Called with true when the advert was watched to the end, false when it was left early.
using RewardedCallback = std::function<void(bool completed)>;

class SkelvaneManager {
public:
    static constexpr std::string_view kNativeClassName =
        "tolvinara.skelvane.android.SkelvaneManager";
    // The build versions of the progression analytics come from this resource, keys
    // from Settings.
    static constexpr std::string_view kProgressionSettingsResource = "Analytics/Settings";

    // The callback of the rewarded advert now showing; replaced by the next PlayRewarded,
    // never cleared.
    static inline RewardedCallback onRewardedCompleted;
    static inline bool isInitialized = false;
    static inline std::string packageName;  // cache of getPackageName
    static inline std::shared_ptr<platform::NativeObject> skelvaneManager;  // never released

    // Once per process; later calls do nothing.
    static void Initialize();

    // --- adverts ----------------------------------------------------------------------
    static void ShowInterstitial();
    // Callers ask RewardedAvailable() first; the callback runs between frames when the
    // advert ends.
    static void PlayRewarded(RewardedCallback callback);
    static void OnRewardedFinished(bool status);  // AdManager's half
    static bool RewardedAvailable();
    static bool RewardedPlaying();
    static float GetBannerHeight() { return 200.0f; }

    // --- native calls -----------------------------------------------------------------
    static void FBDeepLinkCallback(std::string_view data);
    static void SetFirebaseUserProperty(std::string_view property, std::string_view value);
    static void LogFirebaseEvent(std::string_view eventName);
    static void Vibrate(int ms);  // callers test StaticData::hasVibration first
    static void IAP(std::string_view transactionId);
    static std::string GetPackageName();  // asks the SDK until it gives a non-empty answer
    static void ShowNativeReview();
    static void RegisterFCM() {}

    // --- analytics and remote configuration (through Analytics) -------------------
    // An empty category makes a screen hit for `page`, else an event hit.
    static void GA(std::string_view page, std::string_view category, std::string_view action,
                   int amount);
    static void GameAnalyticsDesign(std::string_view eventName, float eventValue);
    // Sent 2 seconds later.
    static void GameAnalyticsProgression(platform::ProgressionStatus progressionStatus,
                                         std::string_view progression01,
                                         std::string_view progression02,
                                         std::string_view progression03, int score);
    // "" when the key is absent or no configuration has arrived.
    static std::string GetRemoteConfig(std::string_view key);
    static bool IsRemoteConfigReady();

    // Back to the state of a fresh process (tests).
    static void Reset();

private:
    static void CallNative(std::string_view method, const platform::NativeArgs& args = {});
    static void StartProgressionAnalytics();
};

}  // namespace Skelvane

namespace game {
using Skelvane::SkelvaneManager;
}
