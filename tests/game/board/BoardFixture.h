#pragma once
// Board tests run the real "Board" scene on a headless engine: levels are written as real
// files (JPEG photograph, PNG overlay, difference file) into a temporary data folder, the
// desktop SDK stand-in and analytics log events to events.jsonl, and touches are injected
// as pointer events in pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/locale/Localization.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "game/board/BoardManager.h"
#include "game/board/ErrorManager.h"
#include "game/board/LevelLoader.h"
#include "game/level/DailyManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Settings.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"
#include "platform/EventLog.h"
#include "platform/desktop/DesktopServices.h"
#include "tests/support/EventLogNames.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempDir.h"

namespace board_test {

using engine::Vec2;

// Five differences well apart, in the file's units (x 0..765, y 0..541.9).
inline const std::string kFiveDifferences = R"({"id": 42, "data": [
    {"x": 100, "y": 100, "r": 40}, {"x": 650, "y": 100, "r": 40}, {"x": 382.5, "y": 270.9375, "r": 54},
    {"x": 100, "y": 450, "r": 10}, {"x": 650, "y": 450, "r": 40}]})";

// The daily level's owner as a finished download leaves it: the pictures and the
// difference text of 1 May in memory.
class TodaysDaily : public game::DailyManager {
protected:
    void OnCreate() override {
        instance = handle<game::DailyManager>();
        gameObject().KeepAcrossScenes();
        dailyJpg = std::make_shared<engine::Texture>(1080, 765);
        dailyPng = std::make_shared<engine::Texture>(1080, 765);
        dailyJsonTxt = kFiveDifferences;
        today = "0105";
    }
};

class BoardTest : public ::testing::Test {
public:
    void SetUp() override { testing_support::ResetGameStatics(); }
    // A fresh start within one test: no engine, an empty data folder, fresh statics.
    void Fresh() {
        TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            std::filesystem::remove_all(entry.path());
        SetUp();
    }
    void TearDown() override {
        game::DailyManager::instance.reset();
        engine_.reset();
        services_.reset();
        testing_support::ResetGameStatics();
    }
    // The process ends and a new one starts on the same data folder; Open then opens a
    // level in it.
    void Restart() { TearDown(); }

    // A downloaded level in the data folder: a plain photograph, an empty overlay.
    void WriteLevel(int id, const std::string& differenceFile, bool photo = true,
                    bool overlay = true) {
        const auto dir = data.path();
        std::filesystem::create_directories(dir / "jsons");
        std::filesystem::create_directories(dir / "jpgs");
        std::filesystem::create_directories(dir / "pngs");
        const std::string n = std::to_string(id);
        for (const char* old : {"jsons/", "jpgs/", "pngs/"})
            for (const char* ext : {".json", ".jpg", ".png"})
                std::filesystem::remove(dir / (old + n + ext));
        if (!differenceFile.empty()) std::ofstream(dir / "jsons" / (n + ".json")) << differenceFile;
        engine::Texture picture(1080, 765);
        for (int i = 0; i < 1080 * 765; ++i) picture.pixels()[i * 4 + 3] = 255;
        if (photo) Write(dir / "jpgs" / (n + ".jpg"), picture.EncodeJpg());
        if (overlay) Write(dir / "pngs" / (n + ".png"), engine::Texture(1080, 765).EncodePng());
    }

    // A built-in level, as the game ships levels 1 to 20: the same files under
    // assets/Levels/, which the loader reads before the data folder.
    void WriteBuiltInLevel(int id, const std::string& differenceFile) {
        WriteLevel(id, differenceFile);
        const std::string name = (id < 10 ? "0" : "") + std::to_string(id);
        for (const std::string kind : {"json", "jpg", "png"}) {
            std::filesystem::create_directories(assets.path() / "Levels" / kind);
            std::filesystem::copy_file(
                data.path() / (kind + "s") / (std::to_string(id) + "." + kind),
                assets.path() / "Levels" / kind / (name + "." + kind),
                std::filesystem::copy_options::overwrite_existing);
        }
    }

    // Starts the engine, makes a new player (with levels up to `maxUnlocked`) and opens
    // level `id` on the board.
    game::BoardManager* Open(int id, engine::Vec2i screen = {540, 960}, int maxUnlocked = 24) {
        backend.SetScreenSize(screen);
        std::filesystem::path sdkFile;
        if (!sdkConfig.empty()) {
            sdkFile = data.path() / "sdk.json";
            std::ofstream(sdkFile) << sdkConfig;
        }
        services_.emplace(data.path(), sdkFile, settings);
        std::vector<std::filesystem::path> roots = {assets.path()};
        for (auto& r : game::AssetRoots()) roots.push_back(r);
        engine_.emplace(backend, engine::EngineConfig{data.path(), roots, 1234});
        game::RegisterScenes(*engine_);
        Skelvane::SkelvaneManager::Initialize();
        game::PlayerData::LoadPlayerData();
        auto& player = *game::StaticData::playerData;
        // A player past both tutorials: the library would send a new player to the first
        // one, and the lives are explained at the first wrong tap. Tutorial tests undo it.
        player.tutoDone = true;
        player.lifeTutoDone = true;
        while (player.maxUnlockedLevel < maxUnlocked) {
            player.maxUnlockedLevel++;
            game::StaticData::unfinishedLevelData[player.maxUnlockedLevel] =
                std::make_shared<game::Level>(player.maxUnlockedLevel);
        }
        if (prepare) prepare(*game::StaticData::unfinishedLevelData.at(id));
        game::StaticData::currentLevel = game::StaticData::unfinishedLevelData.at(id);
        engine_->LoadScene("Board");
        engine_->ApplyPendingSceneLoad();
        engine_->RunFrame();
        return game::BoardManager::instance.get();
    }

    // Opens the daily level (id -1) as its banner does, after level 21 started the game.
    game::BoardManager* OpenDaily() {
        WriteLevel(21, kFiveDifferences);
        Open(21);
        engine_->CreateObject("Daily").AddComponent<TodaysDaily>();
        game::StaticData::currentLevel = std::make_shared<game::Level>(-1);
        engine_->LoadScene("Board");
        engine_->RunFrames(2);  // loaded at the end of the first, started in the next
        return game::BoardManager::instance.get();
    }

    engine::Engine& engine() { return *engine_; }
    // Zooms both pictures to `scale` as a pinch would leave them.
    void Zoom(float scale) {
        game::BoardManager& b = board();
        b.scaleImage = scale;
        b.topImageRect->rect.SetSize(b.sizeImage * scale);
        b.bottomImageRect->rect.SetSize(b.sizeImage * scale);
        b.MoveImages({0, 0});
    }
    platform::desktop::DesktopSdk& sdk() { return *services_->bridge().sdk(); }
    platform::desktop::DesktopStore& store() { return services_->store(); }
    game::BoardManager& board() { return *game::BoardManager::instance; }
    game::Level& level() { return *game::StaticData::currentLevel; }

    // UI units to pixels, both from the bottom-left.
    Vec2 ToPixels(Vec2 ui) const {
        const float perUnit = static_cast<float>(backend.ScreenSize().y) / 1000.f;
        return ui * perUnit;
    }
    // The UI position of a point of a picture (picture units from its top-left).
    Vec2 PicturePoint(Vec2 p, bool upper) {
        game::BoardManager& b = board();
        const float h = b.topScreenRect->rect.size().y;
        const Vec2 a = (upper ? b.topImageRect : b.bottomImageRect)->rect.anchoredPosition;
        const Vec2 size = b.topImageRect->rect.size();
        const float x = p.x + b.screenSizeUI.x / 2 + a.x - size.x / 2;
        const float localY = size.y / 2 - p.y + h / 2 + a.y;
        return {x, upper ? localY + (b.screenSizeUI.y - h) : localY + b.paddingBottom};
    }
    Vec2 DifferencePoint(int i, bool upper = true) {
        const game::Difference& d = board().differences.at(static_cast<std::size_t>(i));
        return PicturePoint(d.percentPos * board().topImageRect->rect.size(), upper);
    }

    void Down(int finger, Vec2 ui) {
        backend.Inject({engine::PointerEvent::Kind::Down, finger, ToPixels(ui)});
    }
    void Move(int finger, Vec2 ui) {
        backend.Inject({engine::PointerEvent::Kind::Move, finger, ToPixels(ui)});
    }
    void Up(int finger, Vec2 ui) {
        backend.Inject({engine::PointerEvent::Kind::Up, finger, ToPixels(ui)});
    }
    // A quick tap, as the player makes one: down one frame, up the next.
    void Tap(Vec2 ui) {
        Down(0, ui);
        engine_->RunFrame();
        Up(0, ui);
        engine_->RunFrame();
    }

    std::vector<std::string> Logged(std::string_view kind) const {
        return testing_support::LoggedNames(data.path() / platform::EventLog::kFileName, kind);
    }

    std::string sdkConfig;  // the desktop SDK's configuration (JSON); empty: its defaults
    std::function<void(game::Level&)> prepare;  // edits the level record before it opens
    testing_support::TempDir data;
    testing_support::TempDir assets;  // searched before the game's own assets
    platform::AppSettings settings;
    engine::HeadlessBackend backend;

private:
    static void Write(const std::filesystem::path& path, const engine::Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    std::optional<platform::desktop::DesktopServices> services_;
    std::optional<engine::Engine> engine_;
};

}  // namespace board_test
