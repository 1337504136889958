#pragma once
// Hint shop tests run on the real board (level 21, five differences) with the real desktop
// store behind the purchase service: its configuration is the "store" member of the SDK
// file, its orders a real file in the data folder. What is saved is read back from
// prefs.json on disk, as the next start would find it.
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/locale/Culture.h"
#include "engine/media/Audio.h"
#include "game/shop/Purchaser.h"
#include "tests/game/board/BoardFixture.h"

namespace shop_test {

using nlohmann::json;
using State = platform::desktop::DesktopStore::Order::State;

class ShopTest : public board_test::BoardTest {
public:
    void SetUp() override {
        BoardTest::SetUp();
        engine::Culture::SetSystemLanguageOverride("en");
        engine::AudioDevice::SetCurrent(&audio);
        WriteLevel(21, board_test::kFiveDifferences);
    }
    void TearDown() override {
        BoardTest::TearDown();
        engine::AudioDevice::SetCurrent(nullptr);
    }

    // Opens level 21 for a player with `hints` (negative: as stored); the store answers in
    // the first frame unless storeConfig says otherwise.
    void OpenBoard(int hints = 0) {
        json sdk = json::parse(sdkMembers);
        sdk["store"] = json::parse(storeConfig);
        sdkConfig = sdk.dump();
        prepare = [hints](game::Level&) {
            if (hints < 0) return;
            game::StaticData::playerData->hints = hints;
            game::PlayerData::Save();
        };
        Open(21);
    }

    game::Purchaser& purchaser() { return *game::Purchaser::instance; }
    int Hints() const { return game::StaticData::playerData->hints; }
    // The preference file as it is on disk now.
    json OnDisk() const {
        const auto text = engine::files::ReadText(data.path() / "prefs.json");
        return text ? json::parse(*text) : json::object();
    }
    int HintsOnDisk() const {
        const json prefs = OnDisk();
        return prefs.contains("playerdata")
                   ? json::parse(prefs["playerdata"].get<std::string>()).value("hints", -1)
                   : -1;
    }
    std::vector<std::string> CreditedOnDisk() const {
        const json prefs = OnDisk();
        if (!prefs.contains(game::Purchaser::kCreditedKey)) return {};
        return json::parse(prefs[game::Purchaser::kCreditedKey].get<std::string>());
    }
    int Played(std::string_view clip) const {
        return static_cast<int>(std::count_if(audio.played().begin(), audio.played().end(),
                                              [&](const auto& p) { return p.clip == clip; }));
    }
    // A purchase as a store delivers it, with a receipt of our own making.
    static platform::Purchase Receipt(std::string product, std::string transactionId) {
        json receipt = {{"Store", "DesktopStore"}};
        if (!transactionId.empty()) receipt["TransactionID"] = transactionId;
        return {std::move(product), receipt.dump(), "token-" + transactionId};
    }

    std::string storeConfig = R"({"initDelay": 0, "locale": "en-US", "currency": "USD"})";
    std::string sdkMembers = "{}";  // the rest of the SDK file
    engine::RecordingAudioDevice audio;
};

}  // namespace shop_test
