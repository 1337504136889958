// The win screen on the real board: a level of five differences is won by tapping them all,
// the screen's sequence runs at 60 frames a second, and the desktop SDK stand-in serves the
// remote configuration and the rewarded adverts as the tests script them.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/locale/Culture.h"
#include "engine/media/Audio.h"
#include "engine/ui/Button.h"
#include "game/level/DailyManager.h"
#include "game/overlays/WinScreenLayout.h"
#include "game/overlays/WinScreenManager.h"
#include "game/popups/RateManager.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/GameStatics.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using board_test::kFiveDifferences;
using engine::GameObject;
using engine::Vec2;
using game::StaticData;
using game::WinScreenManager;

// The daily level's owner as the win screen and the board see it.
class TestDaily : public game::DailyManager {
protected:
    void OnCreate() override {
        instance = handle<game::DailyManager>();
        gameObject().KeepAcrossScenes();
    }
};

class TestRating : public game::RateManager {
public:
    int asked = 0;
    void ShowRate() override { ++asked; }
};

class WinScreenTest : public board_test::BoardTest {
public:
    void SetUp() override {
        BoardTest::SetUp();
        engine::Culture::SetSystemLanguageOverride("en");
        engine::AudioDevice::SetCurrent(&audio);
    }
    void TearDown() override {
        BoardTest::TearDown();
        engine::AudioDevice::SetCurrent(nullptr);
        engine::Culture::SetSystemLanguageOverride("");
        game::DailyManager::instance.reset();
    }

    // Opens level `id` with five differences; `rewardCount` is the player's reward counter.
    void Play(int id, int maxUnlocked = 24, int rewardCount = 0) {
        WriteLevel(id, kFiveDifferences);
        prepare = [rewardCount, chain = prepare](game::Level& level) {
            StaticData::playerData->rewardCount = rewardCount;
            StaticData::playerData->tutoDone = true;  // the library opens as itself
            if (chain) chain(level);
        };
        Open(id, {540, 960}, maxUnlocked);
        board().rateManager = board().gameObject().AddComponent<TestRating>().handle<TestRating>();
    }
    void FindAll() {
        for (int i = 0; i < 5; ++i) board().TapAtPos(DifferencePoint(i));
        ASSERT_NE(engine().Find("WinCanvas"), nullptr);
    }
    void Seconds(float s) { engine().RunFrames(static_cast<int>(std::lround(s * 60))); }
    // Longer than any sequence: the continue button is up.
    void RunSequence() { Seconds(7); }
    void LoadAdvert() {
        sdk().LoadRewarded();
        engine().RunFrame();
    }
    void RemoteConfig(const std::string& json) {
        sdk().SendRemoteConfig(json);
        engine().RunFrame();
    }

    WinScreenManager& screen() {
        return *engine().Find("WinCanvas")->GetComponent<WinScreenManager>();
    }
    GameObject& Part(std::string_view name) { return *engine().Find("WinCanvas")->Find(name); }
    void Click(std::string_view name) { Part(name).GetComponent<engine::Button>()->Click(); }
    // A real tap on a part of the screen, through the touch dispatch.
    void TapOn(std::string_view name) { Tap(Part(name).rect.CanvasPosition()); }
    float Scale(std::string_view name) { return Part(name).rect.scale.x; }
    bool Shown(std::string_view name) { return Part(name).activeSelf() && Scale(name) > 0.9f; }

    int Hints() const { return StaticData::playerData->hints; }
    // The player record as last written.
    std::string Stored() const { return engine::Preferences::GetString("playerdata"); }
    int Played(std::string_view clip) const {
        return static_cast<int>(std::count_if(audio.played().begin(), audio.played().end(),
                                              [&](const auto& p) { return p.clip == clip; }));
    }

    engine::RecordingAudioDevice audio;
};

// --- the reward counter ----------------------------------------------------------------

struct RewardCase {
    const char* name;
    int countWon;     // non-zero: a replay
    int rewardCount;  // before the win
    const char* remoteConfig;
    int hints;  // after the sequence (a new player has 5)
    int countAfter;
    const char* barText;  // "": no bar
    float fill;           // of the bar's width
    const char* wonText;  // "": no counter, and no doubling offer
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardCounter : public WinScreenTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardCounter, PaysEveryFewFirstWins) {
    const RewardCase& c = GetParam();
    prepare = [&](game::Level& level) { level.countWon = c.countWon; };
    Play(21, 24, c.rewardCount);
    if (*c.remoteConfig) RemoteConfig(c.remoteConfig);
    LoadAdvert();
    FindAll();
    RunSequence();

    EXPECT_EQ(Hints(), c.hints);
    EXPECT_EQ(StaticData::playerData->rewardCount, c.countAfter);
    WinScreenManager& s = screen();
    if (*c.barText) {
        EXPECT_TRUE(Shown("RewardBar"));
        EXPECT_EQ(s.progressBarText->text, c.barText);
        EXPECT_NEAR(s.barRect->rect.size().x / s.progressBarRect->rect.size().x, c.fill, 1e-4);
    } else {
        EXPECT_EQ(Scale("RewardBar"), 0);
    }
    if (*c.wonText) {
        EXPECT_TRUE(Shown("WonHints"));
        EXPECT_EQ(s.hintsWonText->text, c.wonText);
        // The bar's icon has flown into the counter.
        EXPECT_EQ(s.progressBarHint->parent(), s.hintsWonImg.get());
        EXPECT_EQ(s.progressBarHint->rect.anchoredPosition, Vec2(0, 0));
        EXPECT_EQ(Played("Sounds/Hint"), 1);
    } else {
        EXPECT_EQ(Scale("WonHints"), 0);
    }
    // The doubling offer wobbles in when there were hints to double.
    EXPECT_EQ(Part("CollectDouble").activeSelf(), *c.wonText != '\0');
    if (*c.wonText) {
        EXPECT_NEAR(Scale("CollectDouble"), 1, 0.051);
    }
    EXPECT_FALSE(Part("BonusLevel").activeSelf());  // level 22 is no bonus level
    EXPECT_EQ(Scale("Continue"), 1);
    EXPECT_EQ(dynamic_cast<TestRating&>(*board().rateManager).asked, 1);
    // Paid in memory only: the record is written when the screen is left.
    EXPECT_NE(Stored().find("\"hints\":5,"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    WinScreen, RewardCounter,
    ::testing::Values(RewardCase{"FirstWinMovesTheCounterOn", 0, 2, "", 5, 3, "3/5", 0.6f, ""},
                      RewardCase{"FifthFirstWinPaysThreeHints", 0, 4, "", 8, 0, "5/5", 1, "+3"},
                      RewardCase{"ReplayPaysNothing", 1, 4, "", 5, 4, "", 0, ""},
                      RewardCase{"RemoteConfigSetsTotalAndAmount", 0, 1,
                                 R"({"reward_every_X_level": 2, "hint_amount_win": "7"})", 12, 0,
                                 "2/2", 1, "+7"},
                      // The fill stays inside the bar.
                      RewardCase{"LoweredTotalPaysAtOnce", 0, 4, R"({"reward_every_X_level": "3"})",
                                 8, 0, "5/3", 1, "+3"},
                      RewardCase{"ValuesThatAreNoIntegersKeepTheSettings", 0, 4,
                                 R"({"reward_every_X_level": "five", "hint_amount_win": "2.5"})", 8,
                                 0, "5/5", 1, "+3"},
                      RewardCase{"TotalOfZeroKeepsTheSetting", 0, 4,
                                 R"({"reward_every_X_level": "0"})", 8, 0, "5/5", 1, "+3"},
                      RewardCase{"NegativeValuesKeepTheSettings", 0, 4,
                                 R"({"reward_every_X_level": "-3", "hint_amount_win": "-2"})", 8, 0,
                                 "5/5", 1, "+3"}),
    [](const auto& info) { return std::string(info.param.name); });

class Doubling : public WinScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Doubling, TheAdvertPaysTheHintsOfThisScreenAgainWhenWatchedToTheEnd) {
    const bool watched = GetParam();
    Play(21, 24, 4);
    LoadAdvert();
    FindAll();
    RunSequence();
    ASSERT_EQ(Hints(), 8);
    ASSERT_TRUE(Part("CollectDouble").activeSelf());

    Click("CollectDouble");
    EXPECT_EQ(sdk().showing(), platform::desktop::DesktopSdk::Showing::Rewarded);
    backend.PressBack();  // the advert has the back key
    engine().RunFrames(2);
    EXPECT_EQ(engine().activeScene(), "Board");
    if (watched)
        sdk().WatchToEnd();
    else
        sdk().LeaveEarly();
    engine().RunFrame();

    EXPECT_FALSE(Part("CollectDouble").activeSelf());  // offered once, watched or not
    EXPECT_EQ(Hints(), watched ? 11 : 8);
    const auto design = Logged("design");
    EXPECT_EQ(std::count(design.begin(), design.end(), "reward_ad"), watched ? 1 : 0);
    if (!watched) return;
    EXPECT_NE(Stored().find("\"hints\":11,"), std::string::npos);
    // The counter runs on from plus 3 to plus 6, a second after the advert.
    Seconds(0.5f);
    EXPECT_EQ(screen().hintsWonText->text, "+3");
    Seconds(0.7f);
    EXPECT_EQ(screen().hintsWonText->text, "+4");
    Seconds(0.8f);
    EXPECT_EQ(screen().hintsWonText->text, "+6");
    EXPECT_EQ(Played("Sounds/Hint"), 2);
}

INSTANTIATE_TEST_SUITE_P(WinScreen, Doubling, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "LeftEarly"; });

// --- the daily level ---------------------------------------------------------------------

TEST_F(WinScreenTest, TheDailyLevelPaysItsHintsAndContinueGoesToTheLibrary) {
    Play(21, 24, 4);
    GameObject& holder = engine().CreateObject("Daily");
    TestDaily& daily = holder.AddComponent<TestDaily>();
    daily.dailyJpg = std::make_shared<engine::Texture>(1080, 765);
    daily.dailyPng = std::make_shared<engine::Texture>(1080, 765);
    daily.dailyJsonTxt = kFiveDifferences;
    daily.today = "0105";
    StaticData::currentLevel = std::make_shared<game::Level>(-1);
    engine().LoadScene("Board");
    engine().RunFrame();
    RemoteConfig(R"({"hint_amount_daily": "4"})");
    LoadAdvert();
    FindAll();
    Seconds(1.6f);
    EXPECT_EQ(Scale("WonHints"), 0);  // the picture comes first
    RunSequence();

    EXPECT_TRUE(daily.dailyPlayed);
    EXPECT_EQ(Hints(), 9);
    EXPECT_EQ(StaticData::playerData->rewardCount, 4);  // the daily level has no bar
    EXPECT_EQ(Scale("RewardBar"), 0);
    EXPECT_EQ(screen().hintsWonText->text, "+4");
    EXPECT_TRUE(Shown("CollectDouble"));
    EXPECT_FALSE(Part("BonusLevel").activeSelf());

    audio.Clear();
    TapOn("Continue");
    EXPECT_EQ(engine().activeScene(), "Menu");
    EXPECT_EQ(audio.played().size(), 0u);  // leaving the daily level makes no sound
    EXPECT_NE(Stored().find("\"hints\":9,"), std::string::npos);
}

// --- the next level and the bonus offer --------------------------------------------------

struct NextCase {
    const char* name;
    int maxUnlocked;  // before winning level 24, which unlocks one more
    bool bonus25;     // level 25 is a bonus level (it is anyway when the win unlocks it)
    bool advert;
    const char* continueText;
    int nextLevel;  // 0: the library
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.name;
}

class NextLevel : public WinScreenTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, ContinueOpensTheNextUnfinishedLevelPassingOverABonusLevel) {
    const NextCase& c = GetParam();
    prepare = [&](game::Level&) {
        if (c.bonus25 && c.maxUnlocked >= 25)
            StaticData::unfinishedLevelData.at(25)->isSpecial = true;
    };
    Play(24, c.maxUnlocked, 4);
    WriteLevel(25, kFiveDifferences);
    WriteLevel(26, kFiveDifferences);
    if (c.advert) LoadAdvert();
    FindAll();
    RunSequence();

    const bool bonusOffer = StaticData::unfinishedLevelData.at(25)->isSpecial && c.advert;
    EXPECT_EQ(Shown("BonusLevel"), bonusOffer);
    if (bonusOffer) {
        EXPECT_EQ(screen().bonusLevelTxt[1]->text, "Level 25");
        EXPECT_EQ(screen().hardLevelTxt->text, "Hard level");
    }
    // No doubling offer beside a bonus offer, though three hints were paid.
    EXPECT_EQ(Hints(), 8);
    EXPECT_EQ(Part("CollectDouble").activeSelf(), c.advert && !bonusOffer);
    EXPECT_EQ(screen().continueText->text, c.continueText);
    const bool skip = std::string_view(c.continueText).starts_with("Skip");
    EXPECT_EQ(Part("Continue").rect.size(), skip ? Vec2(340, 80) : Vec2(300, 80));
    EXPECT_EQ(screen().continueText->fontSize, skip ? 26 : 34);

    audio.Clear();
    TapOn("Continue");
    EXPECT_NE(Stored().find("\"hints\":8,"), std::string::npos);
    if (c.nextLevel) {
        EXPECT_EQ(StaticData::currentLevel->id, c.nextLevel);
        EXPECT_EQ(engine().activeScene(), "Board");
        EXPECT_EQ(board().differenceCount, 5);  // it opened
        EXPECT_EQ(Played("Sounds/Button"), 1);
    } else {
        EXPECT_EQ(engine().activeScene(), "Menu");
        EXPECT_EQ(Played("Sounds/Back"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WinScreen, NextLevel,
    ::testing::Values(NextCase{"PlainLevel", 25, false, true, "Continue", 25},
                      NextCase{"BonusLevelWithAnAdvert", 25, true, true, "Skip to level 26", 26},
                      NextCase{"BonusLevelWithoutAnAdvert", 25, true, false, "Continue", 26},
                      // The bonus level just unlocked is the last one: nothing to skip to.
                      NextCase{"BonusLevelWithNothingAfterIt", 24, true, true, "Continue", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinScreenTest, TheBonusAdvertOpensTheBonusLevelWithTheHintsOfThisScreenSaved) {
    prepare = [](game::Level&) { StaticData::unfinishedLevelData.at(25)->isSpecial = true; };
    Play(24, 25, 4);
    WriteLevel(25, kFiveDifferences);
    LoadAdvert();
    FindAll();
    RunSequence();
    ASSERT_TRUE(Shown("BonusLevel"));

    // Left early: the offer stays and can be tried again.
    Click("BonusLevel");
    sdk().LeaveEarly();
    engine().RunFrame();
    EXPECT_TRUE(Part("BonusLevel").activeSelf());
    EXPECT_EQ(StaticData::currentLevel->id, 24);
    Click("BonusLevel");  // no advert ready: nothing happens
    EXPECT_EQ(sdk().showing(), platform::desktop::DesktopSdk::Showing::None);

    LoadAdvert();
    Click("BonusLevel");
    sdk().WatchToEnd();
    engine().RunFrame();
    EXPECT_EQ(StaticData::currentLevel->id, 25);
    EXPECT_EQ(engine().activeScene(), "Board");
    EXPECT_EQ(board().differenceCount, 5);
    EXPECT_NE(Stored().find("\"hints\":8,"), std::string::npos);
    EXPECT_NE(Stored().find("\"rewardCount\":0,"), std::string::npos);
}

// --- the buttons before they show ---------------------------------------------------------

// Continue and the bonus button wait at scale 0 until the sequence pops them in. Taps on
// their places, and on the bottom-left corner where an untransformed button would lie, do
// nothing: no level opens, no advert plays, and the win is paid in full afterwards.
TEST_F(WinScreenTest, TapsOnTheButtonsBeforeTheyShowDoNothingAndLoseNothing) {
    prepare = [](game::Level&) { StaticData::unfinishedLevelData.at(25)->isSpecial = true; };
    Play(24, 25, 4);
    WriteLevel(25, kFiveDifferences);
    WriteLevel(26, kFiveDifferences);
    LoadAdvert();
    FindAll();
    // Four rounds of taps over the first three seconds (each round takes 0.67 s).
    for (int round = 1; round <= 4; ++round) {
        Seconds(0.5f);
        ASSERT_EQ(Scale("Continue"), 0) << "round " << round;
        ASSERT_EQ(Scale("BonusLevel"), 0) << "round " << round;
        TapOn("Continue");
        TapOn("BonusLevel");
        for (Vec2 corner : {Vec2{20, 20}, Vec2{100, 30}, Vec2{2, 2}}) Tap(corner);
        EXPECT_EQ(engine().activeScene(), "Board") << "round " << round;
        EXPECT_EQ(StaticData::currentLevel->id, 24) << "round " << round;
        EXPECT_EQ(sdk().showing(), platform::desktop::DesktopSdk::Showing::None)
            << "round " << round;
    }

    RunSequence();
    ASSERT_TRUE(Shown("BonusLevel"));
    EXPECT_EQ(Hints(), 8);
    EXPECT_EQ(StaticData::playerData->rewardCount, 0);
    TapOn("Continue");
    EXPECT_EQ(StaticData::currentLevel->id, 26);
    EXPECT_NE(Stored().find("\"hints\":8,"), std::string::npos);
    EXPECT_NE(Stored().find("\"rewardCount\":0,"), std::string::npos);
}

// --- how the screen comes in ------------------------------------------------------------

// The last star flies into its slot first; the ribbon comes in after it has landed, and
// from then on the screen is never a dark background alone: by the time it covers the
// board the picture is at least half its size.
TEST_F(WinScreenTest, TheRibbonWaitsForTheLastStarAndNoFrameIsTheDarkBackgroundAlone) {
    Play(21, 24, 1);
    FindAll();
    game::BoardManager& b = board();
    const auto landed = [&] { return b.diffUI.back()->sprite == b.diffFoundSprite; };
    int starFrames = 0;
    for (; !landed(); ++starFrames) {
        ASSERT_LT(starFrames, 60) << "the last star never landed";
        EXPECT_EQ(Scale("Banner"), 0) << "frame " << starFrames;
        engine().RunFrame();
    }
    EXPECT_GT(starFrames, 20);  // it flew

    for (int frame = 0; frame < 3 * 60; ++frame) {
        if (frame == 24) {
            EXPECT_GT(Scale("Banner"), 0.9f);  // 0.4 s after the star landed
        }
        const float background = screen().bgRect->rect.size().y;
        if (background > 900) {
            EXPECT_GT(Scale("Picture"), 0.5f) << "frame " << frame << ": the background alone";
        }
        engine().RunFrame();
    }
}

// The cover passes the picture's edges on every side by a pixel or more: the picture lands
// on whole pixels and the cover where its edges fall, and a cover of the picture's own size
// left a column of the picture showing beside it.
TEST_F(WinScreenTest, TheCoverReachesPastEveryEdgeOfThePicture) {
    Play(21, 24, 1);
    FindAll();
    Seconds(3);  // the picture has popped in, at its own size
    const engine::Rect photo = Part("Picture/Photo").rect.CanvasBounds();
    const engine::Rect cover = Part("Picture/Photo/Cover").rect.CanvasBounds();
    const float pixel = 1000.f / 960;
    EXPECT_LE(cover.x, photo.x - pixel);
    EXPECT_LE(cover.y, photo.y - pixel);
    EXPECT_GE(cover.Max().x, photo.Max().x + pixel);
    EXPECT_GE(cover.Max().y, photo.Max().y + pixel);
    EXPECT_LT(cover.width, photo.width + 6 * pixel);  // not over the frame
}

// The window changes size while the screen is up: its column stays in the middle of the
// new screen, inside it, and the background covers it all.
TEST_F(WinScreenTest, TheScreenFollowsTheWindowsSize) {
    Play(21, 24, 4);
    LoadAdvert();
    FindAll();
    Seconds(2);
    for (const engine::Vec2i size : {engine::Vec2i{720, 1600}, engine::Vec2i{1200, 1600}}) {
        backend.SetScreenSize(size);
        RunSequence();
        const float width = engine().screenSizeUI().x;
        const engine::Rect background = screen().bgRect->rect.CanvasBounds();
        EXPECT_NEAR(background.width, width, 1e-3);
        for (const char* part : {"Banner", "Picture", "RewardBar", "CollectDouble", "Continue"}) {
            const engine::Rect r = Part(part).rect.CanvasBounds();
            EXPECT_NEAR(r.Center().x, width / 2, 30) << part;  // the bar sits with its icon
            EXPECT_GE(r.x, 0) << part;
            EXPECT_LE(r.Max().x, width) << part;
        }
    }
}

// --- the back key ------------------------------------------------------------------------

TEST_F(WinScreenTest, TheBackKeyWaitsForTheEndOfTheSequenceThenLeadsToTheLibrary) {
    Play(21, 24, 1);
    FindAll();
    Seconds(2.5f);
    EXPECT_EQ(Scale("Continue"), 0);
    backend.PressBack();
    engine().RunFrames(2);
    EXPECT_EQ(engine().activeScene(), "Board");

    RunSequence();
    backend.PressBack();
    engine().RunFrame();
    EXPECT_EQ(engine().activeScene(), "Menu");
    EXPECT_EQ(Played("Sounds/Back"), 1);
    EXPECT_NE(Stored().find("\"rewardCount\":2,"), std::string::npos);
}

// --- the texts ---------------------------------------------------------------------------

// Every language's texts stay inside their labels on the narrowest phones, measured with the
// game's fonts; level numbers are given three digits.
TEST(WinScreenTexts, EveryLanguageFitsItsLabels) {
    testing_support::ResetGameStatics();
    StaticData::currentLevel = std::make_shared<game::Level>(21);
    StaticData::playerData = std::make_shared<game::PlayerData>();
    testing_support::HeadlessEngine host({450, 1000}, game::AssetRoots());
    GameObject& root = host.engine.Instantiate(game::WinScreenTemplate());
    WinScreenManager& m = *root.GetComponent<WinScreenManager>();
    const auto texts = [](const std::string& file) {
        return nlohmann::json::parse(
            engine::files::ReadText(std::string(SECONDLOOK_ASSETS_DIR) + "/Texts/" + file).value());
    };
    const auto withNumber = [](std::string text) {
        return text.replace(text.find("[]"), 2, "335");
    };
    for (const std::string language : texts("languages.json")) {
        const nlohmann::json table = texts(language + ".json");
        const auto fits = [&](const engine::Handle<engine::TextLabel>& label, std::string text) {
            label->text = text;
            const Vec2 room = label->gameObject().rect.size();
            if (label->wrap)
                EXPECT_LE(label->preferredHeight(), room.y) << language << ": " << text;
            else
                EXPECT_LE(label->preferredWidth(), room.x) << language << ": " << text;
        };
        fits(m.congratsText, table["congratulations"]);
        fits(m.collectTxts[1], table["collect_double"]);
        fits(m.bonusLevelTxt[1], withNumber(table["level"]));
        fits(m.hardLevelTxt, table["hardLevelTxt"]);
        m.continueBtnRect->rect.SetSize({300, 80});
        m.continueText->fontSize = 34;
        fits(m.continueText, table["continueTxt"]);
        m.continueBtnRect->rect.SetSize({340, 80});
        m.continueText->fontSize = 26;
        fits(m.continueText, withNumber(table["skipLevel"]));
    }
    testing_support::ResetGameStatics();
}

}  // namespace
