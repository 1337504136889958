/*
 * Holds the one installed service and gives each failure reason a fixed text. SetCurrent only
 * swaps the pointer: it takes no ownership and does not initialise the service, and null
 * uninstalls it.
 */
#include "platform/PurchaseService.h"

namespace platform {

namespace {
PurchaseService* g_service = nullptr;
}

PurchaseService* PurchaseService::Current() {
    return g_service;
}
void PurchaseService::SetCurrent(PurchaseService* service) {
    g_service = service;
}

std::string_view ToText(InitializationFailure failure) {
    switch (failure) {
        case InitializationFailure::PurchasingUnavailable:
            return "purchasing_unavailable";
        case InitializationFailure::NoProductsAvailable:
            return "no_products_available";
        case InitializationFailure::AppNotKnown:
            return "app_not_known";
    }
    // Reached only by a value outside the enumerators. With no default case, the compiler can warn
    // when a new reason lacks its text.
    return "unknown";
}

std::string_view ToText(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::UserCancelled:
            return "user_cancelled";
        case PurchaseFailure::PaymentDeclined:
            return "payment_declined";
        case PurchaseFailure::ProductUnavailable:
            return "product_unavailable";
        case PurchaseFailure::ExistingPurchasePending:
            return "existing_purchase_pending";
        case PurchaseFailure::Unknown:
            return "unknown";
    }
    // Such a value reads the same as the Unknown reason.
    return "unknown";
}

}  // namespace platform
