// The hint popup on the real board: opened by the hint button with no hints left, its
// offers priced by the desktop store, adverts served by the desktop SDK, purchases answered
// at the store's panel. Frames are 1/60 s.
#include <cmath>

#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "game/kit/PopupAnimator.h"
#include "game/shop/HintPopup.h"
#include "tests/game/shop/ShopFixture.h"

namespace shop_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using game::HintPopup;

// Tests that need an advert put this in sdkMembers before OpenBoard; with "{}" in its place the
// SDK has none ready.
constexpr const char* kAdverts = R"({"rewarded": {"count": -1, "preload": 1, "loadDelay": 0}})";

// The helpers look the popup up by name on each call instead of keeping it, so they follow a popup
// that is closed and opened again. Those that reach into it need it on the screen. PopupObject()
// may be asked at any time, and the tests expect null from it once a close has had a frame to take
// effect.
class HintPopupTest : public ShopTest {
public:
    // The hint button pressed with no hints left; the popup's show animation over.
    HintPopup& OpenPopup() {
        // The board must have no hints here, since that is the case in which the hint button opens
        // the popup. The 31 frames are a little over half a second.
        board().UseHint();
        engine().RunFrames(31);
        return popup();
    }
    GameObject* PopupObject() { return engine().Find("HintCanvas"); }
    HintPopup& popup() { return *PopupObject()->GetComponent<HintPopup>(); }
    // Paths begin below the panel: "Pack1/Button" looks up "Panel/Pack1/Button", and an empty path
    // looks up "Panel/", which the layout test takes as the panel itself.
    GameObject& Part(std::string_view path) {
        GameObject* part = PopupObject()->Find(std::string("Panel/") + std::string(path));
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    // Clicks the button directly instead of touching the screen where it lies. Tests about who
    // receives a touch use Tap.
    void Press(std::string_view path) { Part(path).GetComponent<engine::Button>()->Click(); }
    // Rounded before the cast, since a product just under a whole number would otherwise lose a
    // frame. Seconds(0.6f) runs 36 frames.
    void Seconds(float s) { engine().RunFrames(static_cast<int>(std::lround(s * 60))); }
    // The handle is tested before it is followed, so an empty one counts as not shown.
    bool Shown(const engine::Handle<GameObject>& part) { return part && part->activeInHierarchy(); }
    // The text does not tell whether the message can be seen; that takes MessageAlpha as well.
    std::string Message() { return popup().errorMsgTxt->text; }
    float MessageAlpha() { return popup().errorMsgCG->alpha; }
    std::string Text(const char* entry) { return engine::Localization::Get(entry); }
    // The entries' texts, one a line, as the popup joins them.
    std::string Lines(const std::vector<const char*>& entries) {
        std::string text;
        // The line break goes in front of an entry when there is text before it, so two entries
        // have one break between them and a single entry has none.
        for (const char* entry : entries) text += (text.empty() ? "" : "\n") + Text(entry);
        return text;
    }
    // Called after OpenBoard, so that there is an SDK to send through, and before OpenPopup, so
    // that the amounts are in place when the popup reads them.
    void RemoteConfig(const std::string& json) {
        sdk().SendRemoteConfig(json);
        engine().RunFrame();
    }
};

// --- opening and what it offers ------------------------------------------------------------

TEST_F(HintPopupTest, TheHintButtonWithNoHintsLeftOpensThePopupAndPausesTheBoard) {
    OpenBoard(0);
    HintPopup& p = OpenPopup();
    EXPECT_EQ(Played("Sounds/Popup"), 1);
    EXPECT_EQ(Hints(), 0);
    EXPECT_TRUE(board().gamePaused);
    EXPECT_EQ(p.animator->popupRect->rect.scale, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(p.animator->bg->color.a, 0.5f);
    EXPECT_EQ(p.popupTitle->text, "Get more hints");
    EXPECT_EQ(p.rewardedAmount->text, "x2");
    EXPECT_EQ(p.IAPamount1->text, "x5");
    EXPECT_EQ(p.IAPamount2->text, "x30");
    for (const auto& label : p.rewardedBtnTxt) EXPECT_EQ(label->text, "Free");
    EXPECT_FALSE(Shown(p.loadingFrame));
    EXPECT_FALSE(Shown(p.purchaseConfirmGO));
    EXPECT_EQ(MessageAlpha(), 0);
    // Touches on the board wait while the popup is open.
    const int found = board().differenceFound;
    // The tap is aimed at a real difference, which an unpaused board would count as found. A tap
    // on an empty spot would leave the number unchanged either way.
    Tap(DifferencePoint(0));
    EXPECT_EQ(board().differenceFound, found);
}

TEST_F(HintPopupTest, PacksShowTheStoresPricesOrDotsAndGreyWhileItHasNone) {
    const engine::Color white{1, 1, 1, 1}, grey{0.6f, 0.6f, 0.6f, 0.6f};
    const struct {
        const char* name;
        const char* store;
        const char *price1, *price2;
    } rows[] = {
        {"ready, in dollars", R"({"initDelay": 0, "locale": "en-US"})", "$0.99", "$4.99"},
        {"ready, in euros for Germany", R"({"initDelay": 0, "locale": "de-DE", "currency": "EUR"})",
         "0,99\u00a0€", "4,99\u00a0€"},
        {"not ready yet", R"({"initDelay": 100})", "...", "..."},
        {"failed to initialise", R"({"initDelay": 0, "fails": true})", "...", "..."},
        {"pack 2 not listed", R"({"initDelay": 0, "locale": "en-US",
                                 "products": {"diff_hint1": {"price": 0.99}}})",
         "$0.99", "..."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own start. The store's configuration has to be set before OpenBoard,
        // so that the store starts with it.
        Fresh();
        storeConfig = row.store;
        OpenBoard(0);
        HintPopup& p = OpenPopup();
        // Each price stands in two labels, and both must agree.
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(p.IAPtext1[k]->text, row.price1);
            EXPECT_EQ(p.IAPtext2[k]->text, row.price2);
        }
        // Wrapped in a string_view so that the characters are compared; a bare const char* against
        // a literal would compare addresses. Each button goes by its own price: in the last row
        // pack 1 is white while pack 2 is grey.
        EXPECT_EQ(p.IAPbtnImg1->color, std::string_view(row.price1) == "..." ? grey : white);
        EXPECT_EQ(p.IAPbtnImg2->color, std::string_view(row.price2) == "..." ? grey : white);
    }
}

TEST_F(HintPopupTest, AStoreThatAnswersLaterShowsItsPricesOnlyInTheNextPopup) {
    // OpenPopup takes about half a second, so a delay of 1 is still running when the popup opens,
    // and the two seconds run later go past its end.
    storeConfig = R"({"initDelay": 1, "locale": "en-US"})";
    OpenBoard(0);
    OpenPopup();
    Press("Pack1/Button");
    EXPECT_TRUE(store().offering().empty());  // no purchase started
    engine().RunFrame();
    EXPECT_EQ(Message(), Lines({"store_not_available", "try_again_later"}));
    Seconds(2);
    ASSERT_TRUE(store().initialized());
    // The store is ready by now, yet the open popup keeps the dots it was opened with. Labels that
    // refreshed themselves would fail here.
    EXPECT_EQ(popup().IAPtext1[1]->text, "...");
    popup().CloseHint();
    // The popup is gone only after a frame. Without it the next OpenPopup could find the old
    // object under the same name.
    engine().RunFrame();
    EXPECT_EQ(PopupObject(), nullptr);
    EXPECT_FALSE(board().gamePaused);
    EXPECT_EQ(OpenPopup().IAPtext1[1]->text, "$0.99");
}

// A remote amount counts only when it is a plain decimal integer from 0 up.
TEST_F(HintPopupTest, ARemoteAdvertAmountIsTakenOnlyWhenItIsAWholeNumber) {
    // A refused value falls back to 2, so the rows expecting 2 are the refusals. "0" is accepted
    // and shows x0. "99999999999" is all digits but too large for a 32-bit int.
    const struct {
        const char* value;
        int amount;
    } rows[] = {{"3", 3},  {"0", 0},  {"-1", 2}, {"2.5", 2},        {"abc", 2},
                {" 3", 2}, {"+3", 2}, {"", 2},   {"99999999999", 2}};
    for (const auto& row : rows) {
        // The quotes make the empty value and the leading space visible in a failure's trace.
        SCOPED_TRACE(std::string("\"") + row.value + "\"");
        Fresh();
        OpenBoard(0);
        RemoteConfig(json{{"hint_amount_rewarded", row.value}}.dump());
        EXPECT_EQ(OpenPopup().rewardedAmount->text, "x" + std::to_string(row.amount));
    }
}

// --- the advert -----------------------------------------------------------------------

// A watched advert's hints are thanked for as a bought pack's are.
TEST_F(HintPopupTest, AWatchedAdvertGrantsTheHintsSavesThemAtOnceAndThanks) {
    sdkMembers = kAdverts;
    OpenBoard(0);
    RemoteConfig(R"({"hint_amount_rewarded": "3"})");
    HintPopup& p = OpenPopup();
    // Forgets the sounds of opening, so the counts below cover what follows: one hint sound for
    // the thanks, and one button sound for the two presses together.
    audio.Clear();
    Press("Advert/Button");
    engine().RunFrames(2);
    sdk().WatchToEnd();
    engine().RunFrames(2);
    EXPECT_EQ(Hints(), 3);
    EXPECT_EQ(HintsOnDisk(), 3);  // not only at the next save
    EXPECT_EQ(board().hintText->text, "3");
    EXPECT_TRUE(Shown(p.purchaseConfirmGO));
    EXPECT_EQ(p.purchaseAmount->text, "+3");
    EXPECT_EQ(p.purchaseTitle->text, "Thank you!");
    EXPECT_EQ(Played("Sounds/Hint"), 1);
    Press("PurchaseConfirm/Ok");
    engine().RunFrame();
    EXPECT_EQ(PopupObject(), nullptr);
    EXPECT_FALSE(board().gamePaused);
    EXPECT_EQ(Played("Sounds/Button"), 1);
    const auto design = Logged("design");
    // Counts this one event by name, so other design events in the log do not matter.
    EXPECT_EQ(std::count(design.begin(), design.end(), "hint_purchase_ad"), 1);
}

// The reward comes as the advert ends, before it is closed: the thanks wait under the
// advert. The tap on the advert's close button is the advert's, neither the thanks' button
// nor a wrong tap on the picture beneath; nor is a back key pressed meanwhile the board's.
TEST_F(HintPopupTest, TheTapThatClosesTheAdvertIsNotATapOnTheBoard) {
    sdkMembers = kAdverts;
    OpenBoard(0);
    HintPopup& p = OpenPopup();
    Press("Advert/Button");
    engine().RunFrames(2);
    // Ends the advert but leaves it on the screen. The two asserts below check that state, because
    // without it the later tap would prove nothing about who receives it.
    sdk().FinishAdvert();
    engine().RunFrames(2);
    ASSERT_TRUE(Shown(p.purchaseConfirmGO));
    ASSERT_NE(sdk().showing(), platform::desktop::DesktopSdk::Showing::None);
    backend.PressBack();
    engine().RunFrames(2);
    EXPECT_EQ(engine().activeScene(), "Board");
    const Vec2 close =
        sdk().panel()->Find("Close")->rect.CanvasBounds().Min() + Vec2{90, 40};  // its middle
    // A touch at a position rather than a Click, since the question is which of the layers lying
    // there takes it.
    Tap(close);
    engine().RunFrames(2);
    EXPECT_EQ(sdk().showing(), platform::desktop::DesktopSdk::Showing::None);
    // Asserted before p is used again: p refers to the popup's component and would be left
    // dangling if the popup had been destroyed.
    ASSERT_NE(PopupObject(), nullptr);
    EXPECT_TRUE(Shown(p.purchaseConfirmGO));
    EXPECT_EQ(level().mistakes, 0);
    // No remote amount was sent in this test, so the advert gives the default 2.
    EXPECT_EQ(Hints(), 2);
    Press("PurchaseConfirm/Ok");
    engine().RunFrame();
    ASSERT_EQ(PopupObject(), nullptr);
    // The board takes taps again once the advert is gone.
    Tap(DifferencePoint(0));
    EXPECT_TRUE(board().differences[0].found);
}

TEST_F(HintPopupTest, AnAdvertNotReadyOrLeftEarlyGivesNothingAndSaysWhy) {
    const struct {
        const char* name;
        const char* sdk;
        bool leaveEarly;
        std::vector<const char*> message;  // entries, one a line
    } rows[] = {
        {"no advert ready", "{}", false, {"rewarded_not_available", "try_again_later"}},
        {"left early", kAdverts, true, {"rewarded_finish"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        sdkMembers = row.sdk;
        OpenBoard(0);
        OpenPopup();
        Press("Advert/Button");
        engine().RunFrames(2);
        if (row.leaveEarly) {
            sdk().LeaveEarly();
            engine().RunFrames(2);
        }
        ASSERT_NE(PopupObject(), nullptr);
        EXPECT_EQ(Message(), Lines(row.message));
        // Two frames after the failure the message may still be fading in, so any alpha above 0
        // will do.
        EXPECT_GT(MessageAlpha(), 0);
        EXPECT_EQ(Hints(), 0);
        EXPECT_TRUE(board().gamePaused);
    }
}

// Messages queue: the second shows only once the first has faded out, about 2.8 s after
// the first began (a third of a second in, 1.5 s held, a second out).
TEST_F(HintPopupTest, TwoFailuresInQuickSuccessionShowOneAfterTheOther) {
    storeConfig = R"({"initDelay": 100})";
    OpenBoard(0);
    OpenPopup();
    Press("Pack1/Button");
    Press("Advert/Button");
    const std::string first = Lines({"store_not_available", "try_again_later"});
    const std::string second = Lines({"rewarded_not_available", "try_again_later"});
    EXPECT_EQ(Message(), first);
    int frames = 0;
    float highest = 0;
    // The limit of 600 frames, ten seconds, ends the loop even if the first message never gives
    // way.
    while (Message() == first && frames < 600) {
        engine().RunFrame();
        ++frames;
        // The text is checked again because the frame just run may have brought in the second
        // message, whose alpha must not count towards the first one's peak.
        if (Message() == first) highest = std::max(highest, MessageAlpha());
    }
    EXPECT_FLOAT_EQ(highest, 1);
    EXPECT_EQ(Message(), second);
    // 1/3 + 1.5 + 1 comes to 2.83 s, or 170 frames; the tolerance allows six frames either way.
    EXPECT_NEAR(frames / 60.0, 2.83, 0.1);
    Seconds(3);
    EXPECT_EQ(MessageAlpha(), 0);
}

// --- buying a pack ----------------------------------------------------------------------------

TEST_F(HintPopupTest, ABoughtPackIsConfirmedWithItsAmountAndTheCounterShowsIt) {
    const struct {
        const char* button;
        int hints;
    } rows[] = {{"Pack1/Button", 5}, {"Pack2/Button", 30}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        Fresh();
        OpenBoard(0);
        HintPopup& p = OpenPopup();
        Press(row.button);
        // While the store's panel is up, the spinner turns over the offers.
        EXPECT_FALSE(store().offering().empty());
        engine().RunFrame();
        EXPECT_TRUE(Shown(p.loadingFrame));
        const float before = p.spinnerRect->rect.rotation;
        engine().RunFrames(6);
        // Six frames are a tenth of a second, so the spinner should have turned by a tenth of
        // kSpinnerSpeed, in the negative direction.
        EXPECT_NEAR(p.spinnerRect->rect.rotation - before, -HintPopup::kSpinnerSpeed * 6 / 60, 0.5);
        audio.Clear();

        // The pack is delivered within this call. The checks down to the sound hold before another
        // frame runs; the bump and the hiding of the spinner are looked at one frame later.
        store().Buy();
        EXPECT_EQ(HintsOnDisk(), row.hints);  // saved at once, by the store
        EXPECT_EQ(board().hintText->text, std::to_string(row.hints));
        EXPECT_TRUE(Shown(p.purchaseConfirmGO));
        EXPECT_EQ(p.purchaseAmount->text, "+" + std::to_string(row.hints));
        EXPECT_EQ(p.purchaseTitle->text, "Thank you!");
        EXPECT_EQ(p.purchaseDescr->text, "Your hints have been added.");
        EXPECT_EQ(p.purchaseBtnTxt->text, "Great!");
        EXPECT_EQ(Played("Sounds/Hint"), 1);
        engine().RunFrame();
        EXPECT_TRUE(p.animator->animating());  // the bump
        EXPECT_FALSE(Shown(p.loadingFrame));
        Seconds(0.6f);
        EXPECT_EQ(p.animator->popupRect->rect.scale, (Vec2{1, 1}));

        Press("PurchaseConfirm/Ok");
        engine().RunFrame();
        EXPECT_EQ(PopupObject(), nullptr);
        EXPECT_FALSE(board().gamePaused);
        EXPECT_EQ(Hints(), row.hints);
    }
}

TEST_F(HintPopupTest, APurchaseThatDoesNotGoThroughSaysSoAndGivesNothing) {
    // This local enum hides the fixture's Press(), which is why the button below is pressed
    // through this->Press.
    enum class Press { Cancel, Fail, Buy };
    const struct {
        const char* name;
        const char* store;
        Press press;
        const char* entry;
    } rows[] = {
        {"cancelled", R"({"initDelay": 0})", Press::Cancel, "purchase_error"},
        {"declined", R"({"initDelay": 0})", Press::Fail, "purchase_error"},
        {"pending payment", R"({"initDelay": 0, "deliveryDelay": -1})", Press::Buy,
         "purchase_pending"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        storeConfig = row.store;
        OpenBoard(0);
        HintPopup& p = OpenPopup();
        this->Press("Pack2/Button");
        engine().RunFrame();
        if (row.press == Press::Cancel) store().Cancel();
        if (row.press == Press::Fail) store().Fail();
        // In this row the payment is accepted but the pack is not delivered during the test, so
        // the popup reports it as pending and the hints stay at 0.
        if (row.press == Press::Buy) store().Buy();
        engine().RunFrame();
        EXPECT_FALSE(Shown(p.loadingFrame));
        EXPECT_FALSE(Shown(p.purchaseConfirmGO));
        EXPECT_EQ(Message(), Text(row.entry));
        EXPECT_EQ(Hints(), 0);
    }
}

TEST_F(HintPopupTest, APopupClosedWhileItsPurchaseWaitsLeavesThePurchaseToTheStore) {
    OpenBoard(0);
    OpenPopup();
    Press("Pack1/Button");
    Press("Close");
    engine().RunFrame();
    ASSERT_EQ(PopupObject(), nullptr);
    EXPECT_FALSE(board().gamePaused);
    store().Buy();
    engine().RunFrame();
    // With the popup gone, both the credit and the board's counter have to come about without it.
    EXPECT_EQ(Hints(), 5);
    EXPECT_EQ(board().hintText->text, "5");
}

// While the store's dialogue is up the back key is the dialogue's: it cancels the purchase
// and leaves the popup open; then it closes the popup, and the board stays.
TEST_F(HintPopupTest, TheBackKeyCancelsTheStoresDialogueThenClosesThePopup) {
    OpenBoard(0);
    OpenPopup();
    Press("Pack1/Button");
    engine().RunFrame();
    // If the dialogue were not up, the first back key would go to the popup and the test would
    // check the wrong thing.
    ASSERT_TRUE(store().panel());
    backend.PressBack();
    engine().RunFrames(2);
    EXPECT_FALSE(store().panel());
    EXPECT_TRUE(store().offering().empty());
    ASSERT_NE(PopupObject(), nullptr);
    EXPECT_EQ(Message(), Text("purchase_error"));
    EXPECT_FALSE(Shown(popup().loadingFrame));
    EXPECT_TRUE(board().gamePaused);

    backend.PressBack();
    engine().RunFrames(2);
    EXPECT_EQ(PopupObject(), nullptr);
    EXPECT_FALSE(board().gamePaused);
    EXPECT_EQ(engine().activeScene(), "Board");
    EXPECT_EQ(Hints(), 0);
}

// The panel keeps the popups' width rule on every phone; its offers stay inside it and
// every text fits its label in every language.
TEST_F(HintPopupTest, ThePanelFitsEveryPhoneInEveryLanguage) {
    // Edges that touch count as inside; the small margin absorbs float rounding.
    const auto inside = [](engine::Rect inner, engine::Rect outer) {
        return inner.x >= outer.x - 1e-3f && inner.y >= outer.y - 1e-3f &&
               inner.Max().x <= outer.Max().x + 1e-3f && inner.Max().y <= outer.Max().y + 1e-3f;
    };
    // Wrapped text is kept to the label's width and grows downwards, so its height is what can
    // overflow. Text on a single line can overflow in width.
    const auto fits = [](const engine::TextLabel& label) {
        const Vec2 room = label.gameObject().rect.size();
        return label.wrap ? label.preferredHeight() <= room.y : label.preferredWidth() <= room.x;
    };
    for (const std::string& language : engine::Localization::AvailableLanguages()) {
        for (const engine::Vec2i screen : {engine::Vec2i{540, 1200}, engine::Vec2i{720, 1280}}) {
            SCOPED_TRACE(language + " at " + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            Fresh();
            engine::Culture::SetSystemLanguageOverride(language);
            backend.SetScreenSize(screen);
            storeConfig = R"({"initDelay": 0, "locale": "de-DE", "currency": "EUR"})";
            OpenBoard(0);
            HintPopup& p = OpenPopup();
            const float width = engine().screenSizeUI().x;
            const engine::Rect panel = Part("").rect.CanvasBounds();
            // On a canvas 500 wide the panel is 440; from 540 upwards it stays at 480.
            EXPECT_FLOAT_EQ(panel.width, std::min(width - 60, 480.f));
            for (const char* part : {"Advert", "Pack1", "Pack2", "Close", "LoadingFrame"})
                EXPECT_TRUE(inside(Part(part).rect.CanvasBounds(), panel)) << part;
            // The message is held to the canvas's width, not to the panel.
            EXPECT_TRUE(inside(Part("ErrorMsg").rect.CanvasBounds(), {0, 0, width, 1000}));
            for (const auto& label :
                 {p.popupTitle, p.rewardedAmount, p.IAPamount2, p.rewardedBtnTxt[1], p.IAPtext2[1]})
                EXPECT_TRUE(fits(*label)) << label->text;
            for (const std::string& message :
                 {Lines({"rewarded_not_available", "try_again_later"}),
                  Lines({"store_not_available", "try_again_later"}), Text("rewarded_finish"),
                  Text("purchase_error"), Text("purchase_pending")}) {
                // Written straight into the label, so each message is measured without bringing
                // about the failure behind it.
                p.errorMsgTxt->text = message;
                EXPECT_TRUE(fits(*p.errorMsgTxt)) << message;
            }
            // The thanks' labels are measured after a real purchase, which fills them in; pack 2
            // has the longer amount, "+30".
            Press("Pack2/Button");
            store().Buy();
            for (const auto& label :
                 {p.purchaseTitle, p.purchaseDescr, p.purchaseBtnTxt, p.purchaseAmount})
                EXPECT_TRUE(fits(*label)) << label->text;
        }
    }
}

}  // namespace
}  // namespace shop_test
