#pragma once
// Game-state tests run on a headless engine (for the preference store) and start and end
// with the static state at its initial values.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Preferences.h"
#include "game/state/StaticData.h"
#include "tests/support/GameStatics.h"
#include "tests/support/HeadlessEngine.h"

namespace game_test {

// What a new player's record reads as in storage.
inline std::string NewPlayerJson() {
    std::string levels;
    for (int id = 1; id <= 20; ++id)
        levels += (id > 1 ? ",\"" : "\"") + std::to_string(id) + ":0:0:0:0:\"";
    return "{\"hints\":5,\"maxUnlockedLevel\":20,\"unfinishedLevels\":[" + levels +
           "],\"rewardCount\":0,\"tutoDone\":false,\"lifeTutoDone\":false,\"levelPlayed\":0}";
}

class StateTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetGameStatics(); }
    void TearDown() override { testing_support::ResetGameStatics(); }

    static std::string Stored() {
        return engine::Preferences::GetString(game::PlayerData::kPreferenceKey);
    }
    // Forgets everything in memory and loads the stored record again, as a new launch would.
    static void Relaunch() {
        testing_support::ResetGameStatics();
        game::PlayerData::LoadPlayerData();
    }
    static game::PlayerData& Record() { return *game::StaticData::playerData; }

    testing_support::HeadlessEngine headless;
};

}  // namespace game_test
