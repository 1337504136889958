/*
 * Checks an append-only event log that holds one JSON object per line, and the desktop analytics
 * services that write into it. The tests write through a log inside an inner block, let it close,
 * and then read the file back, either as raw text or through EventLog::Read. A fixed clock makes
 * the exact text predictable where it matters. Secrets registered with the log, and keys handed to
 * the services, must not be found anywhere in that text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/EventLog.h"
#include "platform/desktop/LoggedAnalytics.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono;
using nlohmann::json;
using platform::EventLog;

// 2025-03-07T09:15:02.250Z
system_clock::time_point FixedTime() {
    return sys_days{year{2025} / March / 7} + hours{9} + minutes{15} + seconds{2} +
           milliseconds{250};
}

std::string FileText(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty text, not an error. Tests that look for the
    // absence of a word therefore also count the lines read.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EventLogTest : public ::testing::Test {
protected:
    // No test creates the "data" folder, so the log has to do it when it opens the file.
    std::filesystem::path file() const { return dir.path() / "data" / EventLog::kFileName; }
    testing_support::TempDir dir;
};

TEST_F(EventLogTest, EachEventIsOneLineWithTimeKindNameAndValueInThatOrder) {
    {
        EventLog log(file(), FixedTime);
        log.Append("screen", "Menu");
        // Numbers keep their type: the float is written as 1.0, the integer 3 below as 3, and a
        // missing value as null. Extra members follow after "value".
        log.Append("design", "tutorial:tuto_02_tapdiff1", 1.0f);
        log.Append("tracker_event", "shop", 3, {{"action", "buy"}, {"label", "pack"}});
    }
    // Raw text is compared because parsed objects would not show the order of the members.
    EXPECT_EQ(FileText(file()),
              "{\"time\":\"2025-03-07T09:15:02.250Z\",\"kind\":\"screen\",\"name\":\"Menu\","
              "\"value\":null}\n"
              "{\"time\":\"2025-03-07T09:15:02.250Z\",\"kind\":\"design\","
              "\"name\":\"tutorial:tuto_02_tapdiff1\",\"value\":1.0}\n"
              "{\"time\":\"2025-03-07T09:15:02.250Z\",\"kind\":\"tracker_event\","
              "\"name\":\"shop\",\"value\":3,\"action\":\"buy\",\"label\":\"pack\"}\n");
}

TEST_F(EventLogTest, ALaterRunAppendsAndReadersSkipACutOffLastLine) {
    { EventLog(file()).Append("screen", "Menu"); }
    { EventLog(file()).Append("screen", "Daily"); }
    std::ofstream(file(), std::ios::app) << "{\"time\":\"2025-03-07T09:1";  // a crash mid-line
    const std::vector<json> lines = EventLog::Read(file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Menu");
    EXPECT_EQ(lines[1]["name"], "Daily");
}

TEST_F(EventLogTest, SecretsNeverReachTheFileWhereverTheyWouldAppear) {
    const std::string code = "UA-1234567-8";
    // The quote and the backslash are escaped in JSON, so a search of the finished line for the
    // plain secret would miss it.
    const std::string quoted = "key\"with\\quote";
    {
        EventLog log(file(), FixedTime);
        EXPECT_TRUE(log.AddSecret(code));
        EXPECT_TRUE(log.AddSecret(quoted));
        EXPECT_FALSE(log.AddSecret("abc"));  // too short to mask without mangling the log
        // The secret is only part of the name here. Just that part is replaced, which leaves
        // "Level_(secret)".
        log.Append("screen", "Level_" + code);
        log.Append("user_property", "id", quoted);
        log.Append("design", "x", nullptr, {{"trackingCode", code}});
    }
    const std::string text = FileText(file());
    EXPECT_EQ(text.find("1234567"), std::string::npos);
    EXPECT_EQ(text.find("with"), std::string::npos);
    // Masking must leave each line readable as JSON, or Read would return fewer than three.
    EXPECT_EQ(EventLog::Read(file()).size(), 3u);
    EXPECT_EQ(EventLog::Read(file())[0]["name"], "Level_(secret)");
}

TEST_F(EventLogTest, TheDesktopAnalyticsServicesWriteWhatWasSentButNotTheirKeys) {
    {
        // Both services write to this one log, so it is declared first and outlives them.
        EventLog log(file(), FixedTime);
        platform::desktop::LoggedTracker tracker(log);
        platform::desktop::LoggedProgression progression(log);
        platform::TrackerConfig config;
        config.appId = "com.secondlook.game";
        config.trackingCode = "UA-99999-1";
        tracker.Start(config);
        tracker.ScreenHit("Menu");
        tracker.EventHit("shop", "buy", "pack", 2);
        progression.Start({{"0.1.0", "0.1.0"}, "game-key-1234", ""});
        progression.DesignEvent("reward_ad", 1);
        progression.ProgressionEvent(platform::ProgressionStatus::Complete, "world1", "level3", "",
                                     120);
    }
    const std::vector<json> lines = EventLog::Read(file());
    // One line for each of the six calls, in the order they were made.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["kind"], "tracker_start");
    // The log tells that a code was given, but not which.
    EXPECT_EQ(lines[0]["trackingCode"], "(set)");
    // The test sets no timeout, so this is the default of TrackerConfig.
    EXPECT_EQ(lines[0]["sessionTimeoutSeconds"], 1800);
    EXPECT_EQ(lines[1]["kind"], "screen");
    EXPECT_EQ(lines[2]["kind"], "tracker_event");
    EXPECT_EQ(lines[2]["value"], 2);
    EXPECT_EQ(lines[3]["gameKey"], "(set)");
    EXPECT_EQ(lines[3]["secretKey"], "(not set)");
    EXPECT_EQ(lines[4]["kind"], "design");
    EXPECT_EQ(lines[4]["value"], 1.0);
    // The status, in lower case, and the parts are joined with colons into one name.
    EXPECT_EQ(lines[5]["name"], "complete:world1:level3");
    EXPECT_EQ(lines[5]["value"], 120);
    const std::string text = FileText(file());
    EXPECT_EQ(text.find("UA-99999-1"), std::string::npos);
    EXPECT_EQ(text.find("game-key-1234"), std::string::npos);
}

}  // namespace
