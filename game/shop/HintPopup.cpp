/*
 * Runs the hint shop while it is open: it pauses the board, shows amounts and prices, grants hints
 * for a finished advert, hands pack purchases to the store, and on closing resumes the board and
 * destroys itself. Results arrive through callbacks; success from either source ends in
 * ShowThanks, failure in ShowErrorMsg. `purchasing` spans the time from BuyBtn to
 * PurchaserCallback and keeps the spinner routine alive, while `showingError` makes messages take
 * turns. OnCreate writes through handles that the layout sets, so it must run after the whole tree
 * is built.
 */
#include "game/shop/HintPopup.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardManager.h"
#include "game/kit/PopupAnimator.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

namespace {
constexpr float kFadeInSpeed = 3;  // alpha per second: a third of a second
constexpr float kHoldSeconds = 1.5f;
constexpr float kFadeOutSpeed = 1;  // about a second

// Null when there is no language manager, so callers check it. The shop still works then, but
// shows no error messages.
const LanguageManager* Texts() {
    return LanguageManager::instance.get();
}
}  // namespace

void HintPopup::OnCreate() {
    // Must come before the labels: the advert's amount shown below and the hints given in
    // OnRewarded both read this value, so they agree.
    ApplyRemoteInt("hint_amount_rewarded", StaticData::amountRewardedVideo, 0,
                   StaticData::kMostHintsAtOnce);
    if (errorMsgCG) errorMsgCG->alpha = 0;
    if (loadingFrame) loadingFrame->SetActive(false);
    ShowPrice(std::string(Purchaser::pack1_id), IAPtext1, IAPbtnImg1);
    ShowPrice(std::string(Purchaser::pack2_id), IAPtext2, IAPbtnImg2);

    const Purchaser* store = Purchaser::instance.get();
    // Empty when the store or the pack is missing; a pack of 20 hints gives "x20".
    auto amountOf = [store](std::string_view id) {
        const Purchaser::IAPProduct* pack = store ? store->FindPack(id) : nullptr;
        return pack ? "x" + std::to_string(pack->hintAmount) : std::string();
    };
    LanguageManager::SetLabel(rewardedAmount,
                              "x" + std::to_string(StaticData::amountRewardedVideo));
    LanguageManager::SetLabel(IAPamount1, amountOf(Purchaser::pack1_id));
    LanguageManager::SetLabel(IAPamount2, amountOf(Purchaser::pack2_id));
    if (const LanguageManager* texts = Texts()) {
        LanguageManager::SetText(rewardedBtnTxt, texts->free.text());
        LanguageManager::SetLabel(popupTitle, texts->hints_getmore.text());
    }

    // Undone only in CloseHint, so every way of closing the popup has to go through it or the
    // board stays paused.
    if (BoardManager* board = BoardManager::instance.get()) board->gamePaused = true;
    if (purchaseConfirmGO) purchaseConfirmGO->SetActive(false);
    if (animator) animator->Show();
}

// The price is read once: a store that answers later shows in the next popup.
void HintPopup::ShowPrice(const std::string& packId, const LabelPair& labels,
                          const engine::Handle<engine::Image>& button) {
    // A missing store, an unknown pack and an empty price are treated alike. The grey button can
    // still be pressed: BuyBtn looks the pack up again, so it sells if the price has come in
    // since, and shows a message otherwise.
    const Purchaser* store = Purchaser::instance.get();
    const Purchaser::IAPProduct* pack = store ? store->FindPack(packId) : nullptr;
    const std::string price = pack ? pack->localizedPrice : std::string();
    LanguageManager::SetText(labels, price.empty() ? "..." : price);
    if (price.empty() && button) button->color = gray;
}

void HintPopup::OnFrame() {
    if (engine::Input::BackKeyDown() && !SkelvaneManager::RewardedPlaying()) CloseHint();
}

// --- the advert -----------------------------------------------------------------------

void HintPopup::PlayRewarded() {
    if (!SkelvaneManager::RewardedAvailable()) {
        if (const LanguageManager* texts = Texts())
            StartRoutine(ShowErrorMsg(texts->rewarded_not_available.text() + "\n" +
                                      texts->try_again_later.text()));
        return;
    }
    // The advert may outlast the popup, so the callback holds a handle and does nothing once the
    // popup is gone.
    SkelvaneManager::PlayRewarded([self = handle<HintPopup>()](bool completed) {
        if (HintPopup* popup = self.get()) popup->OnRewarded(completed);
    });
}

void HintPopup::OnRewarded(bool completed) {
    if (!completed) {
        if (const LanguageManager* texts = Texts())
            StartRoutine(ShowErrorMsg(texts->rewarded_finish.text()));
        return;
    }
    SkelvaneManager::GameAnalyticsDesign("hint_purchase_ad", 1);
    // Given first, then saved, then shown, so that both the save and the board's counter include
    // the new hints.
    StaticData::playerData->GiveHints(StaticData::amountRewardedVideo);
    PlayerData::Save();  // at once: a crash before the next save would lose them
    if (BoardManager* board = BoardManager::instance.get()) board->ShowHintCount();
    ShowThanks(StaticData::amountRewardedVideo);
}

// --- the packs -----------------------------------------------------------------------------

void HintPopup::BuyBtn(std::string packId) {
    Purchaser* store = Purchaser::instance.get();
    const Purchaser::IAPProduct* pack = store ? store->FindPack(packId) : nullptr;
    if (!pack || pack->localizedPrice.empty()) {
        if (const LanguageManager* texts = Texts())
            StartRoutine(ShowErrorMsg(texts->store_not_available.text() + "\n" +
                                      texts->try_again_later.text()));
        return;
    }
    if (purchasing) return;  // one purchase at a time; the spinner covers the buttons anyway
    // Set before the call, because the store may refuse at once and run the callback inside
    // BuyProduct. Set afterwards, the flag would stay true with no result left to clear it, and
    // the spinner would never stop.
    purchasing = true;
    store->BuyProduct(packId, *this, &HintPopup::PurchaserCallback);
    if (purchasing) StartRoutine(WaitForEndOfPurchase());  // unless it was refused at once
}

void HintPopup::PurchaserCallback(Purchaser::Result result, const std::string& packId) {
    // Cleared for every result, a pending one included; WaitForEndOfPurchase sees it on its next
    // frame and hides the spinner.
    purchasing = false;
    const LanguageManager* texts = Texts();
    if (result != Purchaser::Result::Completed) {
        if (texts)
            StartRoutine(ShowErrorMsg(result == Purchaser::Result::Pending
                                          ? texts->purchase_pending.text()
                                          : texts->purchase_error.text()));
        return;
    }
    // The store has credited and saved the pack; the board shows the new count.
    const Purchaser* store = Purchaser::instance.get();
    const Purchaser::IAPProduct* pack = store ? store->FindPack(packId) : nullptr;
    // If the pack can't be found any more the amount is 0, and the thanks appear without a new
    // number.
    ShowThanks(pack ? pack->hintAmount : 0);
}

// Hints from a pack or from an advert are thanked for alike: the player sees what arrived.
void HintPopup::ShowThanks(int amount) {
    AudioManager::PlayInterfaceSound(Sounds::Hint);
    if (purchaseConfirmGO) purchaseConfirmGO->SetActive(true);
    if (const LanguageManager* texts = Texts()) {
        LanguageManager::SetLabel(purchaseTitle, texts->purchase_confirm_title.text());
        LanguageManager::SetLabel(purchaseDescr, texts->purchase_confirm_desc.text());
        LanguageManager::SetLabel(purchaseBtnTxt, texts->purchase_confirm_button.text());
    }
    if (amount > 0) LanguageManager::SetLabel(purchaseAmount, "+" + std::to_string(amount));
    // Started on the animator, so the bump is the animator's routine and not this popup's.
    if (PopupAnimator* a = animator.get()) a->StartRoutine(a->BumpBoard());
}

engine::Routine HintPopup::WaitForEndOfPurchase() {
    if (loadingFrame) loadingFrame->SetActive(true);
    while (purchasing) {
        // Scaled by the frame time: at 60 frames a second each frame turns it 5 degrees, a full
        // turn in 1.2 seconds.
        if (spinnerRect) spinnerRect->rect.rotation -= kSpinnerSpeed * engine::Time::deltaTime();
        co_await engine::WaitFrame{};
    }
    if (loadingFrame) loadingFrame->SetActive(false);
}

// --- messages and closing ----------------------------------------------------------------

engine::Routine HintPopup::ShowErrorMsg(std::string msg) {
    while (showingError) co_await engine::WaitFrame{};
    // Nothing suspends between the last check and this line, so of several waiting messages just
    // one goes on and the rest keep waiting.
    showingError = true;
    LanguageManager::SetLabel(errorMsgTxt, msg);
    float t = 0;
    auto show = [this](float alpha) {
        if (errorMsgCG) errorMsgCG->alpha = std::clamp(alpha, 0.f, 1.f);
    };
    show(0);
    // At 60 frames a second `t` grows by 0.05 a frame, about 20 frames in all. It may end slightly
    // above 1, and the fade-out starts from there; `show` clamps the alpha.
    for (; t < 1; t += kFadeInSpeed * engine::Time::deltaTime()) {
        show(t);
        co_await engine::WaitFrame{};
    }
    show(1);
    co_await engine::WaitSeconds{kHoldSeconds};
    for (; t > 0; t -= kFadeOutSpeed * engine::Time::deltaTime()) {
        show(t);
        co_await engine::WaitFrame{};
    }
    // The loop's last drawn step is still slightly visible, so the alpha is set to exactly 0
    // before the next message may start.
    show(0);
    showingError = false;
}

void HintPopup::CloseHint() {
    AudioManager::PlayInterfaceSound(Sounds::Button);
    if (BoardManager* board = BoardManager::instance.get()) board->gamePaused = false;
    engine::Engine::Current().Destroy(gameObject());
}

}  // namespace game
