// The desktop stand-in of the phone store: its configuration, its prices, and purchases as a
// phone store handles them, with its order file in a real temporary folder. Without an
// engine the tests move its clock by hand; with one, its panel is a real scene object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "platform/desktop/DesktopStore.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
using platform::Purchase;
using platform::desktop::DesktopStore;
using platform::desktop::DesktopStoreConfig;
using State = DesktopStore::Order::State;

// Stands where the game's store stands and writes down what reaches it, one line per
// answer: "initialized", "init_failed purchasing_unavailable", "purchase diff_hint1 <id>",
// "deferred diff_hint1", "failed diff_hint1 user_cancelled".
class Recorder : public platform::PurchaseListener {
public:
    // Lines in the order they were heard. Start makes a new recorder, so these begin empty after
    // every start.
    std::vector<std::string> heard;
    std::vector<Purchase> purchases;
    // Not owned, and it belongs to one recorder only: set it again after each Start, and to the
    // store then running.
    DesktopStore* completeWith = nullptr;  // set: every delivery is completed at once

    void OnInitialized() override { heard.push_back("initialized"); }
    void OnInitializeFailed(platform::InitializationFailure reason) override {
        // ToText needs no namespace here, since it is found through the type of its argument.
        heard.push_back("init_failed " + std::string(ToText(reason)));
    }
    void ProcessPurchase(const Purchase& p) override {
        const json receipt = json::parse(p.receipt);
        heard.push_back("purchase " + p.productId + " " + receipt.value("TransactionID", ""));
        purchases.push_back(p);
        // Completes the purchase from inside the delivery, so the store has to accept
        // CompletePurchase while it is still calling its listener. The line and the copy are
        // recorded first.
        if (completeWith) completeWith->CompletePurchase(p);
    }
    void OnPurchaseDeferred(std::string_view product) override {
        heard.push_back("deferred " + std::string(product));
    }
    void OnPurchaseFailed(std::string_view product, platform::PurchaseFailure reason) override {
        heard.push_back("failed " + std::string(product) + " " + std::string(ToText(reason)));
    }
};

// The game's registration: both packs, under the same id in both stores.
std::vector<platform::ProductDefinition> GameProducts() {
    std::vector<platform::ProductDefinition> products;
    for (const char* id : {"diff_hint1", "diff_hint2"})
        products.push_back(
            {id, platform::ProductType::Consumable, {{"AppleAppStore", id}, {"GooglePlay", id}}});
    return products;
}

// The folder lasts for the whole test, while Start replaces the store and the recorder. Calling
// Start twice therefore acts as closing and reopening the game with the same order file.
class DesktopStoreTest : public ::testing::Test {
protected:
    // A store on the test's data folder, initialised by the game's products. `config` is
    // the "store" member of an SDK file.
    DesktopStore& Start(const std::string& config = "{}") {
        DesktopStoreConfig parsed = DesktopStoreConfig::FromJson(json::parse(config));
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(parsed.warnings.empty()) << parsed.warnings.front();
        // Fixes the locale after parsing, so that price texts do not depend on the machine's
        // environment. A locale given in `config` is overridden as well.
        parsed.locale = "en-US";
        // The old store goes before the new one is made, so two stores never work on the same
        // order file at once.
        store.reset();
        listener = std::make_shared<Recorder>();
        store = std::make_unique<DesktopStore>(std::move(parsed), dir.path());
        store->Initialize(GameProducts(), listener);
        // The new store counts from zero, so a test's times are seconds since the last Start.
        now = 0;
        return *store;
    }
    // A store that answers at once and whose orders are delivered as they are bought.
    DesktopStore& StartReady(const std::string& config = R"({"initDelay": 0})") {
        DesktopStore& s = Start(config);
        // Even with no delay the answer comes with the first update, not from inside Initialize. A
        // `config` passed here has to set initDelay to 0 itself, since the default is one second.
        Advance(0);
        return s;
    }
    // Update takes the time since the start, not the step, so the steps are added up in `now`.
    void Advance(double seconds) { store->Update(now += seconds); }
    // Whether a line starting with `prefix` was heard.
    bool Heard(std::string_view prefix) const {
        return std::any_of(listener->heard.begin(), listener->heard.end(),
                           [&](const std::string& h) { return h.starts_with(prefix); });
    }
    // Throws when there is no order file, so a purchase has to be made first.
    json OrderFile() const {
        return json::parse(engine::files::ReadText(dir.path() / DesktopStore::kOrderFile).value());
    }

    testing_support::TempDir dir;
    std::shared_ptr<Recorder> listener;
    std::unique_ptr<DesktopStore> store;
    double now = 0;
};

// --- configuration ----------------------------------------------------------------------

TEST(DesktopStoreConfig, EachMemberIsReadAndWhatCannotBeUsedIsNamed) {
    // Each row gives a member of the configuration, the number of warnings it should cause and a
    // check of the values read. A member that cannot be used keeps its default: an initDelay of -2
    // leaves 1. A deliveryDelay of -1 is no mistake, though; it means the payment is deferred.
    const struct {
        const char* name;
        const char* json;
        std::size_t warnings;
        std::function<bool(const DesktopStoreConfig&)> holds;
    } rows[] = {
        {"defaults", "{}", 0,
         [](auto& c) {
             return c.initDelay == 1 && !c.fails && c.currency == "USD" &&
                    c.answer == DesktopStoreConfig::Answer::Ask && c.products.size() == 2 &&
                    c.products.at("diff_hint2").price == 4.99;
         }},
        {"every member",
         R"({"initDelay": 0.2, "fails": true, "locale": "de-DE", "currency": "EUR",
             "products": {"gems": {"price": 2.5, "title": "Gems", "available": false}},
             "answer": "cancel", "answerDelay": 0.1, "deliveryDelay": -1,
             "outside": {"product": "gems", "first": 1, "every": 2, "count": 3}})",
         0,
         [](auto& c) {
             // A product list in the file replaces the default packs instead of adding to them, so
             // "gems" is the only product.
             const auto& gems = c.products.at("gems");
             return c.initDelay == 0.2 && c.fails && c.locale == "de-DE" && c.currency == "EUR" &&
                    c.products.size() == 1 && gems.price == 2.5 && gems.title == "Gems" &&
                    !gems.available && c.answer == DesktopStoreConfig::Answer::Cancel &&
                    c.deliveryDelay == -1 && c.outside.product == "gems" && c.outside.count == 3;
         }},
        {"an answer it does not know", R"({"answer": "maybe"})", 1,
         [](auto& c) { return c.answer == DesktopStoreConfig::Answer::Ask; }},
        {"a currency that is no ISO code", R"({"currency": "euro"})", 1,
         [](auto& c) { return c.currency == "USD"; }},
        {"a product that is no object", R"({"products": {"gems": 3}})", 1,
         [](auto& c) { return c.products.empty(); }},
        {"a negative delay", R"({"initDelay": -2})", 1, [](auto& c) { return c.initDelay == 1; }},
        {"an unknown member", R"({"speed": 2, "outside": {"often": 1}})", 2,
         [](auto& c) { return c.outside.product.empty(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DesktopStoreConfig config = DesktopStoreConfig::FromJson(json::parse(row.json));
        // The last row expects two warnings, one for "speed" and one for "often", so names inside
        // nested objects are checked as well.
        EXPECT_EQ(config.warnings.size(), row.warnings);
        EXPECT_TRUE(row.holds(config));
    }
}

TEST(DesktopStoreConfig, ComesFromTheSdkFileElseFromStoreJsonBesideIt) {
    testing_support::TempDir dir;
    const auto sdk = dir.path() / "sdk.json";
    const auto beside = dir.path() / "store.json";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is read. Opening the file again below replaces its content.
    std::ofstream(beside) << R"({"currency": "JPY"})";

    std::ofstream(sdk) << R"({"remoteConfig": {}, "store": {"currency": "EUR"}})";
    // Both files name a currency here, and the SDK file wins.
    EXPECT_EQ(DesktopStoreConfig::LoadBeside(sdk).currency, "EUR");
    std::ofstream(sdk) << R"({"remoteConfig": {}})";
    // Without a "store" member the SDK file says nothing about the store, so store.json is used.
    EXPECT_EQ(DesktopStoreConfig::LoadBeside(sdk).currency, "JPY");
    std::filesystem::remove(beside);
    // With neither source left, the default currency applies; an empty path gives the same.
    EXPECT_EQ(DesktopStoreConfig::LoadBeside(sdk).currency, "USD");
    EXPECT_EQ(DesktopStoreConfig::LoadBeside({}).currency, "USD");
    std::ofstream(sdk) << R"({"store": "EUR"})";
    // A "store" member that is no object is reported instead of being passed over in silence.
    EXPECT_EQ(DesktopStoreConfig::LoadBeside(sdk).warnings.size(), 1u);
}

// --- prices ---------------------------------------------------------------------------------

TEST(DesktopStorePrices, AreFormattedAsTheDeviceShowsThem) {
    const struct {
        const char* locale;
        const char* currency;
        double amount;
        const char* shown;
    } rows[] = {
        {"en-US", "USD", 0.99, "$0.99"},       {"de-DE", "EUR", 0.99, "0,99\u00a0€"},
        {"fr-FR", "EUR", 4.99, "4,99\u00a0€"}, {"ja-JP", "JPY", 120, "￥120"},
        {"en-GB", "GBP", 1234.5, "£1,234.50"}, {"pt-BR", "BRL", 4.99, "R$\u00a04,99"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::desktop::FormatPrice(row.amount, row.locale, row.currency), row.shown)
            << row.locale << " " << row.currency;
}

TEST(DesktopStorePrices, TheDeviceLocaleComesFromTheEnvironment) {
    const char* names[] = {"LC_ALL", "LC_MONETARY", "LANG"};
    // Copies of the values, since the text getenv points to may change once setenv is called. An
    // unset variable is kept apart from an empty one.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    // The first variable that names a locale decides, in the order LC_ALL, LC_MONETARY, LANG. "C"
    // and "POSIX" name none, so the fourth row falls through to pt_BR@x. The encoding after the
    // dot and the part after the @ are cut off, and the underscore becomes a hyphen.
    const struct {
        const char *all, *monetary, *lang, *locale;
    } rows[] = {
        {"", "", "de_DE.UTF-8", "de-DE"},
        {"", "fr_CA", "de_DE.UTF-8", "fr-CA"},
        {"ja_JP", "fr_CA", "", "ja-JP"},
        {"C", "POSIX", "pt_BR@x", "pt-BR"},
        {"", "", "", "en-US"},
    };
    for (const auto& row : rows) {
        ::setenv("LC_ALL", row.all, 1);
        ::setenv("LC_MONETARY", row.monetary, 1);
        ::setenv("LANG", row.lang, 1);
        // A failed EXPECT goes on, so the environment is restored below even then; a failed ASSERT
        // would return and leave the last row's values to later tests.
        EXPECT_EQ(platform::desktop::DeviceLocale(), row.locale) << row.lang;
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (saved[i])
            ::setenv(names[i], saved[i]->c_str(), 1);
        else
            ::unsetenv(names[i]);
}

// --- initialisation ---------------------------------------------------------------------------

TEST_F(DesktopStoreTest, AnswersAfterItsDelayWithTheRegisteredProductsItLists) {
    Start(R"({"initDelay": 1.5, "products": {"diff_hint2": {"price": 4.99},
              "diff_hint1": {"price": 0.99}, "gems": {"price": 1}}})");
    // At 1.4 of 1.5 seconds the store has not answered yet, so it lists nothing and refuses
    // purchases.
    Advance(1.4);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_TRUE(store->Products().empty());
    EXPECT_FALSE(store->StartPurchase("diff_hint1"));
    // Brings the clock to 1.6 seconds, past the delay.
    Advance(0.2);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"initialized"});
    const auto products = store->Products();
    // Only products known to both sides are listed, whatever order the configuration names them
    // in.
    ASSERT_EQ(products.size(), 2u);           // "gems" is not the game's
    EXPECT_EQ(products[0].id, "diff_hint1");  // in the game's order
    EXPECT_EQ(products[0].localizedPrice, "$0.99");
    EXPECT_EQ(products[1].localizedPrice, "$4.99");
    EXPECT_TRUE(products[1].availableToPurchase);
}

TEST_F(DesktopStoreTest, AFailedInitialisationListsNothingAndSellsNothing) {
    Start(R"({"initDelay": 0.5, "fails": true})");
    Advance(1);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"init_failed purchasing_unavailable"});
    EXPECT_TRUE(store->Products().empty());
    // The refusal is the return value; the listener hears nothing more than the failed start.
    EXPECT_FALSE(store->StartPurchase("diff_hint1"));
}

// --- purchases --------------------------------------------------------------------------------

TEST_F(DesktopStoreTest, APurchaseEndsAsThePanelIsAnsweredOrAsConfigured) {
    enum class Press { Nothing, Buy, Cancel, Fail };
    const struct {
        const char* name;
        const char* config;
        Press press;
        // Zero means that the answer comes inside the call that presses the button, with no update
        // in between.
        double due;         // seconds from the press to the answer
        const char* heard;  // what the game hears, by its start
        int pending, deferred;
    } rows[] = {
        {"bought at the panel", "{}", Press::Buy, 0, "purchase diff_hint1 DS-", 1, 0},
        {"cancelled at the panel", "{}", Press::Cancel, 0, "failed diff_hint1 user_cancelled", 0,
         0},
        {"declined", "{}", Press::Fail, 0, "failed diff_hint1 payment_declined", 0, 0},
        {"bought by itself", R"({"answer": "buy", "answerDelay": 0.5})", Press::Nothing, 0.5,
         "purchase diff_hint1", 1, 0},
        {"cancelled by itself", R"({"answer": "cancel", "answerDelay": 0.3})", Press::Nothing, 0.3,
         "failed diff_hint1 user_cancelled", 0, 0},
        {"delivered late", R"({"deliveryDelay": 2})", Press::Buy, 2, "purchase diff_hint1", 1, 0},
        {"the payment clears later", R"({"deliveryDelay": -1})", Press::Buy, 0,
         "deferred diff_hint1", 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Orders of the row before would otherwise be loaded again and counted in this row.
        std::filesystem::remove(dir.path() / DesktopStore::kOrderFile);
        json config = json::parse(row.config);
        // Set here and not in every row, because StartReady relies on it.
        config["initDelay"] = 0;
        StartReady(config.dump());
        // Drops the "initialized" line, so that only the answer to the purchase remains.
        listener->heard.clear();
        ASSERT_TRUE(store->StartPurchase("diff_hint1"));
        EXPECT_EQ(store->offering(), "diff_hint1");
        EXPECT_FALSE(store->StartPurchase("diff_hint2")) << "one dialogue at a time";
        if (row.press == Press::Buy) store->Buy();
        if (row.press == Press::Cancel) store->Cancel();
        if (row.press == Press::Fail) store->Fail();
        // The clock stops 0.05 seconds before the answer is due and then 0.05 after it. For a
        // delay of 2 these are 1.95 and 2.05, which pins down the moment without depending on
        // exact equality.
        if (row.due > 0) {
            Advance(row.due - 0.05);
            EXPECT_TRUE(listener->heard.empty()) << "too early";
            Advance(0.1);
        }
        // Must hold before the first line is read below, so it ends the test when nothing was
        // heard.
        ASSERT_EQ(listener->heard.size(), 1u);
        EXPECT_TRUE(Heard(row.heard)) << listener->heard[0];
        EXPECT_TRUE(store->offering().empty());
        // The recorder completes nothing here, so a delivered purchase still counts as pending. A
        // deferred one has not been delivered and is counted separately.
        EXPECT_EQ(store->CountOrders(State::Pending), row.pending);
        EXPECT_EQ(store->CountOrders(State::Deferred), row.deferred);
    }
}

TEST_F(DesktopStoreTest, ProductsItCannotSellAreRefusedWithoutAnAnswer) {
    StartReady(R"({"initDelay": 0, "products": {"diff_hint1": {"price": 1, "available": false},
                   "gems": {"price": 1}}})");
    listener->heard.clear();
    // The first is listed as unavailable, the second is registered by the game but not listed by
    // the store, "gems" is listed but not registered, and the last differs only in case, which
    // counts.
    for (const char* product : {"diff_hint1", "diff_hint2", "gems", "DIFF_HINT1"})
        EXPECT_FALSE(store->StartPurchase(product)) << product;
    // Gives a late answer the time to arrive; a refusal must not be followed by one.
    Advance(1);
    EXPECT_TRUE(listener->heard.empty());
}

// A purchase stays in the order file until the game completes it, and every start delivers
// it again with the same transaction id; completed ones are never delivered again.
TEST_F(DesktopStoreTest, APendingPurchaseIsDeliveredAgainAtEveryStartUntilCompleted) {
    StartReady();
    ASSERT_TRUE(store->StartPurchase("diff_hint2"));
    store->Buy();
    ASSERT_EQ(listener->purchases.size(), 1u);
    // A copy, because the next start replaces the recorder that holds the purchase.
    const Purchase first = listener->purchases[0];
    EXPECT_EQ(OrderFile()["orders"][0]["state"], "pending");

    for (int start = 0; start < 2; ++start) {  // killed before completing, twice
        StartReady();
        ASSERT_EQ(listener->purchases.size(), 1u);
        // The receipt contains the transaction id, so equal receipts mean the same purchase
        // delivered again and not a new one.
        EXPECT_EQ(listener->purchases[0].receipt, first.receipt);
        EXPECT_EQ(listener->purchases[0].productId, "diff_hint2");
    }
    // Taken from the latest delivery, not from the first; the store still finds the order in its
    // file.
    store->CompletePurchase(listener->purchases[0]);
    EXPECT_EQ(OrderFile()["orders"][0]["state"], "completed");
    StartReady();
    EXPECT_TRUE(listener->purchases.empty());
    // Later orders get ids of their own.
    listener->completeWith = store.get();
    // Delivered inside this call, without an update, and completed by the recorder at once.
    store->OrderOutside("diff_hint1");
    ASSERT_EQ(listener->purchases.size(), 1u);
    EXPECT_NE(listener->purchases[0].receipt, first.receipt);
    // The order completed before the restart still counts, since completed orders stay in the
    // file.
    EXPECT_EQ(store->CountOrders(State::Completed), 2);
}

TEST_F(DesktopStoreTest, ADeferredPaymentClearsByTheNextStartAndIsDeliveredThen) {
    StartReady(R"({"initDelay": 0, "deliveryDelay": -1})");
    ASSERT_TRUE(store->StartPurchase("diff_hint1"));
    store->Buy();
    // No amount of time clears the payment while this store runs; only a new start does.
    Advance(10);
    EXPECT_TRUE(listener->purchases.empty());
    // Starts without the negative delay, so the delivery comes from the order in the file and not
    // from a new purchase.
    StartReady();
    ASSERT_EQ(listener->purchases.size(), 1u);
    EXPECT_EQ(OrderFile()["orders"][0]["state"], "pending");
}

TEST_F(DesktopStoreTest, AnUnreadableOrderFileIsKeptAsideAndTheStoreGoesOn) {
    // Valid JSON, but the order in it does not have the form of one. The whole file counts as
    // unreadable then.
    std::ofstream(dir.path() / DesktopStore::kOrderFile) << R"({"orders": [{"id": 7}]})";
    StartReady();
    EXPECT_TRUE(store->orders().empty());
    // The old text is kept unchanged under another name, so the orders written next cannot destroy
    // it.
    EXPECT_EQ(engine::files::ReadText(dir.path() / "purchases.json.unreadable").value(),
              R"({"orders": [{"id": 7}]})");
    ASSERT_TRUE(store->StartPurchase("diff_hint1"));
    store->Buy();
    // The new file starts with this order alone; nothing is carried over from the one put aside.
    EXPECT_EQ(OrderFile()["orders"].size(), 1u);
}

TEST_F(DesktopStoreTest, PurchasesMadeOutsideTheGameArriveByThemselves) {
    // The first purchase is due after 1 second and the next 2 seconds later, so they arrive at 1
    // and 3 seconds.
    StartReady(R"({"initDelay": 0,
                   "outside": {"product": "diff_hint2", "first": 1, "every": 2, "count": 2}})");
    listener->completeWith = store.get();
    Advance(0.9);
    EXPECT_TRUE(listener->purchases.empty());
    Advance(0.2);
    EXPECT_EQ(listener->purchases.size(), 1u);
    // Runs on to 11.1 seconds, where purchases every 2 seconds would be many more; the count of 2
    // ends them.
    for (int i = 0; i < 10; ++i) Advance(1);
    EXPECT_EQ(listener->purchases.size(), 2u);
    EXPECT_EQ(store->CountOrders(State::Completed), 2);
}

TEST_F(DesktopStoreTest, RestoreDeliversWhatIsStillPendingAtTheNextUpdate) {
    StartReady();
    store->OrderOutside("diff_hint1");
    store->OrderOutside("diff_hint2");
    // Completes only the second of the two, so a restore has exactly one purchase left to deliver.
    store->CompletePurchase(listener->purchases[1]);
    // Both were already delivered when they were ordered, so the list is emptied to show only what
    // the restore brings.
    listener->purchases.clear();
    store->RestoreTransactions();
    EXPECT_TRUE(listener->purchases.empty());  // never inside the game's call
    Advance(0.01);
    ASSERT_EQ(listener->purchases.size(), 1u);
    EXPECT_EQ(listener->purchases[0].productId, "diff_hint1");
}

TEST_F(DesktopStoreTest, AListenerThatIsGoneHearsNothingAndLosesNothing) {
    StartReady();
    ASSERT_TRUE(store->StartPurchase("diff_hint1"));
    // The test held the only owning pointer. The store must not keep the listener alive itself, or
    // the purchase would still reach it.
    listener.reset();
    store->Buy();
    EXPECT_EQ(store->CountOrders(State::Pending), 1);  // delivered again at the next start
}

// --- the panel, in a running engine -----------------------------------------------------------

TEST_F(DesktopStoreTest, ThePanelShowsThePackAndItsPriceAndItsButtonsAnswer) {
    // Declared before the store, so that the engine is there when the store sets up its scene
    // object and is still there when the store is destroyed.
    testing_support::HeadlessEngine headless;
    // Built by hand and not through Start, which would fix the locale to en-US and have the test
    // move the clock.
    DesktopStoreConfig config = DesktopStoreConfig::FromJson(json::parse(R"({"initDelay": 0.5})"));
    config.locale = "de-DE";
    config.currency = "EUR";
    listener = std::make_shared<Recorder>();
    DesktopStore panelStore(config, dir.path());
    panelStore.Initialize(GameProducts(), listener);
    // The half second ends between frame 29 and frame 31, so the store is still waiting here and
    // ready after two more.
    headless.engine.RunFrames(29);
    EXPECT_FALSE(panelStore.initialized());
    headless.engine.RunFrames(2);  // its own scene object ticks it
    ASSERT_TRUE(panelStore.initialized());

    // Cancel comes first, which also shows that the same store can open a new panel after one was
    // dismissed.
    for (const char* button : {"Cancel", "Buy"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(panelStore.StartPurchase("diff_hint2"));
        // Valid only while the panel is open: the click below closes it, so this pointer must not
        // be used after the next frame.
        engine::GameObject* panel = panelStore.panel().get();
        ASSERT_TRUE(panel);
        auto text = [&](const char* part) {
            return panel->Find(std::string("Sheet/") + part)
                ->GetComponent<engine::TextLabel>()
                ->text.value();
        };
        EXPECT_EQ(text("Title"), "30 hints");
        EXPECT_EQ(text("Price"), "4,99\u00a0€");
        panel->Find(std::string("Sheet/") + button)->GetComponent<engine::Button>()->Click();
        // The panel is looked for only after a frame has passed since the click.
        headless.engine.RunFrame();
        EXPECT_FALSE(panelStore.panel());
    }
    EXPECT_EQ(listener->heard[1], "failed diff_hint2 user_cancelled");
    EXPECT_TRUE(listener->heard[2].starts_with("purchase diff_hint2 DS-"));
}

}  // namespace
