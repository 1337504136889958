#pragma once
// The phone store's in-app purchases, as the game sees them:
//
//   service.Initialize(products, listener);   // later: OnInitialized or OnInitializeFailed
//   service.StartPurchase("gem_pack");         // later: ProcessPurchase, OnPurchaseDeferred
//                                              //        or OnPurchaseFailed
//   service.CompletePurchase(purchase);        // once the game has kept what it bought
//
// The rules:
//   - Every answer reaches the listener on the game's main thread, between or inside frames,
//     never during a call the game is making into the service.
//   - A bought product is delivered through ProcessPurchase until the game completes it:
//     again at every start, for as long as it stays pending. The game completes a purchase
//     only after it has stored what the purchase gave, so a crash in between delivers it
//     once more instead of losing it.
//   - A receipt is JSON text written by the store. Its member "TransactionID" names the
//     purchase for good (the same id on every delivery of it); the rest is the store's.
//   - The service holds its listener weakly: a listener that is gone is not called.
//
// On Android this is the phone store's billing library (docs/PURCHASES.md); on desktop a
// stand-in with a visible purchase panel (platform/desktop/DesktopStore.h). When no service
// is installed, the game's store never initialises and offers nothing.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

// A product as the game registers it: its own id, and the id each store knows it by
// ("GooglePlay", "AppleAppStore").
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeIds;
};

// A product as the store lists it once initialised.
struct Product {
    std::string id;              // the game's id
    std::string localizedPrice;  // formatted for the device's locale: "0,99 €", "$0.99"
    bool availableToPurchase = false;
};

// One bought product, delivered until completed.
struct Purchase {
    std::string productId;  // the game's id; may be one the game did not register
    std::string receipt;    // JSON text
    std::string token;      // the store's handle for completing it
};

enum class InitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure {
    UserCancelled,
    PaymentDeclined,
    ProductUnavailable,
    ExistingPurchasePending,  // the product is bought and waits for its completion
    Unknown
};
std::string_view ToText(InitializationFailure failure);
std::string_view ToText(PurchaseFailure failure);

class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    // The service answered: its products and prices can be read.
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailure reason) = 0;
    // A bought product, after a purchase or again at a start while it is still pending.
    virtual void ProcessPurchase(const Purchase& purchase) = 0;
    // The store took the order but the payment is not through yet (a payment in cash, a
    // parent's approval): ProcessPurchase follows when it is, perhaps at a later start.
    virtual void OnPurchaseDeferred(std::string_view productId) = 0;
    virtual void OnPurchaseFailed(std::string_view productId, PurchaseFailure reason) = 0;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Once per listener; the answer comes later.
    virtual void Initialize(std::vector<ProductDefinition> products,
                            std::weak_ptr<PurchaseListener> listener) = 0;
    // The registered products the store lists, in registration order; empty until
    // initialised.
    virtual std::vector<Product> Products() const = 0;
    // Opens the store's purchase dialogue. False when no purchase can start (not
    // initialised, the product not listed or not available, a purchase already open); the
    // listener then hears nothing of it.
    virtual bool StartPurchase(std::string_view productId) = 0;
    // The game has kept what `purchase` gave: the store forgets it.
    virtual void CompletePurchase(const Purchase& purchase) = 0;
    // Delivers again, through ProcessPurchase, every purchase not completed yet.
    virtual void RestoreTransactions() = 0;

    // The installed service, or nullptr. The installer keeps it alive while installed.
    static PurchaseService* Current();
    static void SetCurrent(PurchaseService* service);
};

}  // namespace platform
