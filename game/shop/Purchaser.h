#pragma once
// The game's store: the two consumable hint packs, registered with the phone store's
// purchase service (platform/PurchaseService.h) when the store is created; their local
// prices once the service has answered; and every bought pack credited here, whoever asked
// for it and whenever it arrives:
//
//   1. the pack's hints are added to the player record, and the purchase's transaction id
//      to the credited list;
//   2. the record and the list are written in one atomic save of the preference store;
//   3. only then is the purchase completed towards the service.
//
// Killed before the save, the purchase is delivered again at the next start and credited
// then; killed after it, it is delivered again, found in the credited list, and completed
// without a second credit. A receipt without "TransactionID" cannot be recognised again
// and is credited on each delivery.
//
// The purchase the player asked for is reported to its result handler, which is called
// only while its owner (the hint popup that asked) still exists. One live instance, kept
// across scenes.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "platform/PurchaseService.h"

namespace game {

class Purchaser : public engine::Component, public platform::PurchaseListener {
public:
    static inline engine::Handle<Purchaser> instance;

    static constexpr std::string_view pack1_id = "diff_hint1";
    static constexpr std::string_view pack2_id = "diff_hint2";
    // The transaction ids of every credited purchase, newest last, as a JSON array of texts:
    // a store may deliver a purchase again at any later time (a restore, a support case),
    // and some 40 bytes a purchase is nothing to keep.
    static constexpr std::string_view kCreditedKey = "creditedpurchases";

    struct IAPProduct {
        IAPProduct(platform::ProductType type, int amount)
            : productType(type), hintAmount(amount) {}
        std::string localizedPrice;  // the store's formatted local price; empty until it answered
        platform::ProductType productType;
        int hintAmount;  // hints the pack grants
    };
    // Product id to pack, in registration order: pack 1 (5 hints), then pack 2 (30).
    std::vector<std::pair<std::string, IAPProduct>> IAPproducts = {
        {std::string(pack1_id), {platform::ProductType::Consumable, 5}},
        {std::string(pack2_id), {platform::ProductType::Consumable, 30}}};
    // The pack with this id (exact, case-sensitive), or nullptr.
    const IAPProduct* FindPack(std::string_view productId) const;

    engine::ObjectTemplate restorePopupTemplate;  // the restore confirmation; may be empty

    // How a purchase asked for ended: bought and credited, failed (cancelled, refused, the
    // store not ready), or taken by the store with the payment still to clear.
    enum class Result { Completed, Failed, Pending };
    // The result handler of a purchase: a member of a component, called through the
    // component's handle, so a component destroyed meanwhile is never called. `packId` is
    // empty when a failure names no pack.
    template <class Owner>
    using Handler = void (Owner::*)(Result result, const std::string& packId);

    // Opens the store's purchase of a pack. The result reaches `owner`'s `handler` (perhaps
    // at once); it replaces the handler of any earlier purchase.
    template <class Owner>
    void BuyProduct(std::string_view productId, Owner& owner, Handler<Owner> handler) {
        BuyProduct(productId, [self = owner.template handle<Owner>(), handler](
                                  Result result, const std::string& packId) {
            if (Owner* o = self.get()) (o->*handler)(result, packId);
        });
    }
    // For the settings popup: asks the service for every purchase still pending (each is
    // credited as any delivery is) and shows the restore confirmation. Nothing when the
    // store is not initialised.
    void RestorePurchases();
    bool IsInitialized() const;

    // --- what the purchase service calls ---------------------------------------------------
    void OnInitialized() override;
    void OnInitializeFailed(platform::InitializationFailure reason) override;
    void ProcessPurchase(const platform::Purchase& purchase) override;
    void OnPurchaseDeferred(std::string_view productId) override;
    void OnPurchaseFailed(std::string_view productId, platform::PurchaseFailure reason) override;

protected:
    void OnCreate() override;
    // Completes the purchases whose save failed, once a save succeeds.
    void OnFrame() override;

private:
    using Callback = std::function<void(Result result, const std::string& packId)>;
    void BuyProduct(std::string_view productId, Callback callback);
    void InitializePurchasing();
    // Adds the pack's hints and `transactionId` (when there is one) to the credited list,
    // and shows the new count on the board.
    void Credit(const IAPProduct& pack, const std::string& transactionId);
    bool WasCredited(const std::string& transactionId) const;
    // Completes the purchase once what it gave is on disk: now, or after a later save.
    void CompleteWhenSaved(const platform::Purchase& purchase);
    void Report(Result result, const std::string& packId);

    bool initialized_ = false;     // the service answered with its products
    Callback onPurchaseCompleted;  // of the latest BuyProduct
    std::vector<platform::Purchase> awaitingSave_;
};

}  // namespace game
