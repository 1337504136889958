// The consent popup as the desktop SDK stand-in asks for it: its texts by the device's
// language, its links tapped through the real touch dispatch, and the one button that
// accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/scenes/ConsentPopup.h"
#include "game/scenes/Services.h"
#include "game/services/GDPRManager.h"
#include "platform/WebPages.h"
#include "tests/game/services/ServicesTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using platform::WebPages;

// Sets the process-wide values a consent test depends on, namely the web host, the device language
// and the canvas template, and puts them back afterwards so that the next test does not inherit
// them.
class ConsentTest : public services_test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The host is in place before AskOn runs, because the links in the popup's text are built
        // from it. A test that wants another host sets it again before its own AskOn.
        WebPages::SetHost("pages.example.test");
    }
    void TearDown() override {
        // The base class destroys the engine and the services first, so the values below are
        // changed when no popup can still be using them.
        ServicesTest::TearDown();
        WebPages::SetHost("");
        engine::Culture::SetSystemLanguageOverride("");
        Skelvane::GDPRManager::canvasTemplate = {};
    }

    // The app on a plain screen with the game's texts, until the SDK asks for consent.
    void AskOn(std::string_view language) {
        // Launch has to come first: it replaces the engine, and the scenes below are registered
        // with the new one.
        engine::Engine& e = Launch(R"({"consent": {"request": true, "delay": 0}})");
        engine::Culture::SetSystemLanguageOverride(language);
        Skelvane::GDPRManager::canvasTemplate = game::ConsentCanvasTemplate();
        // The two scenes are built alike. "Other" exists so that a test can leave "Plain" while
        // the popup is open.
        for (const char* name : {"Plain", "Other"})
            e.RegisterScene(name, [](engine::Engine& engine) {
                game::AddLongLivedServices(engine);
                engine.CreateObject("Screen");
            });
        e.LoadScene("Plain");
        // Carries out the queued load now, so the scene stands before Initialize starts the SDK
        // that will ask for consent.
        e.ApplyPendingSceneLoad();
        SkelvaneManager::Initialize();
        e.RunFrames(3);
    }

    GameObject* Popup() { return engine().Find("GDPRCanvas"); }
    // Dereferences the popup, the child and its label unchecked, so a test needs the popup on
    // screen before it uses this or the readers below.
    engine::TextLabel& Label(std::string_view path) {
        return *Popup()->Find(path)->GetComponent<engine::TextLabel>();
    }
    std::string Title() { return Label("Panel/Title").text; }
    std::string Text() { return Label("Panel/Text").text; }
    std::string Accept() { return Label("Panel/Accept/Text").text; }

    // A finger down and up at a screen point (pixels, origin bottom-left).
    void Tap(Vec2 point) {
        // The press gets a frame of its own, so that it has been handled before the release
        // arrives.
        backend.Inject({engine::PointerEvent::Kind::Down, 0, point});
        engine().RunFrame();
        backend.Inject({engine::PointerEvent::Kind::Up, 0, point});
        engine().RunFrames(2);
    }
    // A screen point over the link to `id` in the consent text: the text is searched on a
    // grid of 4-pixel steps.
    std::optional<Vec2> PointOnLink(std::string_view id) {
        const engine::TextLabel& text = Label("Panel/Text");
        // Goes through 135 columns and 240 rows of a 540 by 960 screen, upwards from the bottom,
        // and returns the first hit. For a link wrapped over two lines that is a point on the
        // lower one.
        for (float y = 0; y < 960; y += 4)
            for (float x = 0; x < 540; x += 4)
                if (text.LinkAt({x, y}) == id) return Vec2{x, y};
        return std::nullopt;
    }
    // Read from the event log, which keeps growing during a test, so later checks count the
    // earlier openings too.
    std::vector<std::string> Opened() { return Logged("open_url"); }
    bool Accepted() { return engine::Preferences::HasKey("gdprconsent"); }

    using SkelvaneManager = Skelvane::SkelvaneManager;
};

// One device language with the texts expected for it. The name becomes part of the test's name,
// where GoogleTest accepts only letters, digits and underscores, without duplicates.
struct LanguageCase {
    const char* name;
    const char* device;
    const char* title;
    const char* accept;
    const char* startsWith;
};

// ConsentTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class ConsentLanguages : public ConsentTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ConsentLanguages, ThePopupSpeaksTheDevicesLanguageElseEnglish) {
    const LanguageCase& c = GetParam();
    AskOn(c.device);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Accept(), c.accept);
    // The button's caption is drawn by two labels, and a translation has to reach both.
    EXPECT_EQ(Label("Panel/Accept/Shadow").text, c.accept);
    // rfind with position 0 can match only at the very start, so 0 means that the text begins with
    // the expected words.
    EXPECT_EQ(Text().rfind(c.startsWith, 0), 0u) << Text();
}

// Japanese falls back to English here although the game's own tables include it: the consent texts
// cover a different set of languages.
INSTANTIATE_TEST_SUITE_P(
    Consent, ConsentLanguages,
    ::testing::Values(
        LanguageCase{"French", "fr", "Bienvenue!", "Accepter", "Pour continuer à jouer"},
        LanguageCase{"Greek", "el", "Καλώς ορίσατε!", "Αποδοχή", "Για να συνεχίσετε"},
        LanguageCase{"CroatianAsSerboCroatian", "hr", "Dobrodošli!", "Prihvati", "Da biste"},
        LanguageCase{"JapaneseIsNotAmongThem", "ja", "Welcome!", "Accept", "To continue playing"},
        LanguageCase{"NoLanguageAtAll", "", "Welcome!", "Accept", "To continue playing"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ConsentTest, TheEnglishTextCarriesBothPagesAsColouredLinks) {
    AskOn("en");
    EXPECT_EQ(Text(),
              "To continue playing, you need to confirm that you agree to our "
              "<link=\"https://pages.example.test/eula.php\"><color=#1A88FF>Terms of "
              "Service</color></link> and have read our "
              "<link=\"https://pages.example.test/privacy.php\"><color=#1A88FF>Privacy "
              "Policy</color></link>");
}

TEST_F(ConsentTest, ALinkOpensItsPageAndOnlyTheButtonAccepts) {
    AskOn("en");
    // The id of a link is the address it opens, so the page addresses serve to find the links.
    const std::optional<Vec2> terms = PointOnLink(WebPages::TermsUrl());
    const std::optional<Vec2> privacy = PointOnLink(WebPages::PrivacyUrl());
    ASSERT_TRUE(terms && privacy);

    Tap(*terms);
    Tap(*privacy);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://pages.example.test/eula.php",
                                                  "https://pages.example.test/privacy.php"}));
    ASSERT_NE(Popup(), nullptr);  // still asking
    EXPECT_FALSE(Accepted());

    // Beside the links, and on the dimmed screen: nothing.
    const engine::RectTransform& textRect = Label("Panel/Text").gameObject().rect;
    // Half the size taken from the centre gives the bottom-left corner, and 4 units inwards keep
    // the point on the label. The factor 0.96 turns canvas units into pixels: 562.5 by 1000 units
    // make 540 by 960 pixels.
    const Vec2 corner = (textRect.CanvasPosition() - textRect.size() * 0.5f + Vec2{4, 4}) * 0.96f;
    // Makes sure that the corner lies on no link, otherwise the tap below would prove nothing.
    ASSERT_EQ(Label("Panel/Text").LinkAt(corner), "");
    Tap(corner);
    Tap({10, 10});
    // Still the two openings from the taps on the links.
    EXPECT_EQ(Opened().size(), 2u);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Accepted());

    Tap(Popup()->Find("Panel/Accept")->rect.CanvasPosition() * 0.96f);
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(engine::Preferences::GetInt("gdprconsent"), 1);
    EXPECT_EQ(Popup(), nullptr);
    // Accepting removes the manager's object together with the popup.
    EXPECT_EQ(CountObjects("GDPRManager"), 0);

    sdk().RequestConsent();  // asked again: accepted is final
    engine().RunFrames(3);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ConsentTest, ASceneChangeBeforeAcceptingStoresNothing) {
    AskOn("en");
    ASSERT_NE(Popup(), nullptr);
    engine().LoadScene("Other");
    // LoadScene only queues the change, and these frames carry it out.
    engine().RunFrames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(CountObjects("GDPRManager"), 0);
    EXPECT_FALSE(Accepted());
    sdk().RequestConsent();  // the next request asks again
    engine().RunFrames(3);
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(ConsentTest, WithoutAWebHostALinkSaysThePageIsNotAvailable) {
    // Replaces the host from SetUp before the text is built, so the links keep their raw
    // placeholders as ids.
    WebPages::SetHost("");
    AskOn("en");
    EXPECT_NE(Text().find("<link=\"{1}\">"), std::string::npos);
    const std::optional<Vec2> terms = PointOnLink("{1}");
    ASSERT_TRUE(terms);
    // Hidden before the tap, so its appearance below is the tap's doing.
    EXPECT_FALSE(Popup()->Find("Panel/Unavailable")->activeSelf());
    Tap(*terms);
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Popup()->Find("Panel/Unavailable")->activeSelf());
    EXPECT_EQ(Label("Panel/Unavailable").text, "This page is not available.");
    EXPECT_FALSE(Accepted());
}

// A translation or a server text whose link names some other address is never opened.
TEST_F(ConsentTest, ALinkToAnythingButTheGamesPagesIsIgnored) {
    AskOn("en");
    engine::TextLabel& text = Label("Panel/Text");
    text.text =
        "<link=\"https://elsewhere.example.test/\">elsewhere</link> "
        "<link=\"file:///etc/passwd\">file</link>";
    // Gives the label a frame with its new text before the links are searched for.
    engine().RunFrame();
    for (const char* id : {"https://elsewhere.example.test/", "file:///etc/passwd"}) {
        const std::optional<Vec2> at = PointOnLink(id);
        ASSERT_TRUE(at) << id;
        Tap(*at);
    }
    EXPECT_TRUE(Opened().empty());
    // A foreign address gets no notice either, unlike the unfilled placeholder in the test above.
    EXPECT_FALSE(Popup()->Find("Panel/Unavailable")->activeSelf());
}

}  // namespace
