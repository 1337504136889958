#pragma once
// The process-wide state of the game that outlives a test's engine: the shared static state,
// the native SDK gateway, the settings, the text tables and the stand-in device language.
// Every game test starts and ends with all of it as a fresh process has it.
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
    engine::Localization::Reset();
    engine::Culture::SetSystemLanguageOverride("");
}

}  // namespace testing_support
