// The remote configuration as the native SDK hands it over: a JSON object of settings, read
// member by member into texts.
#include "fuzz/FuzzSupport.h"
#include "game/services/Analytics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Skelvane::Analytics& analytics =
        fuzz::Engine().CreateObject("SkelvaneManager").AddComponent<Skelvane::Analytics>();
    analytics.remoteConfigFetched = false;
    analytics.remoteConfigDictionnary.clear();
    analytics.RemoteConfigCallback(fuzz::Text(data, size));
    FUZZ_CHECK(analytics.remoteConfigFetched);
    for (const char* key : {"start_hints", "surprise_hints", "hint_amount_rewarded",
                            "hint_amount_win", "hint_amount_daily", "reward_every_X_level"})
        analytics.GetRemoteConfig(key);
    return 0;
}
