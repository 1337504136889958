#pragma once
// The process-wide state of the game that outlives a test's engine: the shared static state,
// the native SDK gateway, the settings, the text tables and the stand-in device language.
// Every game test starts and ends with all of it as a fresh process has it, but for one
// thing: the content server is a loopback port nobody serves, so the download queue every
// scene carries asks nothing of the network unless a test serves content itself.
#include "engine/locale/Culture.h"
#include "engine/locale/Localization.h"
#include "game/services/Settings.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace testing_support {

inline void ResetGameStatics() {
    Skelvane::SkelvaneManager::Reset();
    Skelvane::Settings::Reset();
    game::StaticData::Reset();
    game::StaticData::SetBaseAddress("http://127.0.0.1:9");  // refused at once
    engine::Localization::Reset();
    engine::Culture::SetSystemLanguageOverride("");
    engine::Culture::SetDateOverride(std::nullopt);
}

}  // namespace testing_support
