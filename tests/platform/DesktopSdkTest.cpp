#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/AppInfo.h"
#include "platform/desktop/DesktopSdk.h"
#include "tests/support/EventLogNames.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using nlohmann::json;
using platform::desktop::DesktopBridge;
using platform::desktop::DesktopSdk;
using platform::desktop::DesktopSdkConfig;
using Showing = DesktopSdk::Showing;

// Stands where the game's receivers stand, and writes down what reaches them.
struct Received {
    std::string object, method, argument;
    bool operator==(const Received&) const = default;
};
// Both probes write to the same list, so the order of messages sent to different objects can be
// checked too.
class Probe : public engine::Component {
public:
    explicit Probe(std::vector<Received>& log) : log_(log) {}

protected:
    bool OnMessage(std::string_view method, const std::string& argument) override {
        log_.push_back({gameObject().name, std::string(method), argument});
        return true;
    }

private:
    std::vector<Received>& log_;
};

class DesktopSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These names are the addresses the SDK sends to, so the objects have to exist before any
        // message is due.
        for (const char* name : {"SkelvaneManager", "AdManager"})
            headless.engine.CreateObject(name).AddComponent<Probe>(received);
    }
    // The SDK as the game makes it: through the bridge, inside a running engine.
    DesktopSdk& Start(const std::string& configJson) {
        // Each call replaces the bridge and the object, so a test that starts the SDK again must
        // use the newly returned reference.
        config = DesktopSdkConfig::FromJson(configJson);
        // The streamed text is evaluated only when the check fails, that is when there is a
        // warning, so front() is not reached on an empty list.
        EXPECT_TRUE(config.warnings.empty()) << config.warnings.front();
        bridge = std::make_unique<DesktopBridge>(config, &log);
        object = bridge->NewObject(platform::desktop::kSdkClassName);
        EXPECT_TRUE(object);
        return *bridge->sdk();
    }
    // Sixty frames to the second, with a fraction of a frame dropped: 0.4 becomes 24 frames.
    void RunSeconds(double seconds) { headless.engine.RunFrames(static_cast<int>(seconds * 60)); }
    std::vector<std::string> Methods() const {
        std::vector<std::string> methods;
        for (const Received& r : received) methods.push_back(r.method);
        return methods;
    }
    // The names of the log lines of one kind, in order.
    std::vector<std::string> Logged(std::string_view kind) const {
        return testing_support::LoggedNames(log.file(), kind);
    }
    // Null while no advert is on screen. Countdown and ClickClose use the result unchecked, so
    // they may be called only while a panel is showing.
    engine::GameObject* Panel() const { return headless.engine.Find("DesktopAdvert"); }
    std::string Countdown() const {
        return Panel()->Find("Countdown")->GetComponent<engine::TextLabel>()->text;
    }
    void ClickClose() { Panel()->Find("Close")->GetComponent<engine::Button>()->Click(); }

    // Must be declared before the log, whose path is taken from this object's data folder during
    // construction.
    testing_support::HeadlessEngine headless;
    platform::EventLog log{headless.dataDir.path() / "events.jsonl"};
    DesktopSdkConfig config;
    std::unique_ptr<DesktopBridge> bridge;
    std::shared_ptr<platform::NativeObject> object;
    std::vector<Received> received;
};

TEST(DesktopSdkConfigTest, ReadsEveryMember) {
    const DesktopSdkConfig c = DesktopSdkConfig::FromJson(R"({
        "packageName": "org.example.look",
        "remoteConfig": {"start_hints": "8", "hint_amount_win": 3},
        "remoteConfigDelay": 1.5,
        "rewarded": {"count": -1, "preload": 2, "loadDelay": 0.25, "completes": false, "length": 7},
        "interstitial": {"enabled": true, "minInterval": 30, "length": 2},
        "consent": {"request": true, "delay": 0},
        "autoClose": 1
    })");
    EXPECT_TRUE(c.warnings.empty());
    EXPECT_EQ(c.packageName, "org.example.look");
    // Members keep their JSON types: the text "8" stays text and 3 stays a number.
    EXPECT_EQ(*c.remoteConfig, json({{"start_hints", "8"}, {"hint_amount_win", 3}}));
    EXPECT_EQ(c.remoteConfigDelay, 1.5);
    // -1 is accepted as a count, while -2 is refused in the next test.
    EXPECT_EQ(c.rewarded.count, -1);
    EXPECT_EQ(c.rewarded.preload, 2);
    EXPECT_EQ(c.rewarded.loadDelay, 0.25);
    EXPECT_FALSE(c.rewarded.completes);
    EXPECT_EQ(c.rewarded.length, 7);
    EXPECT_TRUE(c.interstitial.enabled);
    EXPECT_EQ(c.interstitial.minInterval, 30);
    EXPECT_TRUE(c.consent.request);
    EXPECT_EQ(c.autoClose, 1);
}

TEST(DesktopSdkConfigTest, AValueThatCannotBeUsedKeepsItsDefaultAndIsReported) {
    const struct {
        const char* text;
        const char* warningMentions;
    } cases[] = {
        {R"({"remoteConfig": [1, 2]})", "remoteConfig"},
        {R"({"remoteConfigDelay": -1})", "remoteConfigDelay"},
        {R"({"rewarded": {"count": -2}})", "rewarded.count"},
        {R"({"rewarded": {"preload": 0}})", "rewarded.preload"},
        {R"({"rewarded": {"completes": "yes"}})", "rewarded.completes"},
        {R"({"interstitial": {"minInterval": "soon"}})", "interstitial.minInterval"},
        {R"({"consent": true})", "consent"},
        {R"({"rewardedAdverts": 3})", "rewardedAdverts"},
        {R"([1])", "not a JSON object"},
        {R"({"packageName": )", "not a JSON object"},
    };
    const DesktopSdkConfig defaults;
    for (const auto& c : cases) {
        const DesktopSdkConfig read = DesktopSdkConfig::FromJson(c.text);
        // Each text holds one mistake and must give exactly one warning, which names a nested
        // member by its dotted path, such as rewarded.count.
        ASSERT_EQ(read.warnings.size(), 1u) << c.text;
        EXPECT_NE(read.warnings[0].find(c.warningMentions), std::string::npos) << read.warnings[0];
        EXPECT_EQ(read.remoteConfig, defaults.remoteConfig) << c.text;
        EXPECT_EQ(read.remoteConfigDelay, defaults.remoteConfigDelay) << c.text;
        EXPECT_EQ(read.rewarded.count, defaults.rewarded.count) << c.text;
        EXPECT_EQ(read.rewarded.preload, defaults.rewarded.preload) << c.text;
        EXPECT_TRUE(read.rewarded.completes) << c.text;
        EXPECT_FALSE(read.consent.request) << c.text;
    }
    // A named file that cannot be read is reported; an empty path means that no file was wanted
    // and is silent.
    EXPECT_EQ(DesktopSdkConfig::Load("/nonexistent/sdk.json").warnings.size(), 1u);
    EXPECT_TRUE(DesktopSdkConfig::Load("").warnings.empty());
}

TEST_F(DesktopSdkTest, OnlyTheSdkClassCanBeMade) {
    // The bridge works without an event log. A refused class name leaves sdk() null, so the SDK
    // comes into being only with the right class.
    DesktopBridge b({}, nullptr);
    EXPECT_EQ(b.NewObject("org.example.Unknown"), nullptr);
    EXPECT_EQ(b.sdk(), nullptr);
    EXPECT_NE(b.NewObject(platform::desktop::kSdkClassName), nullptr);
}

TEST_F(DesktopSdkTest, TheRemoteConfigurationArrivesOnceAfterItsDelay) {
    Start(R"({"remoteConfig": {"start_hints": "8"}, "remoteConfigDelay": 0.5})");
    // 24 frames, short of the 30 that make up the half second. The next run goes well past it.
    RunSeconds(0.4);
    EXPECT_TRUE(received.empty());
    RunSeconds(1.0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0],
              (Received{"SkelvaneManager", "RemoteConfigCallback", R"({"start_hints":"8"})"}));
    RunSeconds(2);
    EXPECT_EQ(received.size(), 1u);
    const auto lines = platform::EventLog::Read(log.file());
    ASSERT_EQ(Logged("remote_config").size(), 1u);
    // The message carries the configuration as JSON text, but the log line holds it as an object.
    EXPECT_EQ(lines.back()["value"], json({{"start_hints", "8"}}));
}

// By default an empty configuration comes soon, as on a phone with a good network.
TEST_F(DesktopSdkTest, WithoutAFileAnEmptyRemoteConfigurationArrivesAfterHalfASecond) {
    Start("{}");
    RunSeconds(0.4);
    EXPECT_TRUE(received.empty());
    RunSeconds(0.2);
    ASSERT_EQ(Methods(), std::vector<std::string>{"RemoteConfigCallback"});
    EXPECT_EQ(received[0].argument, "{}");
}

TEST_F(DesktopSdkTest, ANullRemoteConfigurationIsNeverSentUntilAScriptSendsOne) {
    // Null differs from leaving the member out: without it an empty configuration is sent after
    // half a second, with null nothing is sent.
    DesktopSdk& sdk = Start(R"({"remoteConfig": null})");
    RunSeconds(3);
    EXPECT_TRUE(received.empty());
    sdk.SendRemoteConfig(R"({"surprise_hints":"2"})");
    headless.engine.RunFrame();
    ASSERT_EQ(Methods(), std::vector<std::string>{"RemoteConfigCallback"});
    EXPECT_EQ(received[0].argument, R"({"surprise_hints":"2"})");
}

TEST_F(DesktopSdkTest, AWatchedRewardedAdvertShowsItsPanelThenCompletesThenCloses) {
    DesktopSdk& sdk =
        Start(R"({"remoteConfig": null, "rewarded": {"count": 1, "loadDelay": 0.5, "length": 2}})");
    // Twice the load delay, so the advert is ready. The null remote configuration keeps other
    // messages out of the list.
    RunSeconds(1);
    EXPECT_EQ(Methods(), std::vector<std::string>{"OnRewardedLoaded"});
    EXPECT_EQ(received[0].object, "AdManager");
    EXPECT_EQ(sdk.rewardedReady(), 1);

    object->Call("ShowRewarded", {});
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(sdk.showing(), Showing::Rewarded);
    // The panel has to outlive a scene change, so that an advert on screen is not lost with the
    // scene beneath it.
    EXPECT_TRUE(Panel()->keptAcrossScenes());
    EXPECT_GT(Panel()->GetComponent<engine::Canvas>()->sortingOrder, 1000);
    // The backdrop covers the whole screen and takes the touches meant for the game.
    engine::GameObject* backdrop = Panel()->Find("Backdrop");
    const engine::Vec2 screen = headless.engine.screenSizeUI();
    EXPECT_EQ(backdrop->rect.CanvasBounds(), (engine::Rect{0, 0, screen.x, screen.y}));
    EXPECT_TRUE(backdrop->GetComponent<engine::Image>()->touchTarget);
    EXPECT_EQ(Countdown(), "Reward in 2");
    RunSeconds(1.5);
    // The remaining time is rounded up: 2 - 1.5 leaves 0.5 second, shown as 1.
    EXPECT_EQ(Countdown(), "Reward in 1");
    EXPECT_EQ(Methods().size(), 1u);

    RunSeconds(1);  // the countdown ends
    EXPECT_EQ(Countdown(), "Reward earned");
    // The reward is announced when the countdown ends, before the player closes the panel, so
    // completion comes ahead of closing.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"OnRewardedLoaded", "OnRewardedCompleted"}));
    ASSERT_NE(Panel(), nullptr);  // waits for the player to close it
    ClickClose();
    headless.engine.RunFrame();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(sdk.showing(), Showing::None);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"OnRewardedLoaded", "OnRewardedCompleted",
                                                   "OnRewardedClosed"}));
    RunSeconds(3);  // the network had one advert: no more loads
    EXPECT_EQ(Methods().size(), 3u);
    EXPECT_EQ(Logged("rewarded"),
              (std::vector<std::string>{"loaded", "shown", "completed", "closed"}));
    // The last line is the closing one, and its value is true after an advert that ran to its end.
    EXPECT_EQ(platform::EventLog::Read(log.file()).back()["value"], true);
}

TEST_F(DesktopSdkTest, ThePanelTakesTheTouchesAndItsCloseButtonClosesIt) {
    // A game screen beneath, with a button over the whole screen.
    int gameClicks = 0;
    engine::GameObject& screen = headless.engine.CreateObject("GameScreen");
    screen.AddComponent<engine::Canvas>();
    engine::GameObject& under = headless.engine.CreateObject("Under", &screen);
    under.rect.Stretch();
    under.AddComponent<engine::Image>();
    under.AddComponent<engine::Button>().onClick = [&] { ++gameClicks; };

    DesktopSdk& sdk = Start(R"({"rewarded": {"count": 1, "loadDelay": 0}})");
    headless.engine.RunFrame();
    object->Call("ShowRewarded", {});
    // The canvas is 1000 units high whatever the window, while touches are injected in pixels. A
    // window 1500 pixels high would give 1.5 pixels to a unit.
    const float pixelsPerUnit = static_cast<float>(headless.engine.screenSize().y) / 1000.f;
    auto tap = [&](engine::Vec2 canvasPoint) {
        const engine::Vec2 at = canvasPoint * pixelsPerUnit;
        // Press and release fall in separate frames, like a real tap, and the frames after the
        // release let its effects settle before the checks.
        headless.backend.Inject({engine::PointerEvent::Kind::Down, 0, at});
        headless.engine.RunFrame();
        headless.backend.Inject({engine::PointerEvent::Kind::Up, 0, at});
        headless.engine.RunFrames(2);
    };
    tap(headless.engine.screenSizeUI() * 0.5f);  // on the advert, away from its button
    EXPECT_EQ(sdk.showing(), Showing::Rewarded);
    // The button's place is read while the panel still exists; closing destroys it.
    tap(Panel()->Find("Close")->rect.CanvasBounds().Center());
    EXPECT_EQ(sdk.showing(), Showing::None);
    EXPECT_EQ(gameClicks, 0);
    // Closed before the countdown ended, so there is no completion. Only seven frames have run
    // since the start, so the default remote configuration, due after half a second, is not in the
    // list yet.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"OnRewardedLoaded", "OnRewardedClosed"}));
    tap(headless.engine.screenSizeUI() * 0.5f);  // the game has its screen back
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(DesktopSdkTest, HowARewardedAdvertEndsDecidesItsMessages) {
    // Every row runs on a newly started SDK. The expected lists leave out the load message, which
    // is sent before the advert is asked for.
    const struct {
        const char* config;
        void (*act)(DesktopSdk&);
        std::vector<std::string> messages;
    } cases[] = {
        {R"({"rewarded": {"count": 1, "loadDelay": 0}})",
         [](DesktopSdk& s) { s.WatchToEnd(); },
         {"OnRewardedCompleted", "OnRewardedClosed"}},
        {R"({"rewarded": {"count": 1, "loadDelay": 0}})",
         [](DesktopSdk& s) { s.LeaveEarly(); },
         {"OnRewardedClosed"}},
        {R"({"rewarded": {"count": 1, "loadDelay": 0, "completes": false}})",
         [](DesktopSdk& s) { s.WatchToEnd(); },
         {"OnRewardedClosed"}},
        // Asked to show with nothing loaded: the failure reads as a closing.
        {R"({})", [](DesktopSdk&) {}, {"OnRewardedClosed"}},
    };
    for (const auto& c : cases) {
        received.clear();
        DesktopSdk& sdk = Start(c.config);
        headless.engine.RunFrames(2);
        // Messages received before the request are skipped in the comparison: one load message in
        // the first three rows, none in the last, where nothing is loaded.
        const std::size_t loads = received.size();
        object->Call("ShowRewarded", {});
        c.act(sdk);
        headless.engine.RunFrame();
        const std::vector<std::string> all = Methods();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(loads), all.end()),
                  c.messages)
            << c.config;
        EXPECT_EQ(Panel(), nullptr) << c.config;
    }
}

// With a load delay of 1 second the first advert is ready by 1.5. After the close, half a second
// is too short for the second one and 1.5 seconds is enough.
TEST_F(DesktopSdkTest, TheNextAdvertLoadsAfterTheLastOneClosed) {
    DesktopSdk& sdk = Start(R"({"rewarded": {"count": 2, "loadDelay": 1}})");
    RunSeconds(1.5);
    EXPECT_EQ(sdk.rewardedReady(), 1);  // one kept ready at a time
    object->Call("ShowRewarded", {});
    sdk.WatchToEnd();
    EXPECT_EQ(sdk.rewardedReady(), 0);
    RunSeconds(0.5);
    EXPECT_EQ(sdk.rewardedReady(), 0);
    RunSeconds(1);
    EXPECT_EQ(sdk.rewardedReady(), 1);
    object->Call("ShowRewarded", {});
    sdk.WatchToEnd();
    RunSeconds(3);
    EXPECT_EQ(sdk.rewardedReady(), 0);  // the network's two adverts are spent
    EXPECT_EQ(Logged("rewarded"),
              (std::vector<std::string>{"loaded", "shown", "completed", "closed", "loaded", "shown",
                                        "completed", "closed"}));
}

TEST_F(DesktopSdkTest, AnAdvertCanCloseByItselfAfterItsCountdown) {
    DesktopSdk& sdk =
        Start(R"({"remoteConfig": null, "rewarded": {"count": 1, "loadDelay": 0, "length": 1},
                                "autoClose": 0.5})");
    headless.engine.RunFrame();
    object->Call("ShowRewarded", {});
    // The countdown takes 1 second and the automatic close another 0.5, so at 1.2 the finished
    // advert is still up and at 1.7 it is gone.
    RunSeconds(1.2);
    EXPECT_EQ(sdk.showing(), Showing::Rewarded);
    RunSeconds(0.5);
    EXPECT_EQ(sdk.showing(), Showing::None);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"OnRewardedLoaded", "OnRewardedCompleted",
                                                   "OnRewardedClosed"}));
}

// The interval runs from the moment an advert is shown, not from its close. The first is shown at
// 0 and closed at 1.5; a request at 6.5 is refused, and one at 10.5 succeeds although only 9
// seconds have passed since the close. The refused request does not restart the wait.
TEST_F(DesktopSdkTest, InterstitialsAreFrequencyCapped) {
    DesktopSdk& sdk = Start(
        R"({"remoteConfig": null, "interstitial": {"enabled": true, "minInterval": 10, "length": 1}})");
    object->Call("ShowInterstitial", {});
    EXPECT_EQ(sdk.showing(), Showing::Interstitial);
    // The second request is logged as busy and leaves the advert on screen as it was.
    object->Call("ShowInterstitial", {});  // one is already on screen
    EXPECT_EQ(Countdown(), "Ends in 1");
    RunSeconds(1.5);
    EXPECT_EQ(Countdown(), "Advert over");
    ClickClose();
    RunSeconds(5);
    object->Call("ShowInterstitial", {});  // 6.5 s after the last one
    EXPECT_EQ(sdk.showing(), Showing::None);
    RunSeconds(4);
    object->Call("ShowInterstitial", {});
    EXPECT_EQ(sdk.showing(), Showing::Interstitial);
    EXPECT_EQ(Logged("interstitial"),
              (std::vector<std::string>{"shown", "busy", "closed", "rate_limited", "shown"}));
    EXPECT_TRUE(received.empty());  // interstitials send the game nothing
}

TEST_F(DesktopSdkTest, WithInterstitialsSwitchedOffNoneIsShown) {
    // Interstitials are off unless the configuration enables them. The request is still logged, as
    // no_fill, and no panel opens.
    DesktopSdk& sdk = Start("{}");
    object->Call("ShowInterstitial", {});
    EXPECT_EQ(sdk.showing(), Showing::None);
    EXPECT_EQ(Logged("interstitial"), std::vector<std::string>{"no_fill"});
}

TEST_F(DesktopSdkTest, TheConsentRequestComesWhenConfigured) {
    Start(R"({"remoteConfig": null, "consent": {"request": true, "delay": 0.25}})");
    RunSeconds(1);
    // Whole records are compared, so the receiving object and the empty argument are checked along
    // with the method, and a second request would fail the test.
    EXPECT_EQ(received, (std::vector<Received>{{"SkelvaneManager", "ShowGDPRConsent", ""}}));
}

TEST_F(DesktopSdkTest, PackageNameVibrationReviewAndEventsAreAnsweredAndRecorded) {
    DesktopSdk& sdk = Start(R"({"packageName": "org.example.look"})");
    EXPECT_EQ(object->CallString("getPackageName", {}), "org.example.look");
    // The integer type is written out because std::get below reads the argument back as exactly
    // std::int32_t.
    object->Call("Vibrate", {std::int32_t{150}});
    object->Call("ShowNativeReview", {});
    object->Call("LogFirebaseEvent", {std::string("played_3_sessions")});
    object->Call("SetFirebaseUserProperty", {std::string("level"), std::string("12")});
    object->Call("IAP", {std::string("T-77")});
    object->Call("FBDeferredAppLink", {std::string("link")});
    // A method the SDK does not know is logged as an unknown call rather than stopping the
    // program.
    object->Call("Teleport", {});
    EXPECT_EQ(sdk.CountCalls("Vibrate"), 1);
    // Index 1, because the package name query is recorded as the first call.
    EXPECT_EQ(std::get<std::int32_t>(sdk.calls()[1].args.at(0)), 150);
    EXPECT_EQ(sdk.CountCalls("ShowNativeReview"), 1);
    const auto lines = platform::EventLog::Read(log.file());
    // One line for the start and one for each of the seven calls after the package name query,
    // which adds none. No frame has run, so the default remote configuration has not added a line.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0]["kind"], "sdk_start");
    EXPECT_EQ(lines[1]["kind"], "vibrate");
    EXPECT_EQ(lines[1]["value"], 150);
    EXPECT_EQ(lines[2]["kind"], "review");
    EXPECT_EQ(lines[3]["kind"], "sdk_event");
    EXPECT_EQ(lines[3]["name"], "played_3_sessions");
    EXPECT_EQ(lines[4]["value"], "12");
    EXPECT_EQ(lines[5]["name"], "T-77");
    EXPECT_EQ(lines[6]["value"], "link");
    EXPECT_EQ(lines[7]["kind"], "sdk_unknown_call");

    // Without a configured package name the answer falls back to the application's own identifier.
    DesktopBridge plain({}, nullptr);
    EXPECT_EQ(plain.NewObject(platform::desktop::kSdkClassName)->CallString("getPackageName", {}),
              platform::AppInfo::Get().identifier);
}

}  // namespace
