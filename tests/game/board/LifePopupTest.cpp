/*
 * Loses a real board on purpose and checks the popup that follows: when it opens, how it fits the
 * screen, and what its buttons do to the level, the stored record and the active scene. A test
 * sets what the opening depends on first (the prepare hook, the advert configuration, the
 * language), then calls Open or Lose, presses a button and runs frames before it looks at the
 * outcome. Fresh separates two boards within one test; the level files written in SetUp are still
 * there after it.
 */
#include "engine/io/Preferences.h"
#include "engine/locale/Culture.h"
#include "game/kit/PopupAnimator.h"
#include "game/overlays/LifePopup.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class LifePopupTest : public BoardTest {
public:
    void SetUp() override {
        BoardTest::SetUp();
        WriteLevel(21, kFiveDifferences);
        // Level 22 gets no file: the skip test has to pass over it and land on 23.
        WriteLevel(23, kFiveDifferences);
    }
    // Opens level 21 with one difference found and loses it.
    game::LifePopup& Lose(engine::Vec2i screen = {540, 960}, int maxUnlocked = 24) {
        Open(21, screen, maxUnlocked);
        engine().RunFrames(2);  // an advert, when configured, has loaded by now
        board().TapAtPos(DifferencePoint(1));
        // Difference 2's ring is 5 * 15 = 75 units across, so a point 60 units from its centre
        // lies outside it. The same point serves for all five misses, since each tap there counts
        // as a new mistake.
        const Vec2 miss = DifferencePoint(2) + Vec2{0, 60};
        for (int i = 0; i < 5; ++i) board().TapAtPos(miss);
        // The animation lasts half a second, 30 frames at 60 a second; one more frame sees it
        // finished.
        engine().RunFrames(31);  // the popup's show animation
        return lifePopup();
    }
    // The search includes inactive objects because the popup is inactive until it is shown. The
    // board must be open by now: nothing here checks for null.
    game::LifePopup& lifePopup() {
        return *board().popupCanvas->gameObject().GetComponentInChildren<game::LifePopup>(true);
    }
    game::PopupAnimator& animator() { return *lifePopup().animator; }
    // Both halves matter: a closed popup has its own object inactive and the canvas that holds it
    // disabled.
    bool PopupShown() {
        return lifePopup().gameObject().activeInHierarchy() && board().popupCanvas->enabled();
    }
};

TEST_F(LifePopupTest, PopupsStartClosedAndTheFifthWrongTapOpensThisOne) {
    Open(21);
    EXPECT_FALSE(board().popupCanvas->enabled());
    EXPECT_FALSE(lifePopup().gameObject().activeSelf());
    Fresh();
    Lose();
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(board().gamePaused);
    EXPECT_FALSE(animator().animating());
    EXPECT_EQ(animator().popupRect->rect.scale, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(animator().bg->color.a, 0.5f);
}

// A level saved with no life left (focus lost while this popup was open) reopens with it:
// play does not go on with an empty heart.
TEST_F(LifePopupTest, ABoardThatOpensWithNoLifeLeftOpensThePopupAtOnce) {
    // Five mistakes are all the lives, as five misses are in Lose, so no tap is needed here.
    prepare = [](game::Level& l) {
        l.mistakes = 5;
        l.founds = {1};
    };
    Open(21);
    engine().RunFrames(31);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(board().gamePaused);
    // An empty heart is still drawn a tenth full, not at 0.
    EXPECT_FLOAT_EQ(board().errorManager->fullHeartImg->fillAmount, 0.1f);
    EXPECT_TRUE(board().differences[1].found);
    // The popup works as after a fifth wrong tap: retry clears the attempt.
    lifePopup().ContinueBtn();
    engine().RunFrame();
    EXPECT_EQ(level().mistakes, 0);
    EXPECT_TRUE(level().founds.empty());
}

// The panel keeps the popups' width rule (30 units clear of each edge, at most 480) on every
// phone and as the window changes size; what it holds stays inside it, and its texts fit
// their labels in every language.
TEST_F(LifePopupTest, ThePanelFitsEveryPhoneInEveryLanguage) {
    // The slack of 1e-3 absorbs float rounding where two edges coincide.
    const auto inside = [](engine::Rect inner, engine::Rect outer) {
        return inner.x >= outer.x - 1e-3f && inner.y >= outer.y - 1e-3f &&
               inner.Max().x <= outer.Max().x + 1e-3f && inner.Max().y <= outer.Max().y + 1e-3f;
    };
    for (const char* language : {"en", "de", "ja"}) {
        for (const engine::Vec2i screen : {engine::Vec2i{540, 960}, engine::Vec2i{720, 1600}}) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            Fresh();
            engine::Culture::SetSystemLanguageOverride(language);
            // Opened on a wide screen and resized afterwards, so the panel has to follow the
            // change and not just its first layout.
            game::LifePopup& popup = Lose({1200, 1600});
            backend.SetScreenSize(screen);
            engine().RunFrame();

            const float width = engine().screenSizeUI().x;
            const engine::Rect panel = popup.popup->rect.CanvasBounds();
            // The UI is 1000 units high, so 540x960 is 562.5 wide and hits the 480 cap (502.5 is
            // too much), while 720x1600 is 450 wide and gives 390. The two screens cover both
            // sides of the rule.
            EXPECT_FLOAT_EQ(panel.width, std::min(width - 60, 480.f));
            EXPECT_TRUE(inside(panel, {0, 0, width, 1000}));
            for (const char* part : {"Continue", "Skip"})
                EXPECT_TRUE(inside(popup.popup->Find(part)->rect.CanvasBounds(), panel)) << part;
            // The close button is held only to the screen, not to the panel.
            EXPECT_TRUE(
                inside(popup.popup->Find("Close")->rect.CanvasBounds(), {0, 0, width, 1000}));
            for (const auto& label : {popup.title, popup.skipText, popup.continueTxt[1]}) {
                // A wrapping label can overflow only downwards, a single-line one only sideways.
                const Vec2 room = label->gameObject().rect.size();
                if (label->wrap)
                    EXPECT_LE(label->preferredHeight(), room.y) << label->text;
                else
                    EXPECT_LE(label->preferredWidth(), room.x) << label->text;
            }
        }
    }
}

TEST_F(LifePopupTest, ShowTwiceWithinHalfASecondOpensOnceAndAClosedPopupOpensAgain) {
    Open(21);
    game::PopupAnimator& a = animator();
    a.Show();
    engine().RunFrames(10);
    a.Show();  // ignored: the first is still opening
    engine().RunFrames(10);
    // 20 of the 30 frames have passed, so the first opening is still under way.
    EXPECT_TRUE(a.animating());
    a.Close();  // in the middle of the animation
    EXPECT_FALSE(PopupShown());
    // Close has to end the running animation too; otherwise this Show would be ignored like the
    // second one.
    a.Show();
    EXPECT_TRUE(PopupShown());
    engine().RunFrames(31);
    EXPECT_FALSE(a.animating());
}

TEST_F(LifePopupTest, CloseUnpausesTheBoard) {
    Lose();
    animator().Close();
    EXPECT_FALSE(board().gamePaused);
    EXPECT_FALSE(PopupShown());
}

TEST_F(LifePopupTest, WithoutAnAdvertContinueRestartsTheLevelFromScratch) {
    game::LifePopup& popup = Lose();
    EXPECT_FALSE(popup.videoImg->enabled());
    popup.ContinueBtn();
    engine().RunFrames(2);
    EXPECT_EQ(engine().activeScene(), "Board");
    EXPECT_TRUE(level().founds.empty());
    EXPECT_EQ(level().mistakes, 0);
    // The record's last field lists the founds, so the quote straight after the final colon means
    // none are stored. The 5 is the level's number of differences.
    EXPECT_NE(engine::Preferences::GetString("playerdata").find("\"21:0:5:0:0:\""),
              std::string::npos);
}

TEST_F(LifePopupTest, AWatchedAdvertContinuesWithTheFoundsKept) {
    // Set before Lose, because the advert has to load while the board runs its first two frames.
    sdkConfig = R"({"rewarded": {"count": 1, "preload": 1, "loadDelay": 0}})";
    game::LifePopup& popup = Lose();
    ASSERT_TRUE(popup.videoImg->enabled());
    popup.ContinueBtn();
    engine().RunFrames(2);
    sdk().WatchToEnd();
    engine().RunFrames(3);
    EXPECT_EQ(level().mistakes, 0);
    EXPECT_EQ(level().founds, std::vector<int>{1});
    EXPECT_FALSE(board().gamePaused);
    EXPECT_FALSE(PopupShown());
    EXPECT_NEAR(board().errorManager->fullHeartImg->fillAmount, 1, 1e-6);
    const auto design = Logged("design");
    EXPECT_NE(std::find(design.begin(), design.end(), "continue_ad"), design.end());
}

TEST_F(LifePopupTest, SkipGoesToTheNextUnfinishedLevelOrToTheLibrary) {
    game::LifePopup& popup = Lose();
    // With 22 out of the table, the next unfinished level after 21 is 23.
    game::StaticData::unfinishedLevelData.erase(22);  // won before
    popup.Skip();
    engine().RunFrames(2);
    EXPECT_EQ(game::StaticData::currentLevel->id, 23);
    // Skipping also clears the attempt that was lost.
    EXPECT_TRUE(game::StaticData::unfinishedLevelData.at(21)->founds.empty());

    Fresh();
    Lose({540, 960}, 21).Skip();  // 21 is the highest unlocked level
    engine().RunFrames(2);
    EXPECT_EQ(engine().activeScene(), "Menu");
}

TEST_F(LifePopupTest, ResettingTheDailyLevelKeepsItOutOfTheUnfinishedTables) {
    Lose();
    auto daily = std::make_shared<game::Level>(-1);
    daily->founds = {0};
    // The board was opened on level 21; swapping the current level makes the popup's reset act on
    // the daily one, whose id is -1. The test keeps its own pointer to see the founds cleared.
    game::StaticData::currentLevel = daily;
    lifePopup().CloseBtn();
    EXPECT_FALSE(game::StaticData::unfinishedLevelData.contains(-1));
    EXPECT_FALSE(game::StaticData::unfinishedLevelProgress.contains(-1));
    EXPECT_TRUE(daily->founds.empty());
    // So a daily win unlocks nothing.
    const int unlocked = game::StaticData::playerData->maxUnlockedLevel;
    game::PlayerData::Win(*daily);
    EXPECT_EQ(game::StaticData::playerData->maxUnlockedLevel, unlocked);
}

}  // namespace
}  // namespace board_test
