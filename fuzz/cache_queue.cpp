// The download queue's stored list ("cachequeue"): the levels with files still missing.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "game/level/DownloadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto queue = game::CacheQueue::FromJson(fuzz::Text(data, size));
    if (!queue) return 0;
    std::vector<int> ids = queue->ids;
    for (int id : ids) FUZZ_CHECK(id >= 1);
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal ids side by side, so one pass over neighbours finds a repeat. It is done
    // on the copy because the reread check below compares queue->ids in the order it was read.
    FUZZ_CHECK(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
    const auto reread = game::CacheQueue::FromJson(queue->ToJson());
    FUZZ_CHECK(reread && reread->ids == queue->ids);
    return 0;
}
