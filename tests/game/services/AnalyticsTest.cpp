/*
 * Plays out game launches at chosen moments and checks what the analytics code keeps in
 * preferences and what it sends to a recorded log. Launches within a test share the stored
 * preferences, so several in a row act as the life of one install, from the first session through
 * milestones to the three-day event. The log grows across launches too, so a test interested in
 * one launch notes the log's length beforehand. Other tests start from damaged records, or drive
 * remote configuration, tracker hits, delayed progression events and the consent popup.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Preferences.h"
#include "game/services/Analytics.h"
#include "game/services/GDPRManager.h"
#include "platform/AppInfo.h"
#include "tests/game/services/ServicesTestFixture.h"

namespace {

using namespace std::chrono;
using Skelvane::Analytics;
using Skelvane::SkelvaneManager;
using Skelvane::UserData;

// Counts from midnight UTC of the day, so At(kInstallDay, hours{18}) is 18:00 UTC on 1 March 2025.
system_clock::time_point At(year_month_day day, seconds time = seconds{0}) {
    return sys_days{day} + time;
}
constexpr year_month_day kInstallDay{year{2025}, March, day{1}};

class AnalyticsTest : public services_test::ServicesTest {
protected:
    // One launch of the game at `now` (UTC), up to its first frame.
    Analytics& LaunchAt(system_clock::time_point now, const std::string& sdkConfig = "{}") {
        // The order matters: the clock must be in place before Initialize and the first frame, or
        // the session would be dated by some other time. The lambda copies `now` because the clock
        // is called after this function has returned.
        Launch(sdkConfig);
        Analytics::clock = [now] { return now; };
        SkelvaneManager::Initialize();
        engine().RunFrame();
        return *Analytics::instance;
    }
    // Leaves the text for the next LaunchAt to find, as if an earlier session had written it.
    void StoreRecord(const std::string& text) {
        Launch();
        engine::Preferences::SetString(UserData::kPreferenceKey, text);
    }
    static std::string Stored() { return engine::Preferences::GetString(UserData::kPreferenceKey); }
};

// One minute before midnight UTC still counts as 1 March, and the stored text is compared whole,
// so member order and empty members are part of the format.
TEST_F(AnalyticsTest, TheFirstLaunchStartsTheRecord) {
    const Analytics& analytics = LaunchAt(At(kInstallDay, hours{23} + minutes{59}));
    EXPECT_TRUE(Analytics::firstOpenEver);
    EXPECT_EQ(analytics.userData.sessionCount, 1);
    EXPECT_EQ(Stored(),
              R"({"SkelvaneId":"","token":"","installDate":"2025-03-01","sessionCount":1})");
    EXPECT_EQ(analytics.gameObject().name, "SkelvaneManager");
    EXPECT_TRUE(analytics.gameObject().keptAcrossScenes());

    // Only a minute after the first launch, but on the next date: the count goes up while the
    // install date stays.
    LaunchAt(At(kInstallDay) + days{1});
    EXPECT_FALSE(Analytics::firstOpenEver);
    EXPECT_EQ(Stored(),
              R"({"SkelvaneId":"","token":"","installDate":"2025-03-01","sessionCount":2})");
}

// All eight launches fall on the install day, an hour apart, so the three-day event cannot mix
// with the milestones.
TEST_F(AnalyticsTest, LaunchesThreeToSixAreMilestonesEachSentOnce) {
    std::vector<std::string> sentAt[9];
    for (int launch = 1; launch <= 8; ++launch) {
        // Events from earlier launches are still in the log; those past this position belong to
        // the launch under test.
        const std::size_t before = Logged("sdk_event").size();
        LaunchAt(At(kInstallDay, hours{launch}));
        const auto events = Logged("sdk_event");
        sentAt[launch].assign(events.begin() + static_cast<long>(before), events.end());
    }
    for (int launch : {1, 2, 7, 8}) EXPECT_TRUE(sentAt[launch].empty()) << launch;
    for (int launch = 3; launch <= 6; ++launch)
        EXPECT_EQ(sentAt[launch],
                  std::vector<std::string>{"played_" + std::to_string(launch) + "_sessions"});
}

// The record holds a date without a time, so the three days run from midnight of 1 March, not from
// the 18:00 launch. The limit is therefore 4 March 00:00:00, which is still too early; one second
// later the event goes out.
TEST_F(AnalyticsTest, TheThreeDayEventIsSentOnceStrictlyAfterThreeDays) {
    const struct {
        system_clock::time_point launch;
        bool sent;
    } launches[] = {
        {At(kInstallDay, hours{18}), false},
        {At(kInstallDay) + days{3}, false},  // exactly three days after midnight
        {At(kInstallDay) + days{3} + seconds{1}, true},
        {At(kInstallDay) + days{9}, false},  // once only
    };
    bool sentSoFar = false;
    for (const auto& l : launches) {
        const std::size_t before = Logged("sdk_event").size();
        LaunchAt(l.launch);
        const auto events = Logged("sdk_event");
        // Counts "D3" alone, because the third and fourth launches also send their session
        // milestones.
        const auto sent =
            std::count(events.begin() + static_cast<long>(before), events.end(), "D3");
        EXPECT_EQ(sent, l.sent ? 1 : 0);
        sentSoFar = sentSoFar || l.sent;
        // The key appears together with the event and remains, which is what keeps the launch on
        // day nine silent.
        EXPECT_EQ(engine::Preferences::HasKey("D3"), sentSoFar);
    }
    EXPECT_EQ(engine::Preferences::GetInt("D3"), 1);
}

// Thirty days would be ample for a readable date; two launches show that the bad text is not
// replaced by a date that then triggers the event.
TEST_F(AnalyticsTest, AnInstallDateThatIsNotADateNeverSendsTheThreeDayEvent) {
    StoreRecord(R"({"installDate":"1st of March","sessionCount":1})");
    LaunchAt(At(kInstallDay) + days{30});
    LaunchAt(At(kInstallDay) + days{31});
    const auto events = Logged("sdk_event");
    EXPECT_EQ(std::count(events.begin(), events.end(), "D3"), 0);
    EXPECT_FALSE(engine::Preferences::HasKey("D3"));
}

// Each member is rescued on its own. A usable count goes up by one (4 becomes 5), an unusable one
// such as the string "4" restarts at 1, and 2147483647 stays put instead of overflowing. A
// complete date survives even in cut-off text; otherwise the launch day, 5 March, takes its place.
TEST_F(AnalyticsTest, ADamagedRecordStillCountsTheLaunch) {
    // The huge runs of blanks and the deeply nested brackets also guard against reading that slows
    // down badly or recurses once per level and exhausts the stack.
    const std::string blanks(1'000'000, ' ');
    const struct {
        std::string stored;
        int sessionCount;
        const char* installDate;
    } cases[] = {
        {"not json at all", 1, "2025-03-05"},
        {"[1, 2, 3]", 1, "2025-03-05"},
        {R"({"installDate":"2024-11-02","sessionCount":)", 1, "2024-11-02"},  // cut off
        {R"({"SkelvaneId":7,"installDate":"2024-11-02","sessionCount":4})", 5, "2024-11-02"},
        {R"({"installDate":"2024-11-02","sessionCount":"4"})", 1, "2024-11-02"},
        {R"({"sessionCount":2147483647,"installDate":"2024-11-02"})", 2147483647, "2024-11-02"},
        // Hand-damaged: runs of blanks around the date, the text cut off after it.
        {R"({"installDate")" + blanks + ":" + blanks + R"("2024-11-02","sess)", 1, "2024-11-02"},
        {R"({"installDate":)" + blanks + R"("2024-11-0)", 1, "2025-03-05"},
        {R"({"x":"installDate","installDate":"2024-11-02")", 1, "2024-11-02"},
        {std::string(100'000, '[') + R"("installDate":"2024-11-02")", 1, "2024-11-02"},
        {std::string(100'000, '{') + std::string(100'000, '}'), 1, "2025-03-05"},
    };
    for (const auto& c : cases) {
        StoreRecord(c.stored);
        const Analytics& analytics = LaunchAt(At(year_month_day{year{2025}, March, day{5}}));
        // Shortened because some of the stored texts run to megabytes and would swamp a failure
        // message.
        const std::string name = c.stored.substr(0, 60);
        // A damaged record still proves an earlier launch, so this is not a first open.
        EXPECT_FALSE(Analytics::firstOpenEver) << name;
        EXPECT_EQ(analytics.userData.sessionCount, c.sessionCount) << name;
        EXPECT_EQ(analytics.userData.installDate, c.installDate) << name;
        EXPECT_EQ(analytics.userData.SkelvaneId, "") << name;
        const auto reread = UserData::FromJson(Stored());
        ASSERT_TRUE(reread) << name;  // mended in storage
        EXPECT_EQ(reread->sessionCount, c.sessionCount);
    }
}

// The game stores the record as a string; a hand-edited store holding the object itself is
// read as the record and stored again as the game writes it.
TEST_F(AnalyticsTest, ARecordStoredAsAnObjectIsReadAsTheRecord) {
    // Written straight to the file, before any launch, since SetString could store only a string.
    // The temporary stream closes at the end of the statement, so the text is on disk when
    // LaunchAt runs.
    std::ofstream(data.path() / "prefs.json")
        << R"({"skelvanedata": {"installDate": "2024-11-02", "sessionCount": 4}})";
    const Analytics& analytics = LaunchAt(At(kInstallDay));
    EXPECT_EQ(analytics.userData.sessionCount, 5);
    EXPECT_EQ(analytics.userData.installDate, "2024-11-02");
    EXPECT_EQ(Stored(),
              R"({"SkelvaneId":"","token":"","installDate":"2024-11-02","sessionCount":5})");
}

// Strings lose their quotes, numbers keep their spelling (0.50 stays "0.50"), null becomes an
// empty text, and arrays and objects stay as JSON text. Of a repeated name the first value wins,
// and members before a cut are kept.
TEST_F(AnalyticsTest, TheRemoteConfigurationIsReadMemberByMemberAsTexts) {
    using Dict = std::map<std::string, std::string, std::less<>>;
    const struct {
        const char* data;
        Dict expected;
    } cases[] = {
        {R"({"a":"x","b":3,"c":0.50,"d":true,"e":null,"f":[1,"2"],"g":{"h":-1}})",
         {{"a", "x"},
          {"b", "3"},
          {"c", "0.50"},
          {"d", "true"},
          {"e", ""},
          {"f", R"([1,"2"])"},
          {"g", R"({"h":-1})"}}},
        {R"({"start_hints":"8","surprise_hints":)", {{"start_hints", "8"}}},  // cut off
        {R"({"start_hints":"8","start_hints":"9"})", {{"start_hints", "8"}}},
        {R"({"start_hints":"8"} and more)", {{"start_hints", "8"}}},
        {R"(["start_hints", "8"])", {}},
        {R"("start_hints")", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // A new launch for each case keeps entries of the previous one out of the comparison.
        Analytics& analytics = LaunchAt(At(kInstallDay));
        analytics.RemoteConfigCallback(c.data);
        // Set even for empty or unusable data: it tells that an answer came, not that it held
        // anything.
        EXPECT_TRUE(analytics.remoteConfigFetched) << c.data;
        EXPECT_EQ(analytics.remoteConfigDictionnary, c.expected) << c.data;
    }
}

// An empty action makes a hit a screen view; "shop" with the action "buy" goes out as an event.
// Three hits share one tracker object.
TEST_F(AnalyticsTest, ScreenHitsAndEventHitsGoToTheTrackerMadeOnTheFirstHit) {
    settings.trackingCode = "UA-5550123-9";
    LaunchAt(At(kInstallDay));
    Skelvane::Settings::Apply(settings);
    EXPECT_FALSE(engine().Find("WebTracker"));
    SkelvaneManager::GA("Menu", "", "", 0);
    SkelvaneManager::GA("Level_0012", "", "", 0);
    SkelvaneManager::GA("shop", "buy", "pack2", 30);
    EXPECT_EQ(CountObjects("WebTracker"), 1);
    EXPECT_EQ(Logged("tracker_start"),
              std::vector<std::string>{platform::AppInfo::Get().identifier});
    EXPECT_EQ(Logged("screen"), (std::vector<std::string>{"Menu", "Level_0012"}));
    EXPECT_EQ(Logged("tracker_event"), std::vector<std::string>{"shop"});
    const auto lines = Lines();
    EXPECT_EQ(lines.back()["action"], "buy");
    EXPECT_EQ(lines.back()["label"], "pack2");
    EXPECT_EQ(lines.back()["value"], 30);
    // The tracking code must not reach the log in any line.
    for (const auto& line : lines) EXPECT_EQ(line.dump().find("5550123"), std::string::npos);
}

// A design event is in the log without a frame being run, while a progression event needs game
// time to pass.
TEST_F(AnalyticsTest, DesignEventsGoAtOnceAndProgressionEventsTwoSecondsLater) {
    settings.analyticsGameKey = "0123456789abcdef";
    Launch();
    Analytics::clock = [] { return At(kInstallDay); };
    Skelvane::Settings::Apply(settings);
    SkelvaneManager::Initialize();
    SkelvaneManager::GameAnalyticsDesign("tutorial:tuto_02_tapdiff1", 1);
    EXPECT_EQ(Logged("design"), std::vector<std::string>{"tutorial:tuto_02_tapdiff1"});
    SkelvaneManager::GameAnalyticsProgression(platform::ProgressionStatus::Complete, "0012", "", "",
                                              3);
    // At 60 frames a second, 119 frames stop just short of two seconds; two more carry the engine
    // past it.
    engine().RunFrames(119);
    EXPECT_TRUE(Logged("progression").empty());
    engine().RunFrames(2);
    EXPECT_EQ(Logged("progression"), std::vector<std::string>{"complete:0012"});
    const auto lines = Lines();
    const auto start = *std::find_if(lines.begin(), lines.end(),
                                     [](auto& l) { return l["kind"] == "analytics_start"; });
    const std::string version = platform::AppInfo::Get().version;
    EXPECT_EQ(start["buildVersions"], nlohmann::json({version, version}));
    // The log shows only that a key was set; the loop below checks that its text appears nowhere.
    EXPECT_EQ(start["gameKey"], "(set)");
    for (const auto& line : lines) EXPECT_EQ(line.dump().find("0123456789"), std::string::npos);
}

TEST_F(AnalyticsTest, TheConsentRequestOpensOnePopupUntilThePlayerAccepted) {
    LaunchAt(At(kInstallDay), R"({"consent": {"request": true, "delay": 0}})");
    int built = 0;
    // Set after the launch's own frame; the popup opens during the two frames that follow and so
    // uses this builder.
    Skelvane::GDPRManager::canvasTemplate = {"GDPRCanvas", [&](engine::GameObject&) { ++built; }};
    engine().RunFrames(2);
    EXPECT_EQ(CountObjects("GDPRManager"), 1);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(engine().Find("GDPRManager")->keptAcrossScenes());
    Analytics::instance->ShowGDPRConsent("");  // asked again while it is up
    EXPECT_EQ(CountObjects("GDPRManager"), 1);

    // With the answer stored and the old popup gone, only the preference can hold back a new one.
    // The frame lets the destruction take effect first.
    engine::Preferences::SetInt("gdprconsent", 1);
    engine().Destroy(*engine().Find("GDPRManager"));
    engine().RunFrame();
    Analytics::instance->ShowGDPRConsent("");
    EXPECT_EQ(CountObjects("GDPRManager"), 0);
    EXPECT_EQ(built, 1);
    // The template is static and its lambda refers to the local `built`, so it must not outlive
    // this test.
    Skelvane::GDPRManager::canvasTemplate = {};
}

}  // namespace
