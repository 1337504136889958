/*
 * Builds the hint shop and the confirmation for restored purchases, each on its own canvas, and
 * offers them as templates that pair a name with a builder. BuildHintPopup calls one builder for
 * each part; these add objects to the shared panel and store handles in the HintPopup component,
 * which fills in the words, amounts and prices later. The order of those calls is the drawing
 * order: the loading frame covers the offers, the confirmation covers both, and the close button
 * lies on top. Click handlers hold handles and check them before calling the component.
 */
#include "game/shop/HintPopupLayout.h"

#include "engine/ui/Canvas.h"
#include "game/kit/Art.h"
#include "game/kit/PopupAnimator.h"
#include "game/kit/SceneKit.h"
#include "game/shop/HintPopup.h"
#include "game/shop/RestorePurchase.h"

namespace game {

using engine::GameObject;
using engine::TextLabel;
using engine::Vec2;
using namespace hint_layout;
namespace palette = art::palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr kit::PairLook kButtonText{.fontSize = 28};

// The picture is the button itself, and the icon is a child on top of it. Both sizes are fixed, 84
// and 50, whatever the anchor.
GameObject& RoundButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                        std::string_view face, std::string_view icon,
                        std::function<void()> onClick) {
    GameObject& button = kit::At(&parent, std::move(name), anchor, position, {84, 84});
    kit::AddImage(button, face);
    kit::AddDecoration(kit::At(&button, "Icon", kCentre, {}, {50, 50}), icon);
    kit::AddButton(button, std::move(onClick));
    return button;
}

// A popup on a canvas of its own: the animator shows it with its frame's dimming and panel.
PopupAnimator& AddAnimator(GameObject& root, const kit::PopupFrame& frame) {
    // The root must already have its Canvas: the pointer is used without a check.
    return kit::AddPopupAnimator(root, *root.GetComponent<engine::Canvas>(), frame);
}

// --- the hint popup ---------------------------------------------------------------------

void BuildTitle(GameObject& panel, HintPopup& popup) {
    // 62 units stay free on each side. That is how far the close button reaches into the panel:
    // its centre is 20 from the edge and half its width is 42.
    GameObject& title = kit::Box(&panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-124, 70});
    // On one line, drawn smaller rather than broken.
    TextLabel& titleText = kit::AddLabel(title, "", 34, palette::kInk, true);
    titleText.wrap = false;
    popup.popupTitle = titleText.handle<TextLabel>();
}

// One offer: its picture and amount on an inset row, and its button at the row's right end.
struct Offer {
    // The objects belong to the scene; this only carries the two parts the caller still has to
    // wire up.
    engine::Handle<TextLabel> amount;
    GameObject& button;
};
// Rows are placed by `index` alone, kRowStep apart: the advert is row 0 and the packs are rows 1
// and 2.
Offer OfferRow(GameObject& panel, std::string name, int index, std::string_view picture,
               std::string_view buttonSprite) {
    GameObject& row = kit::Box(&panel, std::move(name), {0, 1}, {1, 1}, {0.5f, 1},
                               {0, -(kFirstRowTop + index * kRowStep)}, {-40, kRowHeight});
    kit::AddSliced(row, art::common::kInset, art::common::kFlatBorder).touchTarget = false;
    kit::AddDecoration(kit::At(&row, "Picture", {0, 0.5f}, {63, 0}, {98, 98}), picture);
    // The amount takes the room between the picture and the button, which a narrow phone
    // makes small: there it is drawn smaller rather than under the button.
    constexpr float kLeft = 116, kRight = 97 + 166 / 2 + 6;
    // The picture ends at 63 + 49 = 112, so the text starts 4 units after it, at 116. The button's
    // inner edge is 97 + 83 = 180 from the right, and 6 more make 186. A row 500 wide therefore
    // leaves 198 for the amount.
    TextLabel& amount = kit::AddLabel(kit::Box(&row, "Amount", {0, 0.5f}, {1, 0.5f}, {0, 0.5f},
                                               {kLeft, 0}, {-kLeft - kRight, 80}),
                                      "", 34, palette::kInk, true);
    amount.wrap = false;
    GameObject& button =
        kit::LippedButton(&row, "Button", {1, 0.5f}, {-97, 2}, {166, 80}, buttonSprite);
    return {amount.handle<TextLabel>(), button};
}

void BuildOffers(GameObject& panel, HintPopup& popup) {
    const auto self = popup.handle<HintPopup>();
    const Offer advert =
        OfferRow(panel, "Advert", 0, art::shop::kPackAdvert, art::common::kButtonOrange);
    kit::AddDecoration(kit::At(&advert.button, "Video", {0, 0.5f}, {32, 3}, {48, 48}),
                       art::common::kIconVideo);
    popup.rewardedAmount = advert.amount;
    // Moved right to clear the video icon: the icon covers 8 to 56, and the text box starts at 32
    // + 24 = 56 and ends 8 before the right edge.
    popup.rewardedBtnTxt =
        kit::AddLabelPair(advert.button, {0, 0}, {1, 1}, {24, 3}, {-64, 0}, kButtonText).labels;
    kit::AddButton(advert.button, [self] {
        if (self) self->PlayRewarded();
    });

    // The last three members are references to the popup's own fields, so assigning to them in the
    // loop fills the popup, even through a const Pack. The table itself lives only as long as this
    // function.
    struct Pack {
        const char* name;
        std::string_view id, picture;
        engine::Handle<TextLabel>& amount;
        HintPopup::LabelPair& price;
        engine::Handle<engine::Image>& image;
    } packs[] = {{"Pack1", Purchaser::pack1_id, art::shop::kPackSmall, popup.IAPamount1,
                  popup.IAPtext1, popup.IAPbtnImg1},
                 {"Pack2", Purchaser::pack2_id, art::shop::kPackLarge, popup.IAPamount2,
                  popup.IAPtext2, popup.IAPbtnImg2}};
    for (int i = 0; i < 2; ++i) {
        const Pack& pack = packs[i];
        // Row 0 is taken by the advert, hence i + 1.
        const Offer offer =
            OfferRow(panel, pack.name, i + 1, pack.picture, art::common::kButtonGreen);
        pack.amount = offer.amount;
        pack.price =
            kit::AddLabelPair(offer.button, {0, 0}, {1, 1}, {0, 3}, {-20, 0}, kButtonText).labels;
        // Kept so that HintPopup can grey the button while the pack has no price. This relies on
        // LippedButton putting an Image on the button itself.
        pack.image = offer.button.GetComponent<engine::Image>()->handle<engine::Image>();
        // The id is copied into the callback as a string of its own, the type BuyBtn takes.
        kit::AddButton(offer.button, [self, id = std::string(pack.id)] {
            if (self) self->BuyBtn(id);
        });
    }
}

// The fading message, just below the panel so that it hides no offer.
void BuildErrorMessage(GameObject& panel, HintPopup& popup) {
    // Anchored to the panel's bottom edge by its own top edge, so it hangs 14 units below the
    // panel and follows it at any height.
    GameObject& message =
        kit::Box(&panel, "ErrorMsg", {0, 0}, {1, 0}, {0.5f, 1}, {0, -14}, {0, 130});
    kit::AddSliced(message, art::common::kToast, art::common::kFlatBorder, palette::kToast)
        .touchTarget = false;
    // The group fades the background and the text together through one alpha. It never blocks
    // touches, as it stays in place, invisible, between messages.
    auto& group = message.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksTouches = false;
    GameObject& text = kit::Box(&message, "Text", {0, 0}, {1, 1}, kCentre, {}, {-40, -20});
    popup.errorMsgTxt = kit::AddLabel(text, "", 26, palette::kWhite, true).handle<TextLabel>();
    popup.errorMsgCG = group.handle<engine::CanvasGroup>();
}

// A dark frame with a turning spinner over the offers while a purchase waits; it takes the
// touches meant for the offers, and leaves the close button free.
void BuildLoadingFrame(GameObject& panel, HintPopup& popup) {
    // Covers the three rows with 6 units to spare on every side: it starts 6 above the first row,
    // is 12 taller than the rows together, and is 28 narrower than the panel where the rows are 40
    // narrower.
    GameObject& frame = kit::Box(&panel, "LoadingFrame", {0, 1}, {1, 1}, {0.5f, 1},
                                 {0, -(kFirstRowTop - 6)}, {-28, 2 * kRowStep + kRowHeight + 12});
    // touchTarget is left as it is here, unlike on the rows and the message, because this
    // background has to catch touches.
    kit::AddSliced(frame, art::common::kToast, art::common::kFlatBorder, palette::kToast);
    GameObject& spinner = kit::At(&frame, "Spinner", kCentre, {}, {110, 110});
    kit::AddDecoration(spinner, art::common::kSpinner);
    // Left visible here, like the confirmation below; HintPopup::OnCreate hides both before the
    // popup is shown.
    popup.loadingFrame = frame.handle();
    popup.spinnerRect = spinner.handle();
}

// The thanks for a bought pack, over the whole panel.
void BuildConfirmation(GameObject& panel, HintPopup& popup) {
    GameObject& confirm = kit::Fill(&panel, "PurchaseConfirm");
    kit::AddSliced(confirm, art::common::kPanel, art::common::kLippedBorder);
    GameObject& title =
        kit::Box(&confirm, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-124, 70});
    TextLabel& thanks = kit::AddLabel(title, "", 36, palette::kInk, true);
    thanks.wrap = false;  // on one line, as the shop's title
    popup.purchaseTitle = thanks.handle<TextLabel>();

    // Picture and amount are centred as a pair: the picture covers -130 to -10 and the amount 0 to
    // 140, so 10 units lie between them.
    GameObject& hints = kit::At(&confirm, "Hints", kCentre, {0, 70}, {280, 150});
    kit::AddDecoration(kit::At(&hints, "Picture", kCentre, {-70, 0}, {120, 120}),
                       art::common::kIconHint);
    TextLabel& amount = kit::AddLabel(kit::At(&hints, "Amount", kCentre, {70, 0}, {140, 100}), "",
                                      64, palette::kGreen, true);
    amount.wrap = false;
    popup.purchaseAmount = amount.handle<TextLabel>();

    GameObject& descr =
        kit::Box(&confirm, "Descr", {0, 0.5f}, {1, 0.5f}, kCentre, {0, -70}, {-60, 80});
    popup.purchaseDescr = kit::AddLabel(descr, "", 28, palette::kInkSoft).handle<TextLabel>();

    GameObject& ok =
        kit::LippedButton(&confirm, "Ok", {0.5f, 0}, {0, 84}, {260, 90}, art::common::kButtonGreen);
    GameObject& okText = kit::Box(&ok, "Text", {0, 0}, {1, 1}, kCentre, {0, 3}, {-30, 0});
    popup.purchaseBtnTxt = kit::AddLabel(okText, "", 34, palette::kWhite, true).handle<TextLabel>();
    // Closes the whole shop, not just the confirmation, so the player goes straight back to the
    // board.
    kit::AddButton(ok, [self = popup.handle<HintPopup>()] {
        if (self) self->CloseHint();
    });
    popup.purchaseConfirmGO = confirm.handle();
}

void BuildHintPopup(GameObject& root) {
    // The canvas comes first because AddAnimator looks it up on the root, and the HintPopup
    // component comes before the parts because their builders write into it.
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    const kit::PopupFrame frame = kit::MakePopupFrame(root, kPanelHeight);
    HintPopup& popup = root.AddComponent<HintPopup>();
    BuildTitle(frame.panel, popup);
    BuildOffers(frame.panel, popup);
    BuildErrorMessage(frame.panel, popup);
    BuildLoadingFrame(frame.panel, popup);
    BuildConfirmation(frame.panel, popup);
    // Last: over the loading frame and the confirmation, the way out is always there.
    RoundButton(frame.panel, "Close", {1, 1}, {-20, -20}, art::common::kRoundCoral,
                art::common::kIconClose, [self = popup.handle<HintPopup>()] {
                    if (self) self->CloseHint();
                });

    // HintPopup needs this handle twice: to show the popup in OnCreate and to bump it when hints
    // arrive.
    popup.animator = AddAnimator(root, frame).handle<PopupAnimator>();
}

// --- the restore confirmation ------------------------------------------------------------

void BuildRestorePopup(GameObject& root) {
    // Has a sorting order of its own, separate from the shop's, so the two canvases can be layered
    // independently.
    root.AddComponent<engine::Canvas>().sortingOrder = kRestoreSortingOrder;
    const kit::PopupFrame frame = kit::MakePopupFrame(root, 400);
    RestorePurchase& restore = root.AddComponent<RestorePurchase>();
    GameObject& title =
        kit::Box(&frame.panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 70});
    restore.successText = kit::AddLabel(title, "", 36, palette::kInk, true).handle<TextLabel>();
    GameObject& text =
        kit::Box(&frame.panel, "Text", {0, 0.5f}, {1, 0.5f}, kCentre, {0, 20}, {-60, 120});
    restore.restoreText = kit::AddLabel(text, "", 28, palette::kInkSoft).handle<TextLabel>();
    RoundButton(frame.panel, "Ok", {0.5f, 0}, {0, 80}, art::common::kRoundGreen,
                art::common::kIconCheck, [self = restore.handle<RestorePurchase>()] {
                    if (self) self->Close();
                });

    // The returned animator is not stored in RestorePurchase; the only way out wired here is the
    // check button, which calls Close.
    AddAnimator(root, frame);
}

}  // namespace

// Nothing is built yet: BuildHintPopup runs on the root object when the template is used.
engine::ObjectTemplate HintPopupTemplate() {
    return {"HintCanvas", BuildHintPopup};
}

engine::ObjectTemplate RestorePopupTemplate() {
    return {"RestoreCanvas", BuildRestorePopup};
}

}  // namespace game
