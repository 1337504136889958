/*
 * Passes the game's calls on to the native SDK object by method name, and its analytics and advert
 * questions to the Analytics and AdManager components. Initialize comes first, since it makes both
 * the native object and the components. A rewarded advert leaves through PlayRewarded, which
 * stores the callback, and its result returns through OnRewardedFinished, which runs it. All state
 * is static; while a receiver is absent, a call to it is dropped and a question gets false or an
 * empty text.
 */
#include "game/services/SkelvaneManager.h"

#include <nlohmann/json.hpp>

#include "engine/media/Resources.h"
#include "engine/runtime/Engine.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/services/ProgressionAnalytics.h"
#include "game/services/Settings.h"
#include "platform/AppInfo.h"

namespace Skelvane {

void SkelvaneManager::Initialize() {
    if (isInitialized) return;
    // Set before the work, so a nested call returns at once. It also stays set when there is no
    // bridge: a later Initialize does not look for one again until Reset clears the flag.
    isInitialized = true;

    if (platform::NativeBridge* bridge = platform::NativeBridge::Current())
        skelvaneManager = bridge->NewObject(kNativeClassName);

    // The components come after the native object, so an SDK call made while they are being
    // created already finds it.
    engine::Engine& e = engine::Engine::Current();
    e.CreateObject("Analytics").AddComponent<Analytics>();
    e.CreateObject("AdManager").AddComponent<AdManager>();
    StartProgressionAnalytics();
}

// The service's settings resource lists one build version per store platform; each one
// becomes this app's version. The keys come from the install's settings.
void SkelvaneManager::StartProgressionAnalytics() {
    platform::ProgressionConfig config;
    const std::optional<std::string> text =
        engine::Engine::Current().resources().LoadText(kProgressionSettingsResource);
    // With exceptions turned off, malformed text parses to a discarded value and a missing
    // resource gives null. Neither is an object, so both leave the build versions untouched and
    // the service still starts.
    const nlohmann::json doc =
        text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // Only the length of the list counts, not what its entries say: three entries give three
    // copies of this app's version.
    if (doc.is_object())
        if (auto it = doc.find("buildVersions"); it != doc.end() && it->is_array())
            config.buildVersions.assign(it->size(), platform::AppInfo::Get().version);
    // The keys are taken as they stand at this moment, so Settings::Apply has to run before
    // Initialize.
    config.gameKey = Settings::gameKey;
    config.secretKey = Settings::secretKey;
    engine::Engine::Current()
        .CreateObject(std::string(ProgressionAnalytics::kObjectName))
        .AddComponent<ProgressionAnalytics>(std::move(config));
}

// Every native call except the package name query goes through here, so this one test covers the
// time before Initialize and a platform without a bridge.
void SkelvaneManager::CallNative(std::string_view method, const platform::NativeArgs& args) {
    if (skelvaneManager) skelvaneManager->Call(method, args);
}

// --- adverts ----------------------------------------------------------------------------

void SkelvaneManager::ShowInterstitial() {
    CallNative("ShowInterstitial");
}

void SkelvaneManager::PlayRewarded(RewardedCallback callback) {
    // The callback is stored and AdManager told before the SDK is called, so a result that came
    // back during the call would already find both in place.
    onRewardedCompleted = std::move(callback);
    if (AdManager::instance) AdManager::instance->RewardedStarted();
    CallNative("ShowRewarded");
}

void SkelvaneManager::OnRewardedFinished(bool status) {
    // A copy: the callback may start the next advert and replace the stored one.
    const RewardedCallback callback = onRewardedCompleted;
    // The test is needed because calling an empty std::function throws; it is empty before the
    // first PlayRewarded and after Reset.
    if (callback) callback(status);
}

bool SkelvaneManager::RewardedAvailable() {
    return AdManager::instance && AdManager::instance->RewardedAvailable();
}

bool SkelvaneManager::RewardedPlaying() {
    return AdManager::instance && AdManager::instance->RewardedIsPlaying();
}

// --- native calls -----------------------------------------------------------------------

void SkelvaneManager::FBDeepLinkCallback(std::string_view data) {
    CallNative("FBDeferredAppLink", {std::string(data)});
}

void SkelvaneManager::SetFirebaseUserProperty(std::string_view property, std::string_view value) {
    CallNative("SetFirebaseUserProperty", {std::string(property), std::string(value)});
}

void SkelvaneManager::LogFirebaseEvent(std::string_view eventName) {
    CallNative("LogFirebaseEvent", {std::string(eventName)});
}

void SkelvaneManager::Vibrate(int ms) {
    CallNative("Vibrate", {std::int32_t{ms}});
}

void SkelvaneManager::IAP(std::string_view transactionId) {
    CallNative("IAP", {std::string(transactionId)});
}

std::string SkelvaneManager::GetPackageName() {
    // Only a non-empty answer ends the asking: an empty one leaves the cache empty, and the next
    // call tries again.
    if (packageName.empty() && skelvaneManager)
        packageName = skelvaneManager->CallString("getPackageName", {});
    return packageName;
}

void SkelvaneManager::ShowNativeReview() {
    CallNative("ShowNativeReview");
}

// --- analytics and remote configuration -------------------------------------------------

void SkelvaneManager::GA(std::string_view page, std::string_view category, std::string_view action,
                         int amount) {
    // A hit sent before Analytics exists is dropped, not queued.
    if (Analytics::instance) Analytics::instance->GA(page, category, action, amount);
}

void SkelvaneManager::GameAnalyticsDesign(std::string_view eventName, float eventValue) {
    if (Analytics::instance) Analytics::instance->GameAnalyticsDesign(eventName, eventValue);
}

void SkelvaneManager::GameAnalyticsProgression(platform::ProgressionStatus progressionStatus,
                                               std::string_view progression01,
                                               std::string_view progression02,
                                               std::string_view progression03, int score) {
    if (Analytics::instance)
        Analytics::instance->GameAnalyticsProgression(progressionStatus, progression01,
                                                      progression02, progression03, score);
}

std::string SkelvaneManager::GetRemoteConfig(std::string_view key) {
    return Analytics::instance ? Analytics::instance->GetRemoteConfig(key) : std::string();
}

bool SkelvaneManager::IsRemoteConfigReady() {
    // Separates the two cases that GetRemoteConfig answers alike with "": a key that is absent and
    // a configuration that has not arrived.
    return Analytics::instance && Analytics::instance->remoteConfigFetched;
}

void SkelvaneManager::Reset() {
    onRewardedCompleted = nullptr;
    // Without this, the next Initialize would return at once and leave the native object and the
    // components unmade.
    isInitialized = false;
    packageName.clear();
    skelvaneManager.reset();
    AdManager::instance.reset();
    Analytics::instance.reset();
    Analytics::firstOpenEver = false;
    Analytics::clock = nullptr;
    WebTracker::instance.reset();
    ProgressionAnalytics::instance.reset();
}

}  // namespace Skelvane
