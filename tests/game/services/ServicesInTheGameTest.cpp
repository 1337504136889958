#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "tests/game/services/ServicesTestFixture.h"

namespace {

using Skelvane::SkelvaneManager;

// The game's own scenes with the desktop SDK set to serve a remote configuration and one
// rewarded advert: both show in events.jsonl, the advert also on screen.
class ServicesInTheGameTest : public services_test::ServicesTest {};

TEST_F(ServicesInTheGameTest, ARemoteConfigurationAndARewardedAdvertFromTheDesktopSdk) {
    engine::Engine& e = Launch(R"({
        "remoteConfig": {"start_hints": "8", "hint_amount_win": 4},
        "remoteConfigDelay": 1,
        "rewarded": {"count": 1, "loadDelay": 2, "length": 3}
    })");
    game::RegisterScenes(e);
    e.LoadScene(0);
    e.ApplyPendingSceneLoad();
    EXPECT_TRUE(SkelvaneManager::isInitialized);  // the library screen started the gateway
    EXPECT_TRUE(game::LanguageManager::instance);
    EXPECT_TRUE(game::AudioManager::instance);

    e.RunFrames(90);
    EXPECT_TRUE(SkelvaneManager::IsRemoteConfigReady());
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("start_hints"), "8");
    EXPECT_EQ(SkelvaneManager::GetRemoteConfig("hint_amount_win"), "4");
    EXPECT_FALSE(SkelvaneManager::RewardedAvailable());
    e.RunFrames(60);
    ASSERT_TRUE(SkelvaneManager::RewardedAvailable());

    std::vector<bool> rewards;
    SkelvaneManager::PlayRewarded([&](bool completed) { rewards.push_back(completed); });
    engine::GameObject* panel = e.Find("DesktopAdvert");
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->GetComponent<engine::Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(panel->Find("Countdown")->GetComponent<engine::TextLabel>()->text, "Reward in 3");
    e.LoadScene("FirstOpen");  // the advert lies over whatever scene is open
    e.RunFrames(3 * 60 + 2);
    panel = e.Find("DesktopAdvert");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Find("Countdown")->GetComponent<engine::TextLabel>()->text, "Reward earned");
    EXPECT_EQ(rewards, std::vector<bool>{true});  // earned at the end of the countdown
    panel->Find("Close")->GetComponent<engine::Button>()->Click();
    e.RunFrames(2);
    EXPECT_EQ(rewards, std::vector<bool>{true});  // the closing that follows counts no more
    EXPECT_EQ(e.Find("DesktopAdvert"), nullptr);

    // The SDK's and the gateway's own lines (the first launch also plays level 1 meanwhile,
    // which logs its screens and events between them).
    std::vector<nlohmann::json> lines;
    for (const auto& line : Lines())
        if (line["kind"] == "sdk_start" || line["kind"] == "analytics_start" ||
            line["kind"] == "remote_config" || line["kind"] == "rewarded")
            lines.push_back(line);
    std::vector<std::string> kinds;
    for (const auto& line : lines) kinds.push_back(line["kind"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"sdk_start", "analytics_start", "remote_config",
                                               "rewarded", "rewarded", "rewarded", "rewarded"}));
    EXPECT_EQ(lines[2]["value"]["start_hints"], "8");
    EXPECT_EQ(Logged("rewarded"),
              (std::vector<std::string>{"loaded", "shown", "completed", "closed"}));
}

}  // namespace
