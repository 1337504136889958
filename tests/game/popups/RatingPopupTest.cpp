// The rating popup on the real board: the rule that decides whether it shows, its stars,
// and what rating stores and asks of the native SDK.
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "game/kit/Art.h"
#include "game/popups/RateManager.h"
#include "game/services/Analytics.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using board_test::kFiveDifferences;
using game::RateManager;

// Drives the board's own rating popup: OpenAfter() puts a level on the board and lets real time
// pass, ShowRate() asks for the popup, and Press() clicks its buttons. Results are read from the
// popup's objects, the stored "hasrated" preference and the calls the SDK recorded. The tests run
// 31 frames between ShowRate() and the first look, so that a popup that comes up a little later is
// still seen, and one that must stay away has had time to appear.
class RatingPopupTest : public board_test::BoardTest {
protected:
    // Level 22 on the board after `seconds` of real time since start, most of them spent in
    // the background (no frames run), as a phone paused for a while.
    void OpenAfter(double seconds, bool firstRunAfterInstall = false) {
        WriteLevel(22, kFiveDifferences);
        Open(22);
        Skelvane::Analytics::firstOpenEver = firstRunAfterInstall;
        // The frame run without focus lets the engine notice the pause before the clock jumps. No
        // frame runs during the jump itself, so a clock that merely added up frame times would
        // miss it.
        backend.SetFocus(false);
        engine().RunFrame();
        backend.PassRealTime(seconds);
        backend.SetFocus(true);
        engine().RunFrame();
    }
    RateManager& rate() { return *board().rateManager; }
    engine::GameObject& Popup() { return rate().gameObject(); }
    // Looks at the whole parent chain, so a popup under an inactive parent counts as hidden.
    bool Shown() { return Popup().activeInHierarchy(); }
    // The path is relative to the popup's object. The click goes straight to the button, not
    // through touch, and one frame runs so that its effects are in place for the checks.
    void Press(std::string_view part) {
        Popup().Find(part)->GetComponent<engine::Button>()->Click();
        engine().RunFrame();
    }
    std::vector<std::string> StarSprites() {
        std::vector<std::string> sprites;
        for (int k = 1; k <= 5; ++k) {
            const auto* star =
                Popup().Find("Panel/Stars/Star" + std::to_string(k))->GetComponent<engine::Image>();
            // Compared with the popup's own full sprite; a star with a different sprite reads as
            // "empty".
            sprites.push_back(star->sprite == rate().fullSprite ? "full" : "empty");
        }
        return sprites;
    }
    int Reviews() { return sdk().CountCalls("ShowNativeReview"); }
};

// One run of the rule. Each row that must not show breaks a single condition, so a failure points
// at that condition.
struct RuleCase {
    const char* name;
    double secondsSinceStart;
    bool firstRunAfterInstall;
    bool alreadyRated;
    bool shows;
};

class RatingRule : public RatingPopupTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RatingRule, ShowsOnlyWhenEveryConditionHolds) {
    const RuleCase& c = GetParam();
    OpenAfter(c.secondsSinceStart, c.firstRunAfterInstall);
    // Written with the board already open, so the row passes only if the rule reads the preference
    // no earlier than ShowRate().
    if (c.alreadyRated) engine::Preferences::SetInt("hasrated", 1);
    rate().ShowRate();
    engine().RunFrames(31);
    EXPECT_EQ(Shown(), c.shows);
    if (c.shows) {
        EXPECT_FALSE(Popup().Find("Panel/Rate")->activeSelf());  // until a star is chosen
        EXPECT_EQ(rate().rateDescr->text,
                  "Enjoying the game? Take a moment to rate it, it "
                  "helps us a lot!");
        EXPECT_EQ(rate().rateBtnText->text, "Rate");
        EXPECT_EQ(rate().rateCanvas->sortingOrder, 10);
    }
}

// The limit lies at 900 s: 901 shows, while 890 leaves ten seconds of room for the frames that run
// besides. The last two rows wait 36000 s, so time cannot be what holds the popup back.
INSTANTIATE_TEST_SUITE_P(
    RatingPopup, RatingRule,
    ::testing::Values(
        // Fifteen minutes of real time, most of it in the background, count.
        RuleCase{"FifteenMinutesWithTheBackgroundCounted", 901, false, false, true},
        RuleCase{"JustUnderFifteenMinutes", 890, false, false, false},
        RuleCase{"TheFirstRunAfterInstallingNeverRates", 10 * 3600, true, false, false},
        RuleCase{"RatedOnceNeverAgain", 10 * 3600, false, true, false}),
    [](const auto& info) { return info.param.name; });

struct StarsCase {
    const char* name;
    int stars;
    int reviews;  // review prompts asked of the native SDK
};

class RatingStars : public RatingPopupTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(RatingStars, RatingStoresItAndGoodRatingsOpenTheReviewPrompt) {
    const StarsCase& c = GetParam();
    OpenAfter(1000);
    rate().ShowRate();
    engine().RunFrames(31);
    // Set by hand, so that the check for false after rating proves that closing cleared it.
    board().gamePaused = true;
    Press("Panel/Stars/Star" + std::to_string(c.stars));
    EXPECT_TRUE(Popup().Find("Panel/Rate")->activeSelf());
    Press("Panel/Rate");
    // Stored for a low rating too, while the review prompt starts at four stars: three ask for
    // none, four for one.
    EXPECT_EQ(engine::Preferences::GetInt("hasrated"), 1);
    EXPECT_EQ(Reviews(), c.reviews);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(board().gamePaused);  // closing lets the board run again

    // The popup now meets the preference stored by the rating itself, not one written by the test.
    rate().ShowRate();  // a later win
    engine().RunFrames(31);
    EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(RatingPopup, RatingStars,
                         ::testing::Values(StarsCase{"OneStar", 1, 0},
                                           StarsCase{"ThreeStars", 3, 0},
                                           StarsCase{"FourStars", 4, 1},
                                           StarsCase{"FiveStars", 5, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RatingPopupTest, ChoosingAnotherStarRedrawsAllFive) {
    OpenAfter(1000);
    rate().ShowRate();
    engine().RunFrames(31);
    Press("Panel/Stars/Star4");
    EXPECT_EQ(StarSprites(), (std::vector<std::string>{"full", "full", "full", "full", "empty"}));
    // Going down from four to two must empty stars 3 and 4 again, which filling the chosen ones
    // alone would not do.
    Press("Panel/Stars/Star2");
    EXPECT_EQ(rate().currentRating(), 2);
    EXPECT_EQ(StarSprites(), (std::vector<std::string>{"full", "full", "empty", "empty", "empty"}));
}

TEST_F(RatingPopupTest, ClosingWithoutRatingAsksAgainAtTheNextWin) {
    OpenAfter(1000);
    rate().ShowRate();
    engine().RunFrames(31);
    Press("Panel/Stars/Star5");
    Press("Panel/Close");
    EXPECT_FALSE(Shown());
    // The key must be absent altogether: choosing five stars stores nothing until Rate is pressed,
    // which is why the next ShowRate() shows the popup again.
    EXPECT_FALSE(engine::Preferences::HasKey("hasrated"));
    EXPECT_EQ(Reviews(), 0);
    rate().ShowRate();
    engine().RunFrames(31);
    EXPECT_TRUE(Shown());
}

}  // namespace
