// The level's title banner on the real board: which text it shows, in which box, and how
// long, for a numbered level, level 6, a bonus level, the daily level and level 1 with its
// tutorial; at 60 frames a second.
#include <cmath>

#include "engine/locale/Culture.h"
#include "game/board/Tutorial.h"
#include "game/overlays/LevelTitle.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using board_test::kFiveDifferences;
using engine::Vec2;
using game::StaticData;

// Opens levels through the board fixture, steps the engine by counted frames and reads the
// banner's text, size and opacity off the live objects. One test takes a table of levels through
// the same timeline; the other holds level 1 in its tutorial and ends that by hand. Banner() looks
// the object up afresh at each call and the other readers dereference its result unchecked, so the
// tests assert that the banner exists before reading it after a long wait.
class LevelTitleTest : public board_test::BoardTest {
public:
    void SetUp() override {
        BoardTest::SetUp();
        engine::Culture::SetSystemLanguageOverride("en");
    }
    // Rounds to the nearest frame: 0.17 s makes 10.2, so 10 frames run, and a float product just
    // short of a whole number does not lose a frame.
    void Seconds(float s) { engine().RunFrames(static_cast<int>(std::lround(s * 60))); }
    // Null when no object is found and also when the one found is already marked for destruction,
    // so a banner on its way out counts as gone.
    game::LevelTitle* Banner() {
        engine::GameObject* o = engine().Find("LevelTitle");
        return o && !o->destroyPending() ? o->GetComponent<game::LevelTitle>() : nullptr;
    }
    float Alpha() { return Banner()->cg->alpha; }
    const engine::TextLabel& Text() { return *Banner()->text; }
    Vec2 Box() { return Banner()->container->rect.size(); }
    Vec2 TextBox() { return Text().gameObject().rect.size(); }
};

TEST_F(LevelTitleTest, EachKindOfLevelHasItsTitleInItsBox) {
    struct Row {
        const char* name;
        int id;
        std::function<void(LevelTitleTest&)> open;
        const char* text;
        float font;  // at most: a text too long for its box is set smaller
        Vec2 box, textBox;
        bool wrap;
        float lineSpacing;
        bool fadesIn;
    };
    // The inner lambda copies id because it sits in the table and is called after numbered() has
    // returned.
    const auto numbered = [](int id) {
        return [id](LevelTitleTest& t) {
            t.WriteLevel(id, kFiveDifferences);
            t.Open(id, {540, 960}, 30);
        };
    };
    const Row rows[] = {
        {"a numbered level",
         12,
         numbered(12),
         "Level 12",
         32,
         {240, 60},
         {220, 54},
         false,
         1,
         false},
        {"level 6",
         6,
         numbered(6),
         "From now on, there are 5 differences to find!",
         22,
         {400, 65},
         {380, 60},
         true,
         0.9f,
         true},
        {"level 6 replayed",
         6,
         [](LevelTitleTest& t) {
             t.prepare = [](game::Level& level) { level.countWon = 1; };
             t.WriteLevel(6, kFiveDifferences);
             t.Open(6);
         },
         "From now on, there are 5 differences to find!",
         22,
         {400, 65},
         {380, 60},
         true,
         0.9f,
         true},
        {"a bonus level",
         25,
         numbered(25),
         "Bonus\nlevel",
         22,
         {300, 65},
         {280, 60},
         true,
         0.95f,
         false},
        {"the daily level",
         -1,
         [](LevelTitleTest& t) { t.OpenDaily(); },
         "Daily level",
         32,
         {240, 60},
         {220, 54},
         false,
         1,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        row.open(*this);
        ASSERT_EQ(StaticData::currentLevel->id, row.id);
        ASSERT_TRUE(Banner());
        EXPECT_EQ(Text().text, row.text);
        EXPECT_LE(Text().fontSize, row.font);
        // Shrinking has a floor as well: a row with font 22 passes from 16 to 22.
        EXPECT_GE(Text().fontSize, row.font - 6);
        EXPECT_EQ(Box(), row.box);
        EXPECT_EQ(TextBox(), row.textBox);
        EXPECT_EQ(Text().wrap, row.wrap);
        EXPECT_FLOAT_EQ(Text().lineSpacing, row.lineSpacing);
        // The level 6 rows are sampled on the way in, near half opacity after 10 frames and full
        // after 12 more; the other rows must be opaque at the first look.
        if (row.fadesIn) {
            EXPECT_LT(Alpha(), 0.1f);
            Seconds(0.17f);
            EXPECT_NEAR(Alpha(), 0.5f, 0.1f);
            Seconds(0.2f);
        }
        EXPECT_EQ(Alpha(), 1);
        // 174 frames at full opacity, then 36 down to about half, then 36 more until the banner is
        // gone.
        Seconds(2.9f);  // held
        ASSERT_TRUE(Banner());
        EXPECT_EQ(Alpha(), 1);
        Seconds(0.6f);  // fading out
        ASSERT_TRUE(Banner());
        EXPECT_NEAR(Alpha(), 0.5f, 0.1f);
        Seconds(0.6f);
        EXPECT_EQ(Banner(), nullptr);
    }
}

// While the tutorial runs the banner stays out of sight; once it ends the tutorial's closing
// text fades in, holds and goes.
TEST_F(LevelTitleTest, LevelOneWaitsForItsTutorialToEnd) {
    WriteBuiltInLevel(1, kFiveDifferences);
    prepare = [](game::Level&) { StaticData::playerData->tutoDone = false; };
    Open(1);
    ASSERT_TRUE(board().tutorial);
    // 480 frames, longer than the whole life of a banner in the table above, so one whose time ran
    // during the tutorial would be gone by now.
    Seconds(8);
    ASSERT_TRUE(Banner());
    EXPECT_EQ(Alpha(), 0);
    board().tutorial->CloseHintTuto();
    engine().RunFrame();
    EXPECT_EQ(Text().text, "Now find the other differences!");
    EXPECT_EQ(Box(), (Vec2{400, 50}));
    EXPECT_LE(Text().fontSize, 26);
    EXPECT_LE(Text().preferredWidth(), TextBox().x);
    Seconds(0.17f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.12f);
    Seconds(0.3f);
    EXPECT_EQ(Alpha(), 1);
    // Covers the hold and the fade-out together: 234 frames, 263 since the tutorial was closed.
    Seconds(3.9f);
    EXPECT_EQ(Banner(), nullptr);
}

}  // namespace
