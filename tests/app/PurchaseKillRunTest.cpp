// The game binary killed with SIGKILL at random moments around purchases, and started again,
// many times. First the player, with no hints, opens the hint popup on level 3 and buys the
// pack of 30 at the desktop store's panel (which answers by itself); then the store keeps
// delivering packs of 5 bought outside the game. Kills land before, between and after the
// store's order, the game's save and the completion.
//
// After every kill, as the next start finds the data folder: the hints on disk are exactly
// the packs of the completed orders plus those of the pending orders already credited (their
// ids in the credited list): never fewer, never more. In the end every order is completed
// and the hints are the packs bought.
//
// A few kills keep the run short for every build; SECONDLOOK_PURCHASE_KILLS=N kills N times
// in the second part, for a long run by hand.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "engine/io/Files.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Kills among the packs from outside: a handful, or as many as asked for.
int OutsideKills() {
    const char* asked = std::getenv("SECONDLOOK_PURCHASE_KILLS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 6;
}

int Amount(const std::string& product) {
    return product == "diff_hint2" ? 30 : product == "diff_hint1" ? 5 : 0;
}

class PurchaseKillRun : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::WriteTaughtPlayer(data(), 0);
        // The hint button, then the pack of 30 once the popup is in (pixels of a 540 x 960
        // screen, from the top-left).
        std::ofstream(dir.path() / "buy.txt") << "20 tap 468 895\n60 tap 388 642\n";
    }

    fs::path data() const { return dir.path() / "data"; }

    // The store answers at once; `outside`: packs of 5 keep arriving from outside the game.
    void ConfigureStore(bool outside) {
        json store = {{"initDelay", 0.05}, {"answer", "buy"}, {"answerDelay", 0.1}};
        if (outside)
            store["outside"] = {
                {"product", "diff_hint1"}, {"first", 0.1}, {"every", 0.1}, {"count", -1}};
        std::ofstream(dir.path() / "sdk.json") << json{{"store", store}}.dump();
    }

    // Level 3 on the board, headless and unpaced, until it is killed (or for `frames`).
    pid_t Start(bool buyInThePopup, int frames = -1) const {
        std::string command = SECONDLOOK_BINARY " --headless --fixed-step --level 3 --sdk '" +
                              (dir.path() / "sdk.json").string() + "' --data-dir '" +
                              data().string() + "'";
        if (buyInThePopup) command += " --input '" + (dir.path() / "buy.txt").string() + "'";
        if (frames > 0) command += " --frames " + std::to_string(frames);
        return testing_support::StartToKill(command);
    }

    struct Disk {
        int hints = -1;
        std::set<std::string> credited;
        json orders = json::array();
        int ordersTaken = 0;  // the store's counter of orders
    };
    // What the next start will find; fails the test when a file does not parse.
    Disk Read() const {
        Disk disk;
        const json prefs = json::parse(engine::files::ReadText(data() / "prefs.json").value_or(""),
                                       nullptr, false);
        EXPECT_TRUE(prefs.is_object()) << "prefs.json does not parse";
        if (!prefs.is_object()) return disk;
        const json player = json::parse(prefs.value("playerdata", ""), nullptr, false);
        EXPECT_TRUE(player.is_object()) << "the player record does not parse";
        if (player.is_object()) disk.hints = player.value("hints", -1);
        const json credited = json::parse(prefs.value("creditedpurchases", "[]"), nullptr, false);
        EXPECT_TRUE(credited.is_array());
        if (credited.is_array())
            for (const json& id : credited) disk.credited.insert(id.get<std::string>());
        const auto orderText = engine::files::ReadText(data() / "purchases.json");
        if (!orderText) return disk;
        const json orders = json::parse(*orderText, nullptr, false);
        EXPECT_TRUE(orders.is_object()) << "purchases.json does not parse";
        if (!orders.is_object()) return disk;
        disk.orders = orders["orders"];
        disk.ordersTaken = orders.value("next", 1) - 1;
        return disk;
    }

    // The hints the orders on disk have given: every completed one, and every pending one
    // already credited.
    static int Owed(const Disk& disk) {
        int owed = 0;
        for (const json& order : disk.orders) {
            const bool completed = order["state"] == "completed";
            EXPECT_TRUE(completed || order["state"] == "pending") << order.dump();
            if (completed || disk.credited.contains(order["id"].get<std::string>()))
                owed += Amount(order["product"]);
        }
        return owed;
    }

    // Starts the game and kills it `delay` after its first new order (or after `patience`
    // when none comes). Returns whether the order came first.
    bool RunAndKill(bool buyInThePopup, std::chrono::microseconds delay,
                    std::chrono::milliseconds patience) {
        const int before = Read().ordersTaken;
        const pid_t game = Start(buyInThePopup);
        EXPECT_GT(game, 0);
        const auto deadline = Clock::now() + patience;
        bool ordered = false;
        while (!ordered && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            ordered = Read().ordersTaken > before;
        }
        std::this_thread::sleep_for(delay);
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended by itself: " << status;
        return ordered;
    }

    testing_support::TempDir dir;
};

TEST_F(PurchaseKillRun, KilledAroundPurchasesItCreditsEveryPackExactlyOnce) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> shortly(0, 40'000);  // microseconds after an order
    int kills = 0, pendingAtKill = 0, creditedButPending = 0;
    auto checkAfterKill = [&] {
        const Disk disk = Read();
        EXPECT_EQ(disk.hints, Owed(disk)) << "after kill " << kills;
        for (const json& order : disk.orders) {
            if (order["state"] != "pending") continue;
            ++pendingAtKill;
            creditedButPending += disk.credited.contains(order["id"].get<std::string>());
        }
    };

    // The popup's purchase: killed twice at random while the game starts and the popup
    // opens, then shortly after the store took the order, until it has.
    ConfigureStore(false);
    std::uniform_int_distribution<int> starting(20, 250);  // milliseconds after the start
    int killedBeforeTheOrder = 0;
    for (int tries = 0; tries < 8 && Read().ordersTaken == 0; ++tries, ++kills) {
        const bool early = tries < 2;
        const bool ordered =
            RunAndKill(true, std::chrono::microseconds(shortly(random)),
                       std::chrono::milliseconds(early ? starting(random) : 20'000));
        killedBeforeTheOrder += !ordered;
        checkAfterKill();
    }
    ASSERT_EQ(Read().ordersTaken, 1) << "the popup's purchase never reached the store";

    // Packs from outside, delivered while the game runs and again after each kill.
    ConfigureStore(true);
    for (int i = 0; i < OutsideKills(); ++i, ++kills) {
        EXPECT_TRUE(RunAndKill(false, std::chrono::microseconds(shortly(random)),
                               std::chrono::milliseconds(20'000)));
        checkAfterKill();
    }

    // Left to run, the last start delivers what is pending and completes it.
    ConfigureStore(false);
    const pid_t game = Start(false, 60);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const Disk disk = Read();
    int bought = 0;
    for (const json& order : disk.orders) {
        EXPECT_EQ(order["state"], "completed") << order.dump();
        bought += Amount(order["product"]);
    }
    EXPECT_EQ(static_cast<int>(disk.orders.size()), disk.ordersTaken);
    EXPECT_EQ(disk.hints, bought);
    EXPECT_GT(bought, 30);
    std::fprintf(stderr,
                 "%d kills (%d before the popup's order), %d orders (%d hints); %d orders were "
                 "pending at a kill, %d of them already credited\n",
                 kills, killedBeforeTheOrder, disk.ordersTaken, bought, pendingAtKill,
                 creditedButPending);
}

}  // namespace
