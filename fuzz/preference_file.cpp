// The preference file (prefs.json) as a launch reads it: the store, then the player record
// and the analytics record read from it, and the store written back at the end.
#include "engine/io/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/Analytics.h"
#include "game/state/StaticData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::ScratchFolder() / "launch";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);  // files moved aside by the last input
    std::filesystem::create_directories(folder);
    fuzz::AsFile("launch/prefs.json", fuzz::Text(data, size));
    game::StaticData::Reset();
    {
        engine::HeadlessBackend backend;
        engine::Engine engine(backend, {folder, {}, 1});
        game::PlayerData::LoadPlayerData();
        engine.CreateObject("SkelvaneManager").AddComponent<Skelvane::Analytics>();
        FUZZ_CHECK(Skelvane::Analytics::instance &&
                   Skelvane::Analytics::instance->userData.sessionCount >= 1);
        engine.Shutdown();
    }
    // What the launch wrote is a store the next launch reads, with both records in it.
    const engine::PreferenceStore written(folder / "prefs.json");
    FUZZ_CHECK(written.HasKey(game::PlayerData::kPreferenceKey));
    FUZZ_CHECK(Skelvane::UserData::FromJson(written.GetString(Skelvane::UserData::kPreferenceKey)));
    game::StaticData::Reset();
    return 0;
}
