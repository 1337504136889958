#include <random>

#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/board/GameParticle.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class BoardHints : public BoardTest {
public:
    void SetUp() override {
        BoardTest::SetUp();
        WriteLevel(21, kFiveDifferences);
    }
    int& hints() { return game::StaticData::playerData->hints; }
};

TEST_F(BoardHints, WithNoHintsNothingIsSpent) {
    Open(21);
    hints() = 0;
    board().UseHint();
    EXPECT_EQ(hints(), 0);
    EXPECT_FALSE(board().isHinting);
    EXPECT_EQ(board().hintUsed, 0);
}

TEST_F(BoardHints, TheLastHintTurnsTheLabelToPlusAndIsSaved) {
    Open(21);
    hints() = 1;
    board().UseHint();
    EXPECT_EQ(board().hintText->text, "+");
    engine().RunFrame();
    EXPECT_NE(engine::Preferences::GetString("playerdata").find("\"hints\":0"), std::string::npos);
    EXPECT_EQ(Logged("design").back(), "player_hint_progression:played00001:hint1");
}

TEST_F(BoardHints, AHintShowsTheFirstUnfoundDifferenceAfterZoomingOutInHalfASecond) {
    Open(21);
    board().TapAtPos(DifferencePoint(0));
    Zoom(3);
    board().UseHint();
    engine().RunFrames(29);
    EXPECT_TRUE(board().isHinting);
    EXPECT_GT(board().scaleImage, 1);
    engine().RunFrames(2);
    EXPECT_FALSE(board().isHinting);
    EXPECT_FLOAT_EQ(board().scaleImage, 1);
    game::GameParticle& effect = *board().hintParticles[0];
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.gameObject().parent(), board().differences[1].rects[0].get());
    // A second press while the effect plays does nothing; finding it stops the effect.
    const int before = hints();
    board().UseHint();
    EXPECT_EQ(hints(), before);
    board().TapAtPos(DifferencePoint(1));
    engine().RunFrames(2);
    EXPECT_TRUE(board().differences[1].found);
    EXPECT_FALSE(effect.IsPlaying());  // finding the hinted difference ends the hint
}

TEST_F(BoardHints, SurpriseChancesFallWithTheHintsOwned) {
    Open(21);
    for (auto [owned, chance] : {std::pair{0, 5}, {1, 3}, {2, 1}, {3, 0}, {-1, 0}}) {
        hints() = owned;
        EXPECT_EQ(board().SurpriseProbability(), chance) << owned;
    }
}

// Seeds the engine's generator so that the next draw of 0..99 is below 5: a surprise hint
// unless a rule forbids it.
void SeedForASurprise(engine::Engine& /*e*/) {
    for (std::uint32_t seed = 1;; ++seed) {
        std::mt19937 probe(seed);
        if (std::uniform_int_distribution<int>(0, 99)(probe) < 5) {
            engine::Random::Seed(seed);
            return;
        }
    }
}

TEST_F(BoardHints, ALuckyFindGivesOneHintCountedOnlyWhenTheIconArrives) {
    Open(21);
    hints() = 0;
    SeedForASurprise(engine());
    board().TapAtPos(DifferencePoint(0));
    engine().RunFrame();
    EXPECT_EQ(board().surpriseMsgTexts[1]->text, "You found 1 hint");
    EXPECT_FLOAT_EQ(board().surpriseMsgCG->alpha, 1);
    engine().RunFrames(60);  // one second: the icon is still flying
    EXPECT_EQ(hints(), 0);
    engine().RunFrames(20);
    EXPECT_EQ(hints(), 1);
    EXPECT_EQ(board().hintText->text, "1");
    EXPECT_NE(engine::Preferences::GetString("playerdata").find("\"hints\":1"), std::string::npos);
}

TEST_F(BoardHints, NoSurpriseOnTheLastDifferenceOnLevelOneOrWhenSwitchedOff) {
    struct Case {
        const char* what;
        int level;
        int tapped;  // the difference found by the lucky draw
        bool enabled;
    };
    for (const Case& c : {Case{"last difference", 21, 4, true}, Case{"level one", 1, 0, true},
                          Case{"switched off", 21, 0, false}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        WriteLevel(1, kFiveDifferences);
        // Level 1 from the data folder: an empty built-in folder shadows no difference file.
        prepare = [&](game::Level& l) {
            if (c.tapped == 4) l.founds = {0, 1, 2, 3};
        };
        Open(c.level);
        if (c.level == 1 && board().differenceCount != 5) GTEST_FAIL() << "level 1 not loaded";
        hints() = 0;
        board().hasSurpriseHint = c.enabled;
        SeedForASurprise(engine());
        board().TapAtPos(DifferencePoint(c.tapped));
        engine().RunFrames(120);
        EXPECT_EQ(hints(), 0);
        EXPECT_FLOAT_EQ(board().surpriseMsgCG->alpha, 0);
    }
}

TEST_F(BoardHints, RemoteConfigSwitchesSurpriseHintsOff) {
    Open(21);
    EXPECT_TRUE(board().hasSurpriseHint);
    sdk().SendRemoteConfig(R"({"surprise_hints": "FALSE"})");
    engine().RunFrames(2);
    engine().LoadScene("Board");
    engine().RunFrames(2);
    EXPECT_FALSE(board().hasSurpriseHint);
}

TEST_F(BoardHints, TheIdleSuggestionStartsAfterTenSecondsAndStopsAtATouch) {
    Open(21);
    engine().RunFrames(10 * 60 + 2);
    EXPECT_TRUE(board().hintingAtHint);
    Down(0, DifferencePoint(2) + Vec2{0, 80});
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_FALSE(board().hintingAtHint);
    EXPECT_FLOAT_EQ(board().timeSincePlayed, 0);
}

TEST_F(BoardHints, TheHeartBouncesFromTheFourthWrongTapUntilLivesReturn) {
    prepare = [](game::Level& l) { l.mistakes = 4; };  // reopened with one life left
    Open(21);
    engine().RunFrame();
    EXPECT_TRUE(board().warningLife);
    level().mistakes = 0;
    engine().RunFrames(2);
    EXPECT_FALSE(board().warningLife);
}

// Both bouncing icons bounce over the place the bar gives them, by up to 20 units, and
// go back to it when the bounce stops; on a tall phone the heart at its last life stays on
// the screen.
TEST_F(BoardHints, TheBouncingIconsRiseFromTheirPlaceAndReturnToIt) {
    struct Case {
        const char* name;
        int mistakes;
        float idleSeconds;
        game::ObjectRef game::BoardManager::*icon;
    } cases[] = {{"the heart at the last life", 4, 0, &game::BoardManager::heartIconRect},
                 {"the idle hint icon", 0, 10.1f, &game::BoardManager::hintIconRect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        WriteLevel(21, kFiveDifferences);
        prepare = [&](game::Level& l) { l.mistakes = c.mistakes; };
        Open(21, {720, 1600});
        engine::GameObject& icon = *(board().*c.icon);
        if (c.mistakes == 4) {  // the heart bounced from the start: its place, then again
            level().mistakes = 0;
            engine().RunFrames(2);
            level().mistakes = 4;
        }
        const Vec2 place = icon.rect.anchoredPosition;
        if (c.mistakes == 4) board().StartRoutine(board().WarnLife());
        engine().RunFrames(static_cast<int>(c.idleSeconds * 60));
        float lowest = 1e9f, highest = -1e9f, bottom = 1e9f;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            engine().RunFrame();
            lowest = std::min(lowest, icon.rect.anchoredPosition.y - place.y);
            highest = std::max(highest, icon.rect.anchoredPosition.y - place.y);
            bottom = std::min(bottom, icon.rect.CanvasBounds().y);
            EXPECT_EQ(icon.rect.anchoredPosition.x, place.x);
        }
        EXPECT_GE(lowest, -5);  // the curve dips a little before it rises
        EXPECT_GT(highest, 10);
        EXPECT_LE(highest, 20.5f);
        EXPECT_GE(bottom, 0);
        // Lives restored, or a finger down: the icon is back in its place.
        level().mistakes = 0;
        Down(0, DifferencePoint(2) + Vec2{0, 80});
        engine().RunFrames(2);
        EXPECT_EQ(icon.rect.anchoredPosition, place);
    }
}

}  // namespace
}  // namespace board_test
