#pragma once
// Service tests run the real pieces: a headless engine on a temporary data folder with the
// game's built-in resources, the desktop SDK stand-in behind the native bridge, and the
// desktop analytics services writing events.jsonl. Every static of the services starts
// and ends fresh.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/locale/Culture.h"
#include "engine/locale/Localization.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Settings.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"
#include "platform/desktop/DesktopServices.h"
#include "tests/support/EventLogNames.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempDir.h"

namespace services_test {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetGameStatics(); }
    void TearDown() override {
        engine_.reset();
        services_.reset();
        testing_support::ResetGameStatics();
    }

    // A launch of the app: a new engine on the same data folder, the desktop services with
    // this SDK configuration (JSON text), the services' statics as in a fresh process.
    engine::Engine& Launch(const std::string& sdkConfig = "{}") {
        engine_.reset();
        services_.reset();
        testing_support::ResetGameStatics();
        const std::filesystem::path configFile = data.path() / "sdk.json";
        std::ofstream(configFile) << sdkConfig;
        services_.emplace(data.path(), configFile, settings);
        EXPECT_TRUE(services_->warnings().empty()) << services_->warnings().front();
        engine_.emplace(backend, engine::EngineConfig{data.path(), game::AssetRoots(), 1234});
        return *engine_;
    }
    engine::Engine& engine() { return *engine_; }
    platform::desktop::DesktopSdk& sdk() { return *services_->bridge().sdk(); }

    // The log's lines of one kind, by name.
    std::vector<std::string> Logged(std::string_view kind) const {
        return testing_support::LoggedNames(data.path() / platform::EventLog::kFileName, kind);
    }
    std::vector<nlohmann::json> Lines() const {
        return platform::EventLog::Read(data.path() / "events.jsonl");
    }
    int CountObjects(std::string_view name) const {
        int count = 0;
        for (auto& root : engine_->roots())
            root->Visit([&](engine::GameObject& o) {
                count += o.name == name && !o.destroyPending();
                return true;
            });
        return count;
    }

    testing_support::TempDir data;
    platform::AppSettings settings;
    engine::HeadlessBackend backend;
    std::optional<platform::desktop::DesktopServices> services_;
    std::optional<engine::Engine> engine_;
};

}  // namespace services_test
