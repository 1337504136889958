/*
 * Takes a hint pack from registration with the store service to hints in the player record.
 * Creation starts the service, whose answer fills in the prices and lets BuyProduct through;
 * outcomes come back through the listener methods. ProcessPurchase credits first and completes
 * last, and the record and the credited ids share the preference store, so one flush covers both.
 * A purchase whose flush fails waits in awaitingSave_, which OnFrame retries.
 */
#include "game/shop/Purchaser.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

using nlohmann::json;

// The ids kept under kCreditedKey; a value that is not a list of texts reads as none.
std::vector<std::string> CreditedIds() {
    const json list = engine::ParseJson(engine::Preferences::GetString(Purchaser::kCreditedKey));
    std::vector<std::string> ids;
    if (list.is_array())
        for (const json& id : list)
            if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

// The receipt's "TransactionID" as text; "" when it has none.
std::string TransactionId(std::string_view receipt) {
    const json parsed = engine::ParseJson(receipt);
    // A receipt that yields no id gives "", which ProcessPurchase and Credit take as "cannot be
    // listed".
    if (!parsed.is_object()) return {};
    auto it = parsed.find("TransactionID");
    return it != parsed.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void Purchaser::OnCreate() {
    // An instance refused the claim returns before registering, so it never becomes the service's
    // listener.
    if (!ClaimSingleInstance(instance)) return;
    InitializePurchasing();
}

void Purchaser::InitializePurchasing() {
    platform::PurchaseService* service = platform::PurchaseService::Current();
    if (!service) return;  // no store on this machine: the popup shows its placeholders
    std::vector<platform::ProductDefinition> products;
    // Both stores get the same id, so FindPack recognises a purchase whichever store delivers it.
    for (const auto& [id, pack] : IAPproducts)
        products.push_back({id, pack.productType, {{"AppleAppStore", id}, {"GooglePlay", id}}});
    service->Initialize(std::move(products), handle<Purchaser>().weak());
}

bool Purchaser::IsInitialized() const {
    // The flag is never reset, so the service's presence is asked for each time as well.
    return initialized_ && platform::PurchaseService::Current();
}

const Purchaser::IAPProduct* Purchaser::FindPack(std::string_view productId) const {
    // The pointer leads into IAPproducts itself and holds only while that vector is not resized.
    for (const auto& [id, pack] : IAPproducts)
        if (id == productId) return &pack;
    return nullptr;
}

void Purchaser::OnInitialized() {
    platform::PurchaseService* service = platform::PurchaseService::Current();
    if (!service) return;
    // Set whatever the list holds: a pack the store does not list keeps its empty price.
    initialized_ = true;
    const std::vector<platform::Product> listed = service->Products();
    for (auto& [id, pack] : IAPproducts) {
        const std::string_view wanted = id;  // clang 14 cannot capture a structured binding
        auto product = std::find_if(listed.begin(), listed.end(),
                                    [&](const platform::Product& p) { return p.id == wanted; });
        if (product != listed.end()) pack.localizedPrice = product->localizedPrice;
    }
}

// Prices stay empty and purchases are refused; there is no second try in this run.
void Purchaser::OnInitializeFailed(platform::InitializationFailure) {}

void Purchaser::BuyProduct(std::string_view productId, Callback callback) {
    // Stored before the first check, because the failure exits below report through it.
    onPurchaseCompleted = std::move(callback);
    try {
        platform::PurchaseService* service = platform::PurchaseService::Current();
        if (!IsInitialized() || !service) return Report(Result::Failed, {});
        const std::vector<platform::Product> listed = service->Products();
        // Availability is read from the service at each purchase, not remembered from
        // OnInitialized.
        const bool available = std::any_of(listed.begin(), listed.end(), [&](const auto& p) {
            return p.id == productId && p.availableToPurchase;
        });
        // A started purchase reports nothing here; its result arrives through the listener
        // methods.
        if (!available || !service->StartPurchase(productId)) Report(Result::Failed, {});
    } catch (const std::exception&) {
        Report(Result::Failed, {});
    }
}

void Purchaser::Report(Result result, const std::string& packId) {
    if (onPurchaseCompleted) onPurchaseCompleted(result, packId);
}

void Purchaser::ProcessPurchase(const platform::Purchase& purchase) {
    const IAPProduct* pack = FindPack(purchase.productId);
    if (!pack) {  // not one of ours: nothing to give, nothing to keep waiting
        CompleteWhenSaved(purchase);
        return;
    }
    const std::string transactionId = TransactionId(purchase.receipt);
    if (!transactionId.empty() && WasCredited(transactionId)) {
        // Delivered again after a crash between its save and its completion.
        CompleteWhenSaved(purchase);
        return;
    }
    Credit(*pack, transactionId);
    if (!transactionId.empty()) SkelvaneManager::IAP(transactionId);
    CompleteWhenSaved(purchase);
    Report(Result::Completed, purchase.productId);
}

void Purchaser::Credit(const IAPProduct& pack, const std::string& transactionId) {
    PlayerData::LoadPlayerData();  // a purchase may arrive before any screen loaded it
    // With 3 hints left, the 30-hint pack makes 33.
    StaticData::playerData->GiveHints(pack.hintAmount);
    if (!transactionId.empty()) {
        // The list is read, extended and written back whole, which keeps the newest id last.
        std::vector<std::string> ids = CreditedIds();
        ids.push_back(transactionId);
        engine::Preferences::SetString(kCreditedKey, json(ids).dump());
    }
    PlayerData::Save();  // the same frame's write holds both
    // A purchase can arrive with no board present; the count is then only stored.
    if (BoardManager* board = BoardManager::instance.get()) board->ShowHintCount();
}

bool Purchaser::WasCredited(const std::string& transactionId) const {
    const std::vector<std::string> ids = CreditedIds();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void Purchaser::CompleteWhenSaved(const platform::Purchase& purchase) {
    platform::PurchaseService* service = platform::PurchaseService::Current();
    if (!service) return;  // delivered again by the next start's service
    // A repeated delivery is flushed too: after an earlier failed flush, its id may be listed in
    // memory only.
    if (engine::Preferences::Flush())
        service->CompletePurchase(purchase);
    else
        awaitingSave_.push_back(purchase);
}

void Purchaser::OnFrame() {
    // The empty check comes first so that idle frames do not flush. One successful flush serves
    // the whole queue, since each purchase was credited before it was queued.
    if (awaitingSave_.empty() || !engine::Preferences::Flush()) return;
    if (platform::PurchaseService* service = platform::PurchaseService::Current())
        for (const platform::Purchase& purchase : awaitingSave_)
            service->CompletePurchase(purchase);
    awaitingSave_.clear();
}

void Purchaser::OnPurchaseDeferred(std::string_view productId) {
    // Nothing is credited yet. The handler stays in place, so a later ProcessPurchase can still
    // report Completed to it.
    Report(Result::Pending, std::string(productId));
}

void Purchaser::OnPurchaseFailed(std::string_view, platform::PurchaseFailure) {
    // The reason is dropped: a cancelled and a refused purchase look alike to the handler.
    Report(Result::Failed, {});
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) return;
    // IsInitialized has just found a current service, so the pointer is used unchecked.
    platform::PurchaseService::Current()->RestoreTransactions();
    if (restorePopupTemplate) engine::Engine::Current().Instantiate(restorePopupTemplate);
}

}  // namespace game
