#pragma once
// The desktop stand-in of the phone store's in-app purchases (platform/PurchaseService.h).
// It behaves as a phone store does:
//
//   - it answers Initialize some time later, or fails to initialise, as configured;
//   - it lists the products of its catalogue that the game registered, priced by ICU for
//     the device's locale in the chosen currency ("0,99 €" for de-DE and EUR);
//   - a purchase opens a panel over the game: the product, its price, Buy and Cancel. Buy
//     takes the order and delivers it; Cancel (or the back key) answers "cancelled". The
//     game reads no touch and no back key while the panel is up. As configured the panel
//     answers by itself (buy, cancel, fail), the delivery comes late, or the payment clears
//     only by the next start (the purchase is deferred);
//   - every order is kept in the order file (purchases.json in the data folder, written
//     atomically) and stays pending until the game completes it; pending orders are
//     delivered again after every initialisation, as phone stores do after a crash;
//   - purchases made outside the game (a code redeemed in the store's own app) can be
//     configured to arrive by themselves.
//
// Receipts: {"Store":"DesktopStore","TransactionID":"<order id>","ProductID":"<product>"}.
//
// What it does goes to the event log, kind "store":
//   name                                                     value
//   "initialized", "init_failed"                             null, the reason
//   "panel", "bought", "deferred", "cancelled", "failed"     the product
//   "delivered", "completed"                                 the order id (null: none)
//
// Configuration: the member "store" of the --sdk file, else store.json beside that file
// (every member optional):
//   {
//     "initDelay": 1,          seconds from Initialize to its answer
//     "fails": false,          initialisation fails: purchasing unavailable
//     "locale": "de-DE",       "": the device's (LC_ALL, LC_MONETARY, LANG), else en-US
//     "currency": "EUR",
//     "products": {"diff_hint1": {"price": 0.99, "title": "5 hints", "available": true}},
//     "answer": "ask",         or "buy", "cancel", "fail": the panel answers by itself
//     "answerDelay": 0.5,      seconds before it does
//     "deliveryDelay": 0,      seconds from Buy to the delivery; negative: deferred, the
//                              payment clears by the next start
//     "outside": {"product": "diff_hint2", "first": 5, "every": 10, "count": 1}
//   }
// Without "products" the catalogue holds the game's two hint packs at 0.99 and 4.99.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "platform/EventLog.h"
#include "platform/PurchaseService.h"

namespace engine {
class GameObject;
}

namespace platform::desktop {

struct DesktopStoreConfig {
    double initDelay = 1;
    bool fails = false;
    std::string locale;  // BCP 47 ("de-DE"); empty: the device's
    std::string currency = "USD";

    struct Listing {
        double price = 0;  // in the currency's units
        std::string title;
        bool available = true;
    };
    std::map<std::string, Listing> products = {{"diff_hint1", {0.99, "5 hints", true}},
                                               {"diff_hint2", {4.99, "30 hints", true}}};

    enum class Answer { Ask, Buy, Cancel, Fail };
    Answer answer = Answer::Ask;
    double answerDelay = 0.5;
    double deliveryDelay = 0;  // negative: deferred to the next start

    struct Outside {
        std::string product;  // empty: none
        double first = 5;     // seconds after the initialisation
        double every = 10;
        int count = 1;  // -1: no end
    } outside;

    std::vector<std::string> warnings;  // problems met reading the file

    static DesktopStoreConfig FromJson(const nlohmann::json& store);
    // The member "store" of the SDK configuration file, else store.json beside it; the
    // defaults when there is neither (or no file is named).
    static DesktopStoreConfig LoadBeside(const std::filesystem::path& sdkConfig);
};

// A price as the device shows it: ICU's currency format of `locale`.
std::string FormatPrice(double amount, std::string_view locale, std::string_view currency);
// The device's locale as BCP 47 from LC_ALL, LC_MONETARY or LANG ("de_DE.UTF-8" -> "de-DE"),
// else "en-US".
std::string DeviceLocale();

class DesktopStore : public PurchaseService {
public:
    static constexpr std::string_view kOrderFile = "purchases.json";

    // `dataDir` holds the order file; `log` may be null.
    DesktopStore(DesktopStoreConfig config, std::filesystem::path dataDir, EventLog* log = nullptr);
    ~DesktopStore() override;
    DesktopStore(const DesktopStore&) = delete;
    DesktopStore& operator=(const DesktopStore&) = delete;

    void Initialize(std::vector<ProductDefinition> products,
                    std::weak_ptr<PurchaseListener> listener) override;
    std::vector<Product> Products() const override;
    bool StartPurchase(std::string_view productId) override;
    void CompletePurchase(const Purchase& purchase) override;
    void RestoreTransactions() override;

    // Runs the timers up to `now` (seconds of the engine's real time). A scene object of
    // the store's ticks it every frame once the game has called Initialize.
    void Update(double now);

    // --- script controls ----------------------------------------------------------------
    void FinishInitialization();  // the answer to Initialize, now
    void Buy();                   // the panel's buttons
    void Cancel();
    void Fail();
    // An order made outside the game, delivered now.
    void OrderOutside(std::string_view productId);
    // A purchase delivered as it is, with no order behind it (odd receipts, unknown
    // products); its completion is only recorded.
    void DeliverAsIs(Purchase purchase);

    // --- what it is doing and did --------------------------------------------------------
    struct Order {
        std::string id;  // the receipt's TransactionID
        std::string product;
        enum class State { Pending, Deferred, Completed } state = State::Pending;
    };
    // Every order taken, oldest first, as the order file holds them.
    const std::vector<Order>& orders() const { return orders_; }
    int CountOrders(Order::State state) const;
    // Tokens of every purchase the game completed, in order.
    const std::vector<std::string>& completions() const { return completions_; }
    bool initialized() const { return initialized_; }
    // The product the panel offers; empty while no panel is open.
    const std::string& offering() const { return offering_; }
    engine::Handle<engine::GameObject> panel() const { return panel_; }
    const DesktopStoreConfig& config() const { return config_; }
    // From now on nothing is written to the log (it is going away).
    void DetachLog() { log_ = nullptr; }

private:
    void Log(std::string_view name, const nlohmann::json& value = nullptr);
    std::shared_ptr<PurchaseListener> Listener() const { return listener_.lock(); }
    const DesktopStoreConfig::Listing* Listed(std::string_view productId) const;
    void ReadOrders();
    bool WriteOrders();
    // A new order, kept in the order file; nothing when the file cannot be written.
    const Order* TakeOrder(std::string_view productId, Order::State state);
    void Deliver(const Order& order);
    void DeliverPending();
    void Respond(DesktopStoreConfig::Answer answer);
    void OpenPanel(const DesktopStoreConfig::Listing& listing, const std::string& price);
    void ClosePanel();
    void StartClock();

    DesktopStoreConfig config_;
    std::filesystem::path orderFile_;
    EventLog* log_;
    double now_ = 0;

    std::vector<ProductDefinition> registered_;
    std::weak_ptr<PurchaseListener> listener_;
    std::optional<double> initializesAt_;
    bool initialized_ = false;

    std::vector<Order> orders_;
    int nextOrder_ = 1;
    std::string orderSalt_;  // keeps ids unique should the order file be lost
    struct Scheduled {
        std::string orderId;
        double at;
    };
    std::vector<Scheduled> deliveries_;
    std::vector<std::string> completions_;
    std::vector<std::function<void()>> soon_;  // answers due at the next Update
    std::optional<double> nextOutsideAt_;
    int outsideLeft_ = 0;

    std::string offering_;
    std::optional<double> answersAt_;
    engine::Handle<engine::GameObject> panel_;
    engine::Handle<engine::GameObject> clock_;
    // The panel's buttons and the clock outlive nothing: they ask this token.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::desktop
