// The library screen around its grid: creation and start, the first launch, the toast,
// the quit popup on the back key, and the daily banner in each of its states.
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "game/kit/PopupAnimator.h"
#include "game/services/LanguageManager.h"
#include "tests/game/library/LibraryFixture.h"
#include "tests/support/FullDisk.h"

namespace library_test {
namespace {

using game::LanguageManager;

class LibraryScreenTest : public LibraryTest {
public:
    // Expected labels are looked up through the same localization the screen uses, so the checks
    // don't repeat the wording. It needs an open app.
    static std::string Text(std::string_view entry) { return engine::Localization::Get(entry); }

    // A daily level that has arrived; `played` when it was won today.
    std::function<void(StandInDaily&)> LoadedDaily(bool played) {
        // The flag is captured by value, since the returned function runs after this call has
        // ended: inside Open, before the scene loads, or directly from a test on a screen that is
        // already open.
        return [played](StandInDaily& d) {
            d.dailyLoaded = true;
            d.dailyPlayed = played;
            d.dailyJpg = std::make_shared<engine::Texture>(1080, 765);
            d.dailyPng = std::make_shared<engine::Texture>(1080, 765);
            d.dailyJsonTxt = R"({"data": [{"x": 100, "y": 100, "r": 40}]})";
            d.today = "0703";
            d.localizedDate = "March 7";
            d.dailyLevel = std::make_shared<game::Level>(-1);
        };
    }
};

// Player is not called, so there is no preference file. The one frame Open runs is enough to leave
// the library, so menu() can't be used afterwards: it would dereference an instance that is gone.
TEST_F(LibraryScreenTest, AFirstLaunchGoesToTheFirstLevelsTutorialInstead) {
    Open();  // no record yet: a new player
    EXPECT_FALSE(game::StaticData::playerData->tutoDone);
    ASSERT_TRUE(game::StaticData::currentLevel);
    EXPECT_EQ(game::StaticData::currentLevel, game::StaticData::unfinishedLevelData.at(1));
    EXPECT_EQ(engine().activeScene(), "FirstOpen");
    EXPECT_TRUE(Logged("screen").empty());
    EXPECT_FALSE(MenuManager::instance);  // gone with its scene
}

TEST_F(LibraryScreenTest, TheLibraryReportsItselfRequestsAnInterstitialAndLabelsItsButtons) {
    Player(30, std::vector<int>{30});
    Open();
    EXPECT_EQ(engine().activeScene(), "Menu");
    EXPECT_EQ(Logged("screen"), std::vector<std::string>{"Menu"});
    EXPECT_EQ(sdk().CountCalls("ShowInterstitial"), 1);
    EXPECT_EQ(menu().libraryText->text, Text("library"));
    EXPECT_EQ(menu().unsolvedText->text, Text("unsolved"));
    EXPECT_EQ(menu().solvedText->text, Text("solved"));
    for (const auto& label : menu().dailyBtnText) EXPECT_EQ(label->text, Text("play"));
    // Hidden until the daily level arrives; popups closed.
    EXPECT_FALSE(menu().dailyBtn->activeSelf());
    EXPECT_FALSE(menu().dailyTitle->activeSelf());
    EXPECT_FALSE(menu().popupCanvas->enabled());
    EXPECT_FALSE(menu().retryLevelBtn->gameObject().activeSelf());
    EXPECT_TRUE(game::SkelvaneManager::isInitialized);
}

// The window changes size: the grid's three columns span the new width, and so do the daily
// picture and the toast; the popups' panels keep their rule.
// On a narrow phone each filter takes the share of the row its word needs: the long
// Russian words keep a readable size rather than shrink to fit a third each.
TEST_F(LibraryScreenTest, TheFiltersShareTheRowByTheirWords) {
    language = "ru";
    Player(30, std::vector<int>{1, 25, 30});
    Open({720, 1600});
    engine().RunFrame();
    const auto& labels = menu().filterBtnTxts;
    std::array<float, 3> widths{};
    for (std::size_t i = 0; i < 3; ++i) {
        widths[i] = menu().filterRects[i]->rect.size().x;
        EXPECT_EQ(labels[i]->fontSize, labels[0]->fontSize);
        EXPECT_LE(labels[i]->preferredWidth(), widths[i] + 0.5f) << i;
    }
    EXPECT_LT(widths[0], widths[1]);  // "Все" beside "Непройденные"
    EXPECT_GE(labels[0]->fontSize, 16) << "shrunk past reading";
}

// The window changes size: the grid's three columns span the new width, and so do the daily
// picture and the toast; the popups' panels keep their rule.
TEST_F(LibraryScreenTest, TheScreenFollowsTheWindowsSize) {
    Player(30, std::vector<int>{30});
    daily = LoadedDaily(false);
    Open({540, 960});
    // The UI is 1000 units high, so these windows are 750 and 450 units wide, with tiles of 250
    // and 150. The popup panel meets both sides of its rule: 750 - 60 is capped at 480, while 450
    // - 60 = 390 is used as it is.
    for (const engine::Vec2i screen : {engine::Vec2i{1200, 1600}, engine::Vec2i{720, 1600}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        backend.SetScreenSize(screen);
        engine().RunFrame();
        const float width = engine().screenSizeUI().x;
        // The rightmost edge over the whole pool must meet the screen's edge. Tile widths alone
        // would not show that the columns also moved to their new places.
        float right = 0;
        for (LevelBlock* tile : Tiles()) {
            EXPECT_NEAR(tile->rect->rect.size().x, width / 3, 1e-3);
            right = std::max(right, tile->rect->rect.CanvasBounds().Max().x);
        }
        EXPECT_NEAR(right, width, 1e-2);
        EXPECT_NEAR(menu().dailyRaw->gameObject().rect.size().x, width, 1e-3);
        const engine::Rect toast = menu().errorCG->gameObject().rect.CanvasBounds();
        EXPECT_NEAR(toast.x, 40, 1e-3);
        EXPECT_NEAR(toast.Max().x, width - 40, 1e-3);
        // The popup is still closed here, so its panel has to follow the window while inactive
        // too.
        const engine::GameObject& panel = *menu().retryLevelBtn->gameObject().Find("Panel");
        EXPECT_FLOAT_EQ(panel.rect.size().x, std::min(width - 60, 480.f));
    }
}

// The three filter labels look alike in every language and on every screen: one size, the
// largest at which each fits its button, also after the window changes size.
TEST_F(LibraryScreenTest, TheFilterLabelsShareOneSizeThatFitsEachOfThem) {
    const auto languages = nlohmann::json::parse(
        engine::files::ReadText(std::string(SECONDLOOK_ASSETS_DIR) + "/Texts/languages.json")
            .value());
    for (const std::string code : languages) {
        for (const engine::Vec2i screen : {engine::Vec2i{540, 960}, engine::Vec2i{720, 1600}}) {
            SCOPED_TRACE(code + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
            // Ends the previous round's app; on the first round there is nothing to end. The data
            // folder stays, and Player overwrites the record in it.
            Close();
            // Must be set before Open, which hands it to the engine as the system language.
            language = code;
            Player(30, std::vector<int>{30});
            // Opens 750 units wide and then narrows to 562.5 or 450, so a label size worked out
            // only at launch would be caught here.
            Open({1200, 1600});
            backend.SetScreenSize(screen);
            engine().RunFrame();
            const float size = menu().filterBtnTxts[0]->fontSize;
            for (const auto& label : menu().filterBtnTxts) {
                EXPECT_EQ(label->fontSize, size) << label->text;
                EXPECT_LE(label->preferredWidth(), label->gameObject().rect.size().x)
                    << label->text;
            }
            // The largest such size: one step up, one of them would not fit.
            if (size < 26) {
                bool oneWouldNotFit = false;
                for (const auto& label : menu().filterBtnTxts) {
                    // Each label is tried one step larger by itself and put back at once, so the
                    // shared size is unchanged for the next one. A single label that overflows is
                    // enough to prove the size is the largest.
                    label->fontSize = size + 1;
                    oneWouldNotFit |= label->preferredWidth() > label->gameObject().rect.size().x;
                    label->fontSize = size;
                }
                EXPECT_TRUE(oneWouldNotFit);
            }
        }
    }
}

TEST_F(LibraryScreenTest, TheToastShowsOneMessageForASecondAndAHalfThenFades) {
    Player(30, std::vector<int>{30});
    Open();
    // Drops what was recorded during launch, so the list below holds only the toast's sound.
    audio.Clear();
    menu().ShowErrorMsg("first");
    menu().ShowErrorMsg("second");  // dropped, without a sound
    EXPECT_EQ(menu().errorTxt->text, "first");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sounds/Mistake"});
    EXPECT_FLOAT_EQ(menu().errorCG->alpha, 1);
    // At 60 frames a second the checks fall at about 1.42, 1.75 and 2.08 seconds: still opaque,
    // partly faded, gone.
    engine().RunFrames(85);
    EXPECT_FLOAT_EQ(menu().errorCG->alpha, 1);
    engine().RunFrames(20);  // into the fade
    EXPECT_GT(menu().errorCG->alpha, 0.3f);
    EXPECT_LT(menu().errorCG->alpha, 0.9f);
    // The toast counts as showing until the fade ends, not just while it is opaque.
    EXPECT_TRUE(menu().showingError);
    engine().RunFrames(20);
    EXPECT_FLOAT_EQ(menu().errorCG->alpha, 0);
    EXPECT_FALSE(menu().showingError);
    menu().ShowErrorMsg("third");
    EXPECT_EQ(menu().errorTxt->text, "third");
}

// Nothing is lost while the game runs, but a player who closes it would lose it all.
TEST_F(LibraryScreenTest, ASaveThatFailsIsToldOnceInThePlayersLanguageUntilSavesWorkAgain) {
    language = "fr";
    Player(30, std::vector<int>{30});
    Open();
    engine().RunFrames(2);
    const std::string cannotSave = Text("cannot_save");
    ASSERT_NE(cannotSave, engine::Localization::GetIn("en", "cannot_save"));
    const auto told = [&] {
        int count = 0;
        for (const std::string& sound : Sounds()) count += sound == "Sounds/Mistake";
        return count;
    };
    audio.Clear();
    {
        testing_support::FullDisk full(engine::files::ReadText(data.path() / "prefs.json")->size() +
                                       1024);
        engine::Preferences::SetString("hintsbought", std::string(64 * 1024, '5'));
        engine().RunFrames(2);  // the write fails at the end of a frame, told in the next
        EXPECT_TRUE(engine::Preferences::SavesFailing());
        EXPECT_EQ(menu().errorTxt->text, cannotSave);
        EXPECT_TRUE(menu().showingError);
        engine().RunFrames(60 * 20);  // still failing, the toast long gone
        EXPECT_FALSE(menu().showingError);
        EXPECT_EQ(told(), 1);
    }
    backend.SetFocus(false);  // a pause writes at once, now that there is room
    engine().RunFrame();
    EXPECT_FALSE(engine::Preferences::SavesFailing());
    EXPECT_EQ(engine::PreferenceStore(data.path() / "prefs.json").GetString("hintsbought").size(),
              64u * 1024);
    backend.SetFocus(true);
    {
        testing_support::FullDisk full(1024);  // a new failure is told again
        engine::Preferences::SetString("hintsbought", std::string(128 * 1024, '5'));
        engine().RunFrames(2);
        EXPECT_EQ(told(), 2);
    }
}

TEST_F(LibraryScreenTest, TheBackKeyOpensTheQuitPopupAndClosesItAgain) {
    Player(30, std::vector<int>{30});
    Open();
    backend.PressBack();
    engine().RunFrame();
    ASSERT_TRUE(menu().exitGO);
    engine::GameObject& popup = *menu().exitGO;
    EXPECT_EQ(popup.name, "QuitPopup");
    auto* animator = popup.GetComponent<game::PopupAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->animating());  // it opens by itself
    // Just over half a second, by which time the opening animation has to be finished at full
    // scale.
    engine().RunFrames(31);
    EXPECT_EQ(animator->popupRect->rect.scale, (Vec2{1, 1}));
    backend.PressBack();
    engine().RunFrame();
    EXPECT_FALSE(menu().exitGO);
    // The handle and the scene are both checked, so a popup that was merely forgotten but left on
    // screen would fail.
    EXPECT_EQ(engine().Find("QuitPopup"), nullptr);
    backend.PressBack();  // and a third press opens a new one
    engine().RunFrame();
    EXPECT_TRUE(menu().exitGO);
}

TEST_F(LibraryScreenTest, TheQuitPopupQuitsOrStays) {
    Player(30, std::vector<int>{30});
    Open();
    backend.PressBack();
    // Lets the popup finish opening, so the button positions read below are final.
    engine().RunFrames(31);
    const auto tap = [&](std::string_view button) {
        // Looked up anew on each tap, because the popup opened after Cancel is a different object.
        const Vec2 at = menu().exitGO->Find("Panel")->Find(button)->rect.CanvasBounds().Center();
        Down(at);
        engine().RunFrame();
        Up(at);
        engine().RunFrame();
    };
    tap("Cancel");
    EXPECT_FALSE(menu().exitGO);
    EXPECT_FALSE(engine().quitRequested());
    backend.PressBack();
    engine().RunFrames(31);
    tap("Quit");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(LibraryScreenTest, WithoutTheDailyLevelTheBannerTurnsItsSpinner) {
    Player(30, std::vector<int>{30});
    Open();
    engine::Image& ring = *menu().loadingDaily;
    // The ring is half full at all three checks, so only the fill direction tells the phases
    // apart. The tolerance of 0.05 allows for three frames.
    engine().RunFrames(30);  // half a second: filling
    EXPECT_TRUE(ring.fillClockwise);
    EXPECT_NEAR(ring.fillAmount, 0.5f, 0.05f);
    engine().RunFrames(60);  // one and a half: emptying the other way
    EXPECT_FALSE(ring.fillClockwise);
    EXPECT_NEAR(ring.fillAmount, 0.5f, 0.05f);
    engine().RunFrames(60);  // two and a half: filling again
    EXPECT_TRUE(ring.fillClockwise);
    EXPECT_NEAR(ring.fillAmount, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(BannerHeight(), 200);
}

TEST_F(LibraryScreenTest, ADailyLevelThatHasArrivedShowsItsPictureTitleAndButton) {
    const struct {
        bool played;
        std::string titleEntry;  // then the date, when not played
        float margin;
    } cases[] = {
        {false, "daily", 20},
        {true, "daily_completed", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        Fresh();
        Player(30, std::vector<int>{30});
        daily = LoadedDaily(c.played);
        Open();
        engine().RunFrame();
        EXPECT_FALSE(menu().loadingDaily);  // the spinner is gone
        EXPECT_EQ(menu().dailyRaw->texture, standInDaily().dailyJpg);
        // The picture spans the screen and keeps its proportions: 562.5 * 765 / 1080 is about 398
        // units high.
        EXPECT_EQ(menu().dailyRaw->gameObject().rect.size(), (Vec2{562.5f, 562.5f * 765 / 1080}));
        EXPECT_EQ(menu().dailyRaw->color.a, 1);  // no fade on opening
        EXPECT_EQ(menu().dailyBtn->activeSelf(), !c.played);
        EXPECT_TRUE(menu().dailyTitle->activeSelf());
        EXPECT_EQ(menu().dailyTitleCheck->activeSelf(), c.played);
        EXPECT_EQ(menu().dailyTitleText->text, Text(c.titleEntry) + (c.played ? "" : " - March 7"));
        // Guards the comparison above, which would also pass if both sides held the bare entry
        // name.
        EXPECT_NE(Text(c.titleEntry), c.titleEntry);
        // Without some real text width, the next check would compare little more than the margin.
        EXPECT_GT(menu().dailyTitleText->preferredWidth(), 50);
        EXPECT_FLOAT_EQ(menu().dailyTitle->rect.size().x,
                        menu().dailyTitleText->preferredWidth() + c.margin);
    }
}

TEST_F(LibraryScreenTest, ADailyLevelArrivingLaterFadesIn) {
    Player(30, std::vector<int>{30});
    daily = [](StandInDaily&) {};
    Open();
    menu().dailyFramesWithoutFade = 0;  // any frame after the library's start is later
    engine().RunFrame();
    LoadedDaily(false)(standInDaily());
    menu().ShowDailyLevel(false);
    engine().RunFrame();
    const float early = menu().dailyRaw->color.a;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 0.2f);
    engine().RunFrames(31);
    EXPECT_FLOAT_EQ(menu().dailyRaw->color.a, 1);
    EXPECT_TRUE(menu().dailyBtn->activeSelf());
}

TEST_F(LibraryScreenTest, ADailyLevelArrivingSoonAfterTheLibraryOpensShowsAtOnce) {
    Player(30, std::vector<int>{30});
    daily = [](StandInDaily&) {};
    Open();
    LoadedDaily(false)(standInDaily());
    menu().ShowDailyLevel(false);
    EXPECT_EQ(menu().dailyRaw->texture, standInDaily().dailyJpg);
    EXPECT_EQ(menu().dailyRaw->color.a, 1);
    EXPECT_TRUE(menu().dailyBtn->activeSelf());
}

TEST_F(LibraryScreenTest, AFailedDailyClosesTheBannerOnceAndTheGridGrowsOverIt) {
    Player(30, std::vector<int>{30});
    Open();
    menu().OnDailyFailedToLoad();
    engine().RunFrames(6);  // at 800 units a second: a step at once, then one a frame
    // Seven steps of 13.33 units give about 803.3. The whole 200 units of the banner take 15
    // steps, so the 30 frames that follow are ample.
    EXPECT_NEAR(GridHeight(), 710 + 7 * 800.f / 60, 0.5f);
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(GridHeight(), 910);
    menu().OnDailyFailedToLoad();  // already closed
    ScrollTo(y() - 40);            // scrolling either way leaves it closed
    ScrollTo(y() + 300);
    EXPECT_FLOAT_EQ(GridHeight(), 910);
}

TEST_F(LibraryScreenTest, ADailyThatFailedBeforeTheScreenOpenedLeavesTheGridAtFullHeight) {
    Player(30, std::vector<int>{30});
    daily = [](StandInDaily& d) { d.dailyFailed = true; };
    Open();
    EXPECT_TRUE(menu().dailyFailed);
    // Only one frame has run, so the grid must start at full height; the gradual closing would
    // still be near 710.
    EXPECT_FLOAT_EQ(GridHeight(), 910);
}

TEST_F(LibraryScreenTest, TheDailyButtonPlaysTheDailyLevel) {
    Player(30, std::vector<int>{30});
    daily = LoadedDaily(false);
    Open();
    audio.Clear();
    const Vec2 button = menu().dailyBtn->rect.CanvasBounds().Center();
    Down(button);
    engine().RunFrame();
    Up(button);
    engine().RunFrame();
    EXPECT_EQ(game::StaticData::currentLevel, standInDaily().dailyLevel);
    EXPECT_EQ(engine().activeScene(), "Board");
    // Only the first sound is checked, as the board scene may add its own after the tap.
    EXPECT_EQ(Sounds().front(), "Sounds/Button");
}

}  // namespace
}  // namespace library_test
