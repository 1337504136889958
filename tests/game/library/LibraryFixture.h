#pragma once
// Library tests run the real "Menu" scene on a headless engine: the player record is
// written into a temporary data folder's preference file before launch, the desktop SDK
// stand-in and analytics log to events.jsonl, sounds go to a recording device, thumbnails
// are real image files (built-in ones in a temporary asset folder searched first, level
// files in the data folder), and touches are injected as pointer events in pixels. The
// download queue is the real one, pointed at a loopback port nobody serves; the daily
// level is stood in for by a small component in whatever state a test gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/io/Files.h"
#include "engine/locale/Culture.h"
#include "engine/locale/Localization.h"
#include "engine/media/Audio.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "game/level/DailyManager.h"
#include "game/level/DownloadManager.h"
#include "game/library/LevelBlock.h"
#include "game/library/MenuManager.h"
#include "game/library/RetryLevelBtn.h"
#include "game/library/ThumbnailManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Settings.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"
#include "platform/EventLog.h"
#include "platform/desktop/DesktopServices.h"
#include "tests/support/EventLogNames.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempDir.h"

namespace library_test {

using engine::Vec2;
using game::LevelBlock;
using game::MenuManager;
using Filter = game::MenuManager::Filter;

// A daily level in whatever state a test gives it.
class StandInDaily : public game::DailyManager {
protected:
    void OnCreate() override { ClaimSingleInstance(instance); }
};

// A progress string of a fresh level (bonus levels marked as the game marks them).
inline std::string FreshLevel(int id) {
    return game::PlayerData::CreateLevelString(id, 0, 0, 0, game::StaticData::IsBonusLevel(id), {});
}

inline std::vector<std::string> FreshLevels(const std::vector<int>& ids) {
    std::vector<std::string> levels;
    for (int id : ids) levels.push_back(FreshLevel(id));
    return levels;
}

inline std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

class LibraryTest : public ::testing::Test {
public:
    void SetUp() override {
        testing_support::ResetGameStatics();
        engine::AudioDevice::SetCurrent(&audio);
    }
    void TearDown() override {
        engine_.reset();
        services_.reset();
        testing_support::ResetGameStatics();
        engine::AudioDevice::SetCurrent(nullptr);
    }
    // The app ends; the data folder stays for the next launch.
    void Close() {
        engine_.reset();
        services_.reset();
        testing_support::ResetGameStatics();
    }
    // A fresh start within one test: no engine, an empty data folder, fresh statics.
    void Fresh() {
        TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            std::filesystem::remove_all(entry.path());
        audio.Clear();
        SetUp();
    }

    // The stored player record: levels up to `maxUnlocked` unlocked, `unfinished` the
    // progress strings of the levels not won yet.
    void Player(int maxUnlocked, const std::vector<std::string>& unfinished, bool tutoDone = true) {
        game::PlayerData record;
        record.hints = 5;
        record.maxUnlockedLevel = maxUnlocked;
        record.unfinishedLevels = unfinished;
        record.tutoDone = record.lifeTutoDone = tutoDone;
        std::ofstream(data.path() / "prefs.json")
            << nlohmann::json{{"playerdata", record.ToJson()}}.dump();
    }
    void Player(int maxUnlocked, const std::vector<int>& unfinished) {
        Player(maxUnlocked, FreshLevels(unfinished));
    }

    // Launches the app on the library: its scene is loaded and has run one frame.
    void Open(engine::Vec2i screen = {540, 960}) {
        backend.SetScreenSize(screen);
        std::filesystem::path sdkFile;
        if (!sdkConfig.empty()) {
            sdkFile = data.path() / "sdk.json";
            std::ofstream(sdkFile) << sdkConfig;
        }
        engine::Culture::SetSystemLanguageOverride(language);
        services_.emplace(data.path(), sdkFile, settings);
        std::vector<std::filesystem::path> roots = {assets.path()};
        for (auto& r : game::AssetRoots()) roots.push_back(r);
        engine_.emplace(backend, engine::EngineConfig{data.path(), roots, 1234});
        game::RegisterScenes(*engine_);
        if (daily)
            daily_ =
                engine_->CreateObject("Daily").AddComponent<StandInDaily>().handle<StandInDaily>();
        if (daily) daily(*daily_);
        engine_->LoadScene("Menu");
        engine_->ApplyPendingSceneLoad();
        engine_->RunFrame();
    }

    engine::Engine& engine() { return *engine_; }
    platform::desktop::DesktopSdk& sdk() { return *services_->bridge().sdk(); }
    MenuManager& menu() { return *MenuManager::instance; }
    game::ThumbnailManager& thumbs() { return *game::ThumbnailManager::instance; }
    game::DownloadManager& downloads() { return *game::DownloadManager::instance; }
    // Whether the library asked the download queue for the level.
    bool Requested(int id) {
        const auto& ids = downloads().cacheQueue.ids;
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    StandInDaily& standInDaily() { return *daily_; }

    // The tiles in display order, and their levels.
    std::vector<LevelBlock*> Tiles() {
        std::vector<LevelBlock*> tiles;
        for (auto& h : menu().levelBlocks) tiles.push_back(h.get());
        return tiles;
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (LevelBlock* t : Tiles()) ids.push_back(t->id);
        return ids;
    }
    LevelBlock* TileOf(int id) {
        for (LevelBlock* t : Tiles())
            if (t->id == id) return t;
        return nullptr;
    }

    // What the scroll view does when it moves the content: the position, then the event.
    void ScrollTo(float y) {
        menu().scrollContent->rect.anchoredPosition.y = y;
        menu().OnScrollMove({0, y});
    }
    float y() { return menu().scrollContent->rect.anchoredPosition.y; }
    float GridHeight() { return menu().levelContainer->rect.size().y; }
    float BannerHeight() { return menu().dailyContainer->rect.size().y; }

    // Frames until `done`, for work another thread finishes; at most `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_->RunFrame();
            std::this_thread::yield();
        }
        return done();
    }

    // UI units to pixels, both from the bottom-left.
    Vec2 ToPixels(Vec2 ui) const {
        return ui * (static_cast<float>(backend.ScreenSize().y) / 1000.f);
    }
    void Down(Vec2 ui) { backend.Inject({engine::PointerEvent::Kind::Down, 0, ToPixels(ui)}); }
    void Move(Vec2 ui) { backend.Inject({engine::PointerEvent::Kind::Move, 0, ToPixels(ui)}); }
    void Up(Vec2 ui) { backend.Inject({engine::PointerEvent::Kind::Up, 0, ToPixels(ui)}); }
    // A finger dragged from `from` by `by` over `frames` frames, then lifted.
    void Drag(Vec2 from, Vec2 by, int frames) {
        Down(from);
        engine_->RunFrame();
        for (int i = 1; i <= frames; ++i) {
            Move(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
            engine_->RunFrame();
        }
        Up(from + by);
        engine_->RunFrame();
    }
    // The centre of a tile on screen, in UI units.
    Vec2 CentreOf(const LevelBlock& tile) { return tile.gameObject().rect.CanvasBounds().Center(); }

    std::vector<std::string> Logged(std::string_view kind) const {
        return testing_support::LoggedNames(data.path() / platform::EventLog::kFileName, kind);
    }
    // The effects played, by clip name.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> played;
        for (const auto& p : audio.played())
            if (p.clip.starts_with("Sounds/")) played.push_back(p.clip);
        return played;
    }

    // A picture file of one colour, as PNG or JPEG by the name's extension.
    static void WritePicture(const std::filesystem::path& file, engine::Color color, int size = 8) {
        engine::Texture picture(size, size);
        for (int i = 0; i < size * size; ++i) {
            picture.pixels()[i * 4 + 0] = static_cast<std::uint8_t>(color.r * 255);
            picture.pixels()[i * 4 + 1] = static_cast<std::uint8_t>(color.g * 255);
            picture.pixels()[i * 4 + 2] = static_cast<std::uint8_t>(color.b * 255);
            picture.pixels()[i * 4 + 3] = 255;
        }
        std::filesystem::create_directories(file.parent_path());
        engine::files::WriteAtomically(
            file, file.extension() == ".png" ? picture.EncodePng() : picture.EncodeJpg(95));
    }
    // A built-in thumbnail in the test's asset folder.
    void BuiltInThumbnail(const std::string& name, engine::Color color) {
        WritePicture(assets.path() / "Thumbs_256" / (name + ".png"), color);
    }
    // A downloaded level's files in the data folder; `except` names one left out.
    void DownloadedLevel(int id, engine::Color thumbnail, std::string_view except = "") {
        const std::string n = std::to_string(id);
        const auto dir = data.path();
        if (except != "json") {
            std::filesystem::create_directories(dir / "jsons");
            std::ofstream(dir / "jsons" / (n + ".json"))
                << R"({"data": [{"x": 1, "y": 1, "r": 1}]})";
        }
        if (except != "jpg") WritePicture(dir / "jpgs" / (n + ".jpg"), {0.5f, 0.5f, 0.5f, 1});
        if (except != "png") WritePicture(dir / "pngs" / (n + ".png"), {0, 0, 0, 0});
        if (except != "thumb") WritePicture(dir / "thumbs" / (n + ".jpg"), thumbnail);
    }
    // The colour a tile's picture shows, or nothing while it shows no texture.
    static std::optional<engine::Color> PictureColour(const LevelBlock& tile) {
        const engine::RawImage* picture = tile.levelImg.get();
        if (!picture || !picture->texture) return std::nullopt;
        return picture->texture->GetPixel(picture->texture->width() / 2,
                                          picture->texture->height() / 2);
    }

    std::string language = "en";  // the device's language
    std::string sdkConfig;        // the desktop SDK's configuration (JSON); empty: its defaults
    std::function<void(StandInDaily&)> daily;  // set: a daily level stands by, prepared so
    testing_support::TempDir data;
    testing_support::TempDir assets;  // searched before the game's own assets
    platform::AppSettings settings;
    engine::HeadlessBackend backend;
    engine::RecordingAudioDevice audio;

private:
    std::optional<platform::desktop::DesktopServices> services_;
    std::optional<engine::Engine> engine_;
    engine::Handle<StandInDaily> daily_;
};

// Colours compared loosely: pictures go through JPEG.
inline bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f && std::abs(a.b - b.b) < 0.1f;
}

}  // namespace library_test
