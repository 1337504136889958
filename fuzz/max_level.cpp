// The content server's highest level (the body of "diff/max_level").
#include "fuzz/FuzzSupport.h"
#include "game/level/DownloadManager.h"
#include "game/state/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto level = game::DownloadManager::ReadMaxLevel(fuzz::Text(data, size));
    if (level) FUZZ_CHECK(*level >= 1 && *level <= game::PlayerData::kMostLevels);
    return 0;
}
