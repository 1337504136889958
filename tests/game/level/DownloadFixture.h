#pragma once
// Download tests run the real download queue on a headless engine (fixed 1/60 s frames, so
// the 10-second waits cost frames, not time) against the real content server on loopback,
// serving a small tree of real level files. The desktop SDK stand-in gives the package
// name. A run can end and start again on the same data folder, as the app does.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/io/Preferences.h"
#include "engine/io/WebRequest.h"
#include "engine/media/Audio.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "game/level/DownloadManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"
#include "platform/desktop/DesktopServices.h"
#include "tests/support/GameStatics.h"
#include "tests/support/SampleContent.h"
#include "tests/support/TempDir.h"
#include "tools/content-server/ContentServer.h"

namespace download_test {

inline constexpr const char* kPackageName = "com.example.downloads";

class DownloadTest : public ::testing::Test {
public:
    DownloadTest() : content(SECONDLOOK_ASSETS_DIR), server(content.root()) {}

    void SetUp() override {
        testing_support::ResetGameStatics();
        engine::AudioDevice::SetCurrent(&audio);
        content.SetMaxLevel("100");
        port = server.Start();
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        Close();
        server.Stop();
        engine::AudioDevice::SetCurrent(nullptr);
    }

    // The app starts on the data folder: the services, the engine and the queue.
    void Launch() {
        testing_support::ResetGameStatics();
        game::StaticData::SetBaseAddress(
            baseAddress.empty() ? "http://127.0.0.1:" + std::to_string(port) : baseAddress);
        const auto sdkFile = data.path() / "sdk.json";
        engine::files::WriteAtomically(sdkFile,
                                       std::string(R"({"packageName": ")") + kPackageName + "\"}");
        services_.emplace(data.path(), sdkFile, platform::AppSettings{});
        std::vector<std::filesystem::path> roots = game::AssetRoots();
        engine_.emplace(backend, engine::EngineConfig{.dataDir = data.path(),
                                                      .assetRoots = roots,
                                                      .randomSeed = 1234,
                                                      .certificateAuthorities = authorities});
        game::RegisterScenes(*engine_);
        Skelvane::SkelvaneManager::Initialize();
        launchedAt = engine_->time();
        engine_->CreateObject("DownloadManager").AddComponent<game::DownloadManager>();
    }
    // The app ends without losing focus first (a crash, a kill): what is on disk stays.
    void Close() {
        engine_.reset();
        services_.reset();
        testing_support::ResetGameStatics();
    }

    engine::Engine& engine() { return *engine_; }
    game::DownloadManager& downloads() { return *game::DownloadManager::instance; }
    double Now() const { return engine_->time(); }

    // One frame. While the queue works (a request out, a file being checked and written)
    // the other threads get a moment, so game time does not race far ahead of them; its
    // 10-second pauses pass at full speed.
    void Frame() {
        engine_->RunFrame();
        if (engine_->web().activeCount() > 0 || game::StaticData::downloading)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    void RunSeconds(double seconds) {
        const double until = Now() + seconds;
        while (Now() < until) Frame();
    }
    // Frames until `done`, at most `seconds` of game time; `each` runs after every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds = 600,
                  const std::function<void()>& each = {}) {
        const double until = Now() + seconds;
        while (!done()) {
            if (Now() >= until) return false;
            Frame();
            if (each) each();
        }
        return true;
    }
    bool QueueEmpty() { return downloads().downloadQueueIds.empty() && !downloads().dlRoutine; }

    // The requests the server saw for a path ("/diff/levels/png/21.png"), or for any level
    // file when `path` is empty.
    int Requests(std::string_view path = "") const {
        int n = 0;
        for (const auto& r : server.Requests())
            n += path.empty() ? r.path.starts_with("/diff/levels/") : r.path == path;
        return n;
    }
    static std::string LevelPath(const game::LevelFile& file, int id) {
        return "/diff/levels/" + file.RequestPath(id);
    }

    // What prefs.json holds on disk now (not the store in memory).
    std::string StoredOnDisk(std::string_view key) const {
        const auto text = engine::files::ReadText(data.path() / "prefs.json");
        const auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (!json.is_object() || !json.contains(key)) return "";
        const auto& value = json[std::string(key)];
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
    // Writes a preference before launch.
    void StoreBeforeLaunch(const nlohmann::json& values) {
        engine::files::WriteAtomically(data.path() / "prefs.json", values.dump());
    }

    // A downloaded file is exactly what the server holds.
    bool OnDiskAsServed(const game::LevelFile& file, int id) const {
        const auto bytes = engine::files::ReadBytes(data.path() / file.DiskPath(id));
        return bytes && *bytes == content.Served(file.RequestPath(id));
    }

    testing_support::TempDir data;
    testing_support::SampleContent content;
    contentserver::ContentServer server;
    int port = 0;
    // Another server than the content server (its address), and the authorities to trust.
    std::string baseAddress;
    std::filesystem::path authorities;
    engine::HeadlessBackend backend;
    engine::RecordingAudioDevice audio;
    double launchedAt = 0;

private:
    std::optional<platform::desktop::DesktopServices> services_;
    std::optional<engine::Engine> engine_;
};

}  // namespace download_test
