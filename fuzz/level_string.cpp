// A level progress string ("id:countWon:target:mistakes:special:founds") as a stored player
// record holds it.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "game/state/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::PlayerData;
    bool repeated = false;
    const auto level = PlayerData::ReadLevelString(fuzz::Text(data, size), &repeated);
    if (!level) return 0;
    // No found index twice, and what was read is written back as it reads.
    std::vector<int> founds = level->founds;
    std::sort(founds.begin(), founds.end());
    FUZZ_CHECK(std::adjacent_find(founds.begin(), founds.end()) == founds.end());
    const std::string written =
        PlayerData::CreateLevelString(level->id, level->countWon, level->target, level->mistakes,
                                      level->isSpecial ? 1 : 0, level->founds);
    const auto reread = PlayerData::ReadLevelString(written);
    FUZZ_CHECK(reread && reread->id == level->id && reread->target == level->target &&
               reread->mistakes == level->mistakes && reread->founds == level->founds &&
               reread->isSpecial == level->isSpecial && reread->countWon == level->countWon);
    return 0;
}
