// The stored player record ("playerdata") as the game loads it at launch: the record, its
// progress strings and the level tables built from them, then saved again.
#include "engine/io/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "game/state/StaticData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::PlayerData;
    using game::StaticData;
    engine::PreferenceStore& store = fuzz::Engine().preferences();
    StaticData::Reset();
    store.SetString(PlayerData::kPreferenceKey, fuzz::Text(data, size));
    PlayerData::LoadPlayerData();

    // Whatever was stored, the player can play: levels unlocked, every count in bounds.
    const PlayerData& record = *StaticData::playerData;
    FUZZ_CHECK(record.maxUnlockedLevel >= 1 && record.maxUnlockedLevel <= PlayerData::kMostLevels);
    for (int count : {record.hints, record.rewardCount, record.levelPlayed})
        FUZZ_CHECK(count >= 0 && count <= PlayerData::kMostCount);
    FUZZ_CHECK(StaticData::unfinishedLevelProgress.size() ==
               StaticData::unfinishedLevelData.size());
    for (const auto& [id, level] : StaticData::unfinishedLevelData) {
        FUZZ_CHECK(id >= 1 && id <= record.maxUnlockedLevel && level && level->id == id);
        FUZZ_CHECK(level->mistakes >= 0 && level->mistakes <= PlayerData::kMostCount);
        FUZZ_CHECK(level->target >= 0 && level->target <= PlayerData::kMostCount);
    }
    // And it is stored in the game's own form, which reads back in full.
    bool complete = false;
    const auto stored =
        PlayerData::FromJson(store.GetString(PlayerData::kPreferenceKey), &complete);
    FUZZ_CHECK(stored && complete);

    // The store starts the next input without this one's backup copies.
    store.DeleteKey(PlayerData::kBackupKey);
    for (int n = 2; n < 4; ++n)
        store.DeleteKey(std::string(PlayerData::kBackupKey) + "_" + std::to_string(n));
    return 0;
}
