#pragma once
// The hint shop, opened on the board when the player asks for a hint with none left: hints
// for a rewarded advert, and the two hint packs at the store's local prices ("..." and a
// grey button while the store has not answered). Failures show a short message that fades
// in and out, one after another; a bought pack shows the confirmation panel and bumps the
// popup; while a purchase waits for the store a spinner turns over the offers. The popup
// pauses the board while it is open and destroys itself when closed.
//
// The store credits a bought pack itself (Purchaser); the popup only shows it.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shop/Purchaser.h"

namespace game {

class PopupAnimator;

class HintPopup : public engine::Component {
public:
    using Label = engine::Handle<engine::TextLabel>;
    using LabelPair = std::array<Label, 2>;  // shadow, text: always the same words

    engine::Handle<engine::CanvasGroup> errorMsgCG;  // the message; alpha 0 while hidden
    Label errorMsgTxt;
    Label rewardedAmount;  // "x" and the advert's hints
    Label IAPamount1;      // "x" and pack 1's hints
    Label IAPamount2;
    Label popupTitle;
    LabelPair rewardedBtnTxt;  // "free"
    LabelPair IAPtext1;        // pack 1's price, or "..." while the store has none
    LabelPair IAPtext2;
    engine::Handle<PopupAnimator> animator;
    engine::Handle<engine::Image> IAPbtnImg1;  // tinted `gray` while pack 1 has no price
    engine::Handle<engine::Image> IAPbtnImg2;
    engine::Handle<engine::GameObject> purchaseConfirmGO;  // hidden until a pack is bought
    Label purchaseTitle;
    Label purchaseDescr;
    Label purchaseBtnTxt;
    Label purchaseAmount;                             // "+" and the hints bought
    engine::Handle<engine::GameObject> loadingFrame;  // over the offers while a purchase waits
    engine::Handle<engine::GameObject> spinnerRect;   // turns inside the loading frame

    // Turns of the spinner, degrees per second (clockwise).
    static constexpr float kSpinnerSpeed = 300;

    void PlayRewarded();              // the advert button
    void BuyBtn(std::string packId);  // the pack buttons, with their product ids
    void CloseHint();                 // the close button, the confirmation's button, back key

protected:
    void OnCreate() override;
    // The back key closes the popup, unless an advert covers it.
    void OnFrame() override;

private:
    void PurchaserCallback(Purchaser::Result result, const std::string& packId);
    void OnRewarded(bool completed);
    void ShowThanks(int amount);  // the confirmation, with the hints that arrived
    // One message: waits for the one before to fade out, fades in over a third of a
    // second, holds 1.5 s, fades out over about a second.
    engine::Routine ShowErrorMsg(std::string msg);
    engine::Routine WaitForEndOfPurchase();
    void ShowPrice(const std::string& packId, const LabelPair& labels,
                   const engine::Handle<engine::Image>& button);

    bool showingError = false;
    engine::Color gray{0.6f, 0.6f, 0.6f, 0.6f};
    bool purchasing = false;  // a purchase started here waits for its result
};

}  // namespace game
