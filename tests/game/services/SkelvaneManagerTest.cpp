#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "tests/game/services/ServicesTestFixture.h"

namespace {

using Skelvane::AdManager;
using Skelvane::SkelvaneManager;

// A native side that answers getPackageName from a script and records every call.
class ScriptedSdk : public platform::NativeObject {
public:
    // Used up from the front, one for each string call.
    std::vector<std::string> packageAnswers;
    // Holds both kinds of call in one list, so their common order can be checked.
    std::vector<std::pair<std::string, platform::NativeArgs>> calls;

    void Call(std::string_view method, const platform::NativeArgs& args) override {
        calls.emplace_back(method, args);
    }
    // Hands out the next answer whatever the method is called. The call is recorded first, so it
    // counts even when no answer is left.
    std::string CallString(std::string_view method, const platform::NativeArgs& args) override {
        calls.emplace_back(method, args);
        if (packageAnswers.empty()) return {};
        std::string answer = packageAnswers.front();
        packageAnswers.erase(packageAnswers.begin());
        return answer;
    }
};

// Adds a launch without a native side, a way to post its messages, and a callback that records how
// adverts ended.
class SkelvaneManagerTest : public services_test::ServicesTest {
protected:
    // The test speaks for the native side, by posting its messages.
    void LaunchWithoutSdk() {
        Launch();
        // Has to stand between the two calls: Launch installs the desktop bridge, and Initialize
        // takes the SDK object from whichever bridge is current.
        platform::NativeBridge::SetCurrent(nullptr);
        SkelvaneManager::Initialize();
    }
    void Post(const char* object, const char* method, const char* argument = "") {
        engine().PostMessage(object, method, argument);
    }
    // A member and not a local, because the gateway keeps the callback after PlayRewarded has
    // returned and runs it in a later frame.
    std::vector<bool> results;
    Skelvane::RewardedCallback Record() {
        return [this](bool completed) { results.push_back(completed); };
    }
};

TEST_F(SkelvaneManagerTest, InitializeMakesTheSdkObjectAndBothReceiversOnce) {
    Launch();
    SkelvaneManager::Initialize();
    // The second call must change nothing, hence the counts of one below and the single start line
    // in the log.
    SkelvaneManager::Initialize();
    engine().RunFrame();
    EXPECT_TRUE(SkelvaneManager::isInitialized);
    EXPECT_TRUE(SkelvaneManager::skelvaneManager);
    // The gateway holds the bridge's own SDK object, not another one.
    EXPECT_EQ(SkelvaneManager::skelvaneManager, services_->bridge().sdk());
    EXPECT_EQ(CountObjects("SkelvaneManager"), 1);
    EXPECT_EQ(CountObjects("AdManager"), 1);
    EXPECT_EQ(CountObjects("DesktopSdk"), 1);
    EXPECT_EQ(CountObjects("ProgressionAnalytics"), 1);
    EXPECT_TRUE(engine().Find("SkelvaneManager")->GetComponent<Skelvane::Analytics>());
    EXPECT_TRUE(engine().Find("AdManager")->keptAcrossScenes());
    EXPECT_EQ(Logged("sdk_start").size(), 1u);
}

// Up to two loaded adverts are remembered. Two loads fill both slots, and playing one empties the
// first, leaving false and true. The first ending message settles the result: closed before
// completed gives a single false, and the late completion is ignored. With no advert playing, the
// endings neither call back nor empty a slot.
TEST_F(SkelvaneManagerTest, TheRewardedSlotsAndTheEndingOfAnAdvert) {
    const struct {
        const char* name;
        int loads;
        bool play;
        std::vector<const char*> endings;
        std::vector<bool> callbacks;
        bool slot1, slot2, playing;
    } cases[] = {
        {"two loads, one played", 2, true, {}, {}, false, true, true},
        {"a third load changes nothing", 3, false, {}, {}, true, true, false},
        {"completed then closed",
         1,
         true,
         {"OnRewardedCompleted", "OnRewardedClosed"},
         {true},
         false,
         false,
         false},
        {"closed alone", 1, true, {"OnRewardedClosed"}, {false}, false, false, false},
        {"closed then completed",
         1,
         true,
         {"OnRewardedClosed", "OnRewardedCompleted"},
         {false},
         false,
         false,
         false},
        {"no advert playing",
         1,
         false,
         {"OnRewardedCompleted", "OnRewardedClosed"},
         {},
         true,
         false,
         false},
    };
    for (const auto& c : cases) {
        LaunchWithoutSdk();
        results.clear();
        for (int i = 0; i < c.loads; ++i) Post("AdManager", "OnRewardedLoaded", "ignored");
        // Delivers the loads before an advert is played, so that there is a slot to empty.
        engine().RunFrame();
        EXPECT_TRUE(SkelvaneManager::RewardedAvailable()) << c.name;
        if (c.play) {
            SkelvaneManager::PlayRewarded(Record());
            EXPECT_TRUE(SkelvaneManager::RewardedPlaying()) << c.name;
        }
        // All endings are posted before the frame runs, so they are handled in the order of the
        // table within one frame.
        for (const char* ending : c.endings) Post("AdManager", ending);
        engine().RunFrame();
        EXPECT_EQ(results, c.callbacks) << c.name;
        EXPECT_EQ(AdManager::instance->rewardedLoaded1, c.slot1) << c.name;
        EXPECT_EQ(AdManager::instance->rewardedLoaded2, c.slot2) << c.name;
        EXPECT_EQ(SkelvaneManager::RewardedPlaying(), c.playing) << c.name;
        // One filled slot is enough for an advert to be available.
        EXPECT_EQ(SkelvaneManager::RewardedAvailable(), c.slot1 || c.slot2) << c.name;
    }
}

TEST_F(SkelvaneManagerTest, TheCallbackIsKeptAfterItRanAndReplacedByTheNextAdvert) {
    LaunchWithoutSdk();
    std::vector<int> first, second;
    SkelvaneManager::PlayRewarded([&](bool ok) { first.push_back(ok); });
    // Replaces the first callback although its advert never reported an end, so the first one is
    // not called at all.
    SkelvaneManager::PlayRewarded([&](bool ok) { second.push_back(ok); });
    Post("AdManager", "OnRewardedCompleted");
    engine().RunFrame();
    EXPECT_TRUE(first.empty());
    // The vector holds int, so a completed advert appears as 1 and one merely closed as 0.
    EXPECT_EQ(second, std::vector<int>{1});
    ASSERT_TRUE(SkelvaneManager::onRewardedCompleted);
    // Marks an advert as playing without passing a callback. The closing below therefore reaches
    // the one kept from before, which adds the 0.
    AdManager::instance->RewardedStarted();  // also reachable as a message
    Post("AdManager", "OnRewardedClosed");
    engine().RunFrame();
    EXPECT_EQ(second, (std::vector<int>{1, 0}));
}

TEST_F(SkelvaneManagerTest, ARewardedAdvertOfTheDesktopSdkFromLoadToReward) {
    const struct {
        bool watch;
        bool expected;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        // At 60 frames a second the delay of 0.5 lasts 30 frames: after 20 nothing is loaded,
        // after 50 the advert is there.
        Launch(R"({"rewarded": {"count": 1, "loadDelay": 0.5, "length": 2}})");
        SkelvaneManager::Initialize();
        results.clear();
        engine().RunFrames(20);
        EXPECT_FALSE(SkelvaneManager::RewardedAvailable());
        engine().RunFrames(30);
        ASSERT_TRUE(SkelvaneManager::RewardedAvailable());
        SkelvaneManager::PlayRewarded(Record());
        // The configuration serves one advert, so playing it leaves none.
        EXPECT_FALSE(SkelvaneManager::RewardedAvailable());
        engine::GameObject* panel = engine().Find("DesktopAdvert");
        ASSERT_NE(panel, nullptr);
        // The length of 2 seconds is 120 frames, and two more take it past the end. Without them
        // the advert is closed early and reports false.
        if (c.watch) engine().RunFrames(2 * 60 + 2);
        panel->Find("Close")->GetComponent<engine::Button>()->Click();
        engine().RunFrames(2);
        // Exactly one result in both cases: closing a watched advert does not report a second
        // time.
        EXPECT_EQ(results, std::vector<bool>{c.expected});
        EXPECT_EQ(engine().Find("DesktopAdvert"), nullptr);
        EXPECT_FALSE(SkelvaneManager::RewardedPlaying());
    }
}

TEST_F(SkelvaneManagerTest, ThePackageNameIsCachedOnlyOnceTheSdkGaveOne) {
    Launch();
    auto native = std::make_shared<ScriptedSdk>();
    native->packageAnswers = {"", "com.secondlook.game", "changed"};
    // Set directly, without Initialize, so that the name requests are the only calls recorded.
    SkelvaneManager::skelvaneManager = native;
    // The first answer is not kept, so the next call asks again. The second is kept, and the third
    // call gets it without asking: "changed" is never fetched and two calls are recorded.
    EXPECT_EQ(SkelvaneManager::GetPackageName(), "");
    EXPECT_EQ(SkelvaneManager::GetPackageName(), "com.secondlook.game");
    EXPECT_EQ(SkelvaneManager::GetPackageName(), "com.secondlook.game");
    EXPECT_EQ(native->calls.size(), 2u);
    EXPECT_EQ(native->calls[0].first, "getPackageName");
    EXPECT_TRUE(native->calls[0].second.empty());
}

TEST_F(SkelvaneManagerTest, EachOperationCallsItsNativeMethodWithItsArguments) {
    Launch();
    SkelvaneManager::Initialize();
    auto native = std::make_shared<ScriptedSdk>();
    // Swapped in after Initialize, so calls made during the start are not in the list compared
    // below.
    SkelvaneManager::skelvaneManager = native;
    SkelvaneManager::ShowInterstitial();
    SkelvaneManager::PlayRewarded([](bool) {});
    SkelvaneManager::FBDeepLinkCallback("data");
    SkelvaneManager::SetFirebaseUserProperty("property", "value");
    SkelvaneManager::LogFirebaseEvent("played_3_sessions");
    SkelvaneManager::Vibrate(150);
    SkelvaneManager::IAP("T-1");
    SkelvaneManager::ShowNativeReview();
    using Args = platform::NativeArgs;
    // Some native names differ from the gateway's: PlayRewarded becomes ShowRewarded, and
    // FBDeepLinkCallback becomes FBDeferredAppLink. The arguments are compared with their types,
    // so the duration has to arrive as a 32-bit integer.
    const std::vector<std::pair<std::string, Args>> expected = {
        {"ShowInterstitial", {}},
        {"ShowRewarded", {}},
        {"FBDeferredAppLink", {std::string("data")}},
        {"SetFirebaseUserProperty", {std::string("property"), std::string("value")}},
        {"LogFirebaseEvent", {std::string("played_3_sessions")}},
        {"Vibrate", {std::int32_t{150}}},
        {"IAP", {std::string("T-1")}},
        {"ShowNativeReview", {}},
    };
    EXPECT_EQ(native->calls, expected);
    // The height comes from the gateway itself, as the unchanged call count shows.
    EXPECT_EQ(SkelvaneManager::GetBannerHeight(), 200.0f);
    EXPECT_EQ(native->calls.size(), expected.size());  // no native call for the banner
}

TEST_F(SkelvaneManagerTest, WithoutTheNativeSideEveryCallIsSafe) {
    Launch();
    platform::NativeBridge::SetCurrent(nullptr);  // a machine with no native SDK
    std::vector<bool> before;
    // Called before Initialize, so no receiver exists yet: no advert counts as playing, and the
    // callback is dropped.
    SkelvaneManager::PlayRewarded([&](bool ok) { before.push_back(ok); });
    SkelvaneManager::ShowInterstitial();
    SkelvaneManager::Vibrate(150);
    SkelvaneManager::GA("Menu", "", "", 0);
    SkelvaneManager::GameAnalyticsDesign("x", 1);
    EXPECT_EQ(SkelvaneManager::GetPackageName(), "");
    EXPECT_FALSE(SkelvaneManager::RewardedAvailable());
    EXPECT_FALSE(SkelvaneManager::RewardedPlaying());
    EXPECT_FALSE(SkelvaneManager::IsRemoteConfigReady());
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("start_hints"), "");

    SkelvaneManager::Initialize();
    EXPECT_FALSE(SkelvaneManager::skelvaneManager);
    SkelvaneManager::PlayRewarded([](bool) {});  // the bookkeeping is still done
    // Once the receivers exist, an advert counts as playing even though no native side shows one.
    EXPECT_TRUE(SkelvaneManager::RewardedPlaying());
    engine().RunFrames(3);
    EXPECT_TRUE(before.empty());
    // The screen reported before Initialize was not saved up for later and leaves no line in the
    // log.
    EXPECT_TRUE(Logged("screen").empty());
}

TEST_F(SkelvaneManagerTest, RemoteConfigurationIsEmptyUntilItArrivesAndOnlyTheFirstCounts) {
    LaunchWithoutSdk();
    engine().RunFrame();
    EXPECT_FALSE(SkelvaneManager::IsRemoteConfigReady());
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("start_hints"), "");
    // One value is a string and the other a number. Both are read back as text, so 2 becomes "2".
    Post("SkelvaneManager", "RemoteConfigCallback", R"({"start_hints": "8", "surprise_hints": 2})");
    engine().RunFrame();
    EXPECT_TRUE(SkelvaneManager::IsRemoteConfigReady());
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("start_hints"), "8");
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("surprise_hints"), "2");
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("hint_amount_win"), "");
    // The second configuration is ignored as a whole: it neither overwrites a known key nor adds
    // the one that was absent from the first.
    Post("SkelvaneManager", "RemoteConfigCallback",
         R"({"start_hints": "1", "hint_amount_win": "9"})");
    engine().RunFrame();
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("start_hints"), "8");
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("hint_amount_win"), "");
}

}  // namespace
