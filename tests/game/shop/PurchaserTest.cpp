// The game's store over the desktop stand-in: every delivered pack is credited, saved and
// only then completed, whoever asked for it; each transaction is credited once, across
// starts; the result of a purchase reaches only an owner that still exists.
#include "game/shop/HintPopupLayout.h"
#include "game/shop/RestorePurchase.h"
#include "tests/game/shop/ShopFixture.h"

namespace shop_test {
namespace {

using game::Purchaser;
using Result = Purchaser::Result;

// Stands where the hint popup stands and writes down the results it is given.
class ResultProbe : public engine::Component {
public:
    std::vector<std::pair<Result, std::string>> results;
    void OnResult(Result result, const std::string& packId) { results.push_back({result, packId}); }
};

class PurchaserTest : public ShopTest {
public:
    ResultProbe& Probe() { return engine().CreateObject("Probe").AddComponent<ResultProbe>(); }
    int IapCalls() { return sdk().CountCalls("IAP"); }
    const platform::desktop::DesktopStore::Order& LastOrder() { return store().orders().back(); }
};

// --- crediting ------------------------------------------------------------------------

TEST_F(PurchaserTest, ADeliveredPackIsCreditedAndSavedBeforeItIsCompleted) {
    const struct {
        const char* name;
        const char* product;
        int hints;  // after the delivery, from 0
    } rows[] = {{"pack 1", "diff_hint1", 5}, {"a pack of 30 from 0 hints", "diff_hint2", 30}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        OpenBoard(0);
        store().OrderOutside(row.product);  // delivered now, no popup waiting
        // Before any frame ends: on disk, both the hints and the transaction id.
        EXPECT_EQ(HintsOnDisk(), row.hints);
        EXPECT_EQ(CreditedOnDisk(), std::vector<std::string>{LastOrder().id});
        EXPECT_EQ(LastOrder().state, State::Completed);
        EXPECT_EQ(Hints(), row.hints);
        EXPECT_EQ(board().hintText->text, std::to_string(row.hints));
        EXPECT_EQ(IapCalls(), 1);
        EXPECT_EQ(Logged("purchase"), std::vector<std::string>{LastOrder().id});
    }
}

TEST_F(PurchaserTest, OddDeliveriesAreCompletedAndCreditedOnlyWhenTheyAreAPack) {
    const struct {
        const char* name;
        platform::Purchase purchase;
        int hints;  // after the delivery, from 0
        int iap;
    } rows[] = {
        {"a receipt without a transaction id", Receipt("diff_hint1", ""), 5, 0},
        {"a receipt that is not JSON", {"diff_hint2", "not json", "token-x"}, 30, 0},
        {"a product that is not a pack", Receipt("diff_hint3", "T-3"), 0, 0},
        {"a pack's id in other letters", Receipt("DIFF_HINT1", "T-4"), 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        OpenBoard(0);
        ResultProbe& probe = Probe();
        purchaser().BuyProduct("diff_hint1", probe, &ResultProbe::OnResult);
        store().Cancel();  // a purchase under way, then given up: its handler stays
        probe.results.clear();
        store().DeliverAsIs(row.purchase);
        EXPECT_EQ(Hints(), row.hints);
        EXPECT_EQ(HintsOnDisk(), row.hints);
        EXPECT_EQ(store().completions(), std::vector<std::string>{row.purchase.token});
        EXPECT_EQ(IapCalls(), row.iap);
        // Only a credited pack is reported.
        EXPECT_EQ(probe.results.size(), row.hints > 0 ? 1u : 0u);
    }
}

TEST_F(PurchaserTest, ATransactionDeliveredAgainIsCompletedAgainButCreditedOnce) {
    OpenBoard(0);
    const platform::Purchase purchase = Receipt("diff_hint1", "T-1");
    store().DeliverAsIs(purchase);
    store().DeliverAsIs(purchase);  // a crash between the save and the completion
    EXPECT_EQ(Hints(), 5);
    EXPECT_EQ(store().completions().size(), 2u);
    EXPECT_EQ(IapCalls(), 1);

    Restart();
    OpenBoard(-1);
    EXPECT_EQ(Hints(), 5);
    store().DeliverAsIs(purchase);
    EXPECT_EQ(Hints(), 5);
    EXPECT_EQ(store().completions().size(), 1u);

    // Without a transaction id a purchase cannot be told apart: each delivery counts.
    store().DeliverAsIs(Receipt("diff_hint1", ""));
    store().DeliverAsIs(Receipt("diff_hint1", ""));
    EXPECT_EQ(Hints(), 15);
}

TEST_F(PurchaserTest, APurchaseNotDeliveredBeforeTheGameEndedIsCreditedAtTheNextStart) {
    storeConfig = R"({"initDelay": 0, "deliveryDelay": 30})";
    OpenBoard(0);
    ResultProbe& probe = Probe();
    purchaser().BuyProduct("diff_hint2", probe, &ResultProbe::OnResult);
    store().Buy();
    engine().RunFrames(5);
    EXPECT_EQ(Hints(), 0);
    EXPECT_EQ(LastOrder().state, State::Pending);

    Restart();      // the delivery never came
    OpenBoard(-1);  // the store answers in the first frame and delivers what is pending
    EXPECT_EQ(Hints(), 30);
    EXPECT_EQ(LastOrder().state, State::Completed);
    engine().RunFrames(60 * 31);  // the old run's late delivery is gone with it
    EXPECT_EQ(Hints(), 30);
}

// The completion follows the save: while prefs.json cannot be written, the purchase stays
// pending with the store, and it is completed as soon as a save gets through.
TEST_F(PurchaserTest, WhileTheSaveFailsThePurchaseStaysPending) {
    OpenBoard(0);
    engine().RunFrame();
    const auto prefs = data.path() / "prefs.json";
    std::filesystem::remove(prefs);
    std::filesystem::create_directories(prefs / "blocked");  // no file can be renamed over it
    store().OrderOutside("diff_hint1");
    engine().RunFrames(3);
    EXPECT_EQ(Hints(), 5);
    EXPECT_EQ(LastOrder().state, State::Pending);

    std::filesystem::remove_all(prefs);
    engine().RunFrames(2);
    EXPECT_EQ(LastOrder().state, State::Completed);
    EXPECT_EQ(HintsOnDisk(), 5);
    EXPECT_EQ(CreditedOnDisk(), std::vector<std::string>{LastOrder().id});
}

// A receipt delivered again after many later purchases was credited again once its id had
// left a list of the last 100.
TEST_F(PurchaserTest, TheCreditedListKeepsEveryTransaction) {
    OpenBoard(0);
    const int many = 150;
    for (int i = 0; i < many; ++i)
        store().DeliverAsIs(Receipt("diff_hint1", "T-" + std::to_string(i)));
    EXPECT_EQ(Hints(), 5 * many);
    const std::vector<std::string> kept = CreditedOnDisk();
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(many));
    EXPECT_EQ(kept.front(), "T-0");
    EXPECT_EQ(kept.back(), "T-" + std::to_string(many - 1));
    store().DeliverAsIs(Receipt("diff_hint1", "T-0"));
    EXPECT_EQ(Hints(), 5 * many);
}

// --- results to the one who asked ---------------------------------------------------------

TEST_F(PurchaserTest, TheResultOfAPurchaseReachesItsOwner) {
    enum class Press { Nothing, Buy, Cancel };
    const struct {
        const char* name;
        const char* store;
        const char* pack;
        Press press;
        Result result;
        const char* packId;
    } rows[] = {
        {"bought", R"({"initDelay": 0})", "diff_hint1", Press::Buy, Result::Completed,
         "diff_hint1"},
        {"cancelled", R"({"initDelay": 0})", "diff_hint1", Press::Cancel, Result::Failed, ""},
        {"the payment clears later", R"({"initDelay": 0, "deliveryDelay": -1})", "diff_hint2",
         Press::Buy, Result::Pending, "diff_hint2"},
        {"the store not ready", R"({"initDelay": 100})", "diff_hint1", Press::Nothing,
         Result::Failed, ""},
        {"a pack the store does not list",
         R"({"initDelay": 0, "products": {"diff_hint2": {"price": 1}}})", "diff_hint1",
         Press::Nothing, Result::Failed, ""},
        {"a pack the store cannot sell now",
         R"({"initDelay": 0, "products": {"diff_hint1": {"price": 1, "available": false}}})",
         "diff_hint1", Press::Nothing, Result::Failed, ""},
        {"not a pack", R"({"initDelay": 0})", "diff_hint7", Press::Nothing, Result::Failed, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        storeConfig = row.store;
        OpenBoard(0);
        ResultProbe& probe = Probe();
        purchaser().BuyProduct(row.pack, probe, &ResultProbe::OnResult);
        if (row.press == Press::Buy) store().Buy();
        if (row.press == Press::Cancel) store().Cancel();
        ASSERT_EQ(probe.results.size(), 1u);
        EXPECT_EQ(probe.results[0].first, row.result);
        EXPECT_EQ(probe.results[0].second, row.packId);
    }
}

TEST_F(PurchaserTest, AnOwnerGoneBeforeTheEndIsNotCalledAndThePackIsStillCredited) {
    OpenBoard(0);
    ResultProbe& probe = Probe();
    purchaser().BuyProduct("diff_hint2", probe, &ResultProbe::OnResult);
    engine().Destroy(probe.gameObject());
    engine().RunFrame();
    store().Buy();
    EXPECT_EQ(Hints(), 30);
    EXPECT_EQ(board().hintText->text, "30");
    EXPECT_EQ(LastOrder().state, State::Completed);
}

// --- restoring, and the one store -----------------------------------------------------------

TEST_F(PurchaserTest, RestorePurchasesCreditsNothingTwiceAndShowsItsConfirmation) {
    storeConfig = R"({"initDelay": 100})";
    OpenBoard(0);
    purchaser().RestorePurchases();  // the store is not ready: nothing happens
    engine().RunFrames(31);
    EXPECT_EQ(engine().Find("RestoreCanvas"), nullptr);

    Fresh();
    storeConfig = R"({"initDelay": 0})";
    OpenBoard(0);
    store().OrderOutside("diff_hint1");
    purchaser().RestorePurchases();
    engine().RunFrames(31);
    EXPECT_EQ(Hints(), 5);
    engine::GameObject* popup = engine().Find("RestoreCanvas");
    ASSERT_NE(popup, nullptr);
    game::RestorePurchase& restore = *popup->GetComponent<game::RestorePurchase>();
    EXPECT_EQ(restore.successText->text, "Thank you!");
    EXPECT_EQ(restore.restoreText->text, "Your purchases have been restored.");
    restore.Close();
    engine().RunFrame();
    EXPECT_EQ(engine().Find("RestoreCanvas"), nullptr);
}

TEST_F(PurchaserTest, OneStoreLivesAcrossScenesAndInitialisesOnce) {
    OpenBoard(0);
    const Purchaser* first = &purchaser();
    for (const char* scene : {"Board", "Menu", "Board"}) {
        engine().LoadScene(scene);
        engine().RunFrames(2);
    }
    EXPECT_EQ(&purchaser(), first);
    int stores = 0;
    for (auto& root : engine().roots()) stores += root->GetComponent<Purchaser>() != nullptr;
    EXPECT_EQ(stores, 1);
    const auto storeLines = Logged("store");
    EXPECT_EQ(std::count(storeLines.begin(), storeLines.end(), "initialized"), 1);
}

}  // namespace
}  // namespace shop_test
