// The scene maker: its drawings stay where their kinds say, its circles are the
// smallest, and the levels it makes, on a sample of every theme, pass the level check
// and every fairness rule.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "engine/media/Texture.h"
#include "tools/levelmaker/LevelCheck.h"
#include "tools/scenemaker/Kinds.h"
#include "tools/scenemaker/Palette.h"
#include "tools/scenemaker/Render.h"
#include "tools/scenemaker/SceneLevel.h"
#include "tools/scenemaker/Themes.h"

using namespace scenemaker;

namespace {

// Joins the report's problems into one line for a failure message; a report without problems gives
// an empty string.
std::string Problems(const levelmaker::LevelReport& r) {
    std::string all;
    for (const auto& p : r.problems) all += p + "; ";
    return all;
}

// The items a kind can be: every variant and count, mirrored and turned, patterned.
std::vector<Item> EveryShapeOf(const KindInfo& kind) {
    std::vector<Item> items;
    // The fixed seed makes MakeItem build the same items on each run, so a failure can be
    // repeated.
    levelmaker::Random rng(7);
    for (int variant = 0; variant < kind.variants; ++variant)
        for (int count = kind.minCount; count <= kind.maxCount; ++count)
            for (int turn = 0; turn < 3; ++turn) {
                // Placed at (540, 400) with scale 1, so one pixel is one of the kind's units and
                // the test can subtract 540 and 400 to report a place in the kind's own terms.
                Item item = MakeItem(kind, 540, 400, 1, rng);
                item.variant = variant;
                item.count = count;
                // Turn 0 is the plain item, turn 1 the mirrored one and turn 2 the one rotated by
                // the kind's own angle. For a kind whose turn is 0, the third repeats the first.
                item.mirrored = turn == 1;
                item.angle = turn == 2 ? kind.turn : 0;
                // The item's parts and the kind's parts run in parallel, so one index serves both.
                // The pattern value stays within 1 to 3 and is never 0: variant 2 with count 3
                // gives 1 + 5 % 3 = 3.
                for (std::size_t p = 0; p < item.parts.size(); ++p)
                    if (kind.parts[p].patterned)
                        item.parts[p].pattern = static_cast<Pattern>(1 + (variant + count) % 3);
                items.push_back(item);
            }
    return items;
}

}  // namespace

// Regions are drawn again from the items that reach into them: an item drawing beyond
// its kind's box would leave pixels no region redraws.
TEST(SceneKinds, EveryDrawingStaysInsideItsKindsBox) {
    for (const KindInfo& kind : AllKinds()) {
        // Backdrops are told by the end of their name and left out of the box rule.
        if (std::string_view(kind.name).ends_with("backdrop")) continue;
        for (const Item& item : EveryShapeOf(kind)) {
            Scene scene;
            scene.items.push_back(item);
            const Box bounds = item.Bounds();
            // The render reaches 40 units past the box on each side. Cropped to the box itself, a
            // stray stroke would be cut away and the count below would stay 0.
            const PixelBox around = PixelBox::Around(bounds.Grown(40));
            const Raster r = Render(SceneSvg(scene), around, 1);
            // The loops below turn raster positions into scene positions by adding the crop's
            // corner, which holds only at one raster pixel per unit.
            ASSERT_EQ(r.width, around.width) << kind.name;
            int outside = 0;
            // Starts inside out, so the first drawn pixel sets all four sides through min and max.
            Box drawn{1e9, 1e9, -1e9, -1e9};  // in the kind's units, for the message
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    const std::uint8_t* p = r.At(x, y);
                    // Pure white is taken as bare background, so white parts of a drawing are
                    // passed over as well.
                    if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
                    // Pixels are judged by their centres: one at column 0 of the crop lies at
                    // around.x + 0.5. A pixel that the box's edge cuts counts as outside only when
                    // its centre is beyond the edge.
                    const double px = around.x + x + 0.5, py = around.y + y + 0.5;
                    drawn = {std::min(drawn.x0, px - 540), std::min(drawn.y0, py - 400),
                             std::max(drawn.x1, px - 540), std::max(drawn.y1, py - 400)};
                    outside += px < bounds.x0 || px > bounds.x1 || py < bounds.y0 || py > bounds.y1;
                }
            EXPECT_EQ(outside, 0) << kind.name << " variant " << item.variant << " count "
                                  << item.count << (item.mirrored ? " mirrored" : "")
                                  << (item.angle != 0 ? " turned" : "") << ": drawn from ("
                                  << drawn.x0 << ", " << drawn.y0 << ") to (" << drawn.x1 << ", "
                                  << drawn.y1 << ")";
        }
    }
}

TEST(SceneKinds, RecolourChoicesChangeLightnessAsWellAsHue) {
    // Pairs are compared by absolute difference, so a recolour may go lighter or darker. A hue for
    // which RecolourChoices returns nothing adds no check.
    for (const KindInfo& kind : AllKinds())
        for (const PartInfo& part : kind.parts)
            for (Hue from : part.hues)
                for (Hue to : RecolourChoices(from, part.hues))
                    EXPECT_GE(std::fabs(Info(to).lightness - Info(from).lightness),
                              kRecolourLightness)
                        << kind.name << " " << part.name;
}

TEST(SmallestCircle, HoldsEveryPixelWholeAndIsNoLargerThanNeeded) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> pixels;
        Circle expected;
    };
    // A pixel counts as a unit square, not a point. Pixel (10, 20) spans 10 to 11 and 20 to 21, so
    // its circle is centred at (10.5, 20.5) with half the diagonal, about 0.707, as radius. The
    // row of four spans 4 by 1, which gives the centre (2, 0.5) and the radius hypot(2, 0.5).
    const Case cases[] = {
        {"one pixel", {{10, 20}}, {10.5, 20.5, std::sqrt(0.5)}},
        {"a row of four", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {2, 0.5, std::hypot(2, 0.5)}},
        {"two far corners", {{0, 0}, {9, 9}}, {5, 5, std::hypot(5, 5)}},
        // A right triangle's circle is its hypotenuse's; the middle pixel changes nothing.
        {"a triangle", {{0, 0}, {19, 0}, {0, 19}, {5, 5}}, {10, 10, std::hypot(10, 10)}},
    };
    for (const Case& c : cases) {
        const Circle got = SmallestCircle(c.pixels);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-6) << c.name;
        EXPECT_NEAR(got.r, c.expected.r, 1e-6) << c.name;
    }
    // A blob of random pixels: every corner inside, and some corner on the rim.
    levelmaker::Random rng(3);
    std::vector<std::pair<int, int>> blob;
    for (int i = 0; i < 400; ++i) blob.push_back({rng.Int(100, 180), rng.Int(50, 90)});
    const Circle c = SmallestCircle(blob);
    // For k from 0 to 3, k % 2 and k / 2 give the offsets (0, 0), (1, 0), (0, 1) and (1, 1), the
    // four corners of a pixel's square.
    double farthest = 0;
    for (auto [x, y] : blob)
        for (int k = 0; k < 4; ++k)
            farthest = std::max(farthest, std::hypot(x + k % 2 - c.x, y + k / 2 - c.y));
    // The two bounds together pin the radius to the farthest corner within 1e-6: the first fails
    // if a corner sticks out, the second if there is slack around them all.
    EXPECT_LE(farthest, c.r + 1e-6);
    EXPECT_GE(farthest, c.r - 1e-6);
}

// Details of things (a button, a stripe, a pane) come in past the built-in levels and
// reach half of the hardest levels' differences.
TEST(SceneDifficulty, LaterLevelsAskForDetails) {
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(LevelDifficulty(n).details, 0) << n;
    EXPECT_EQ(TutorialDifficulty().details, 0);
    EXPECT_GE(LevelDifficulty(101).details, 2);
    EXPECT_EQ(LevelDifficulty(301).details, 5);
    for (int n = 22; n <= 400; ++n) {
        if (n % 10 == 0 || n % 10 == 1) continue;  // a breather, and the level after it
        EXPECT_GE(LevelDifficulty(n).details, LevelDifficulty(n - 1).details) << n;
    }
}

TEST(SceneDifficulty, RisesWithTheLevelNumberWithBreathers) {
    EXPECT_EQ(LevelDifficulty(1).count, 5);
    // Level 399 stands for the top of the range because 400 is a multiple of ten and so a
    // breather, which may ask for fewer changes.
    EXPECT_EQ(LevelDifficulty(399).count, 10);
    for (int n = 2; n <= 400; ++n) {
        const Difficulty d = LevelDifficulty(n);
        EXPECT_GE(d.count, 5);
        EXPECT_LE(d.count, 10);
        if (n % 10 == 0) {  // a breather: easier than the level before it
            EXPECT_LE(d.count, LevelDifficulty(n - 1).count) << n;
            EXPECT_GE(d.minArea, LevelDifficulty(n - 1).minArea) << n;
            continue;
        }
        // The level after a breather is compared with the one before it, since the breather itself
        // is easier: 21 is held against 19, while 22 is held against 21.
        const int previous = n % 10 == 1 ? n - 2 : n - 1;  // the level before the breather
        if (previous < 1) continue;
        EXPECT_GE(d.count, LevelDifficulty(previous).count) << n;
        EXPECT_LE(d.minArea, LevelDifficulty(previous).minArea) << n;
        EXPECT_LE(d.minContrast, LevelDifficulty(previous).minContrast) << n;
    }
}

// A sample of levels, one of every theme at difficulties spread over the range (level
// numbers by a fixed rule, not picked for looking good), made and checked as the
// content tree makes them.
class SceneSample : public ::testing::Test {
protected:
    struct Made {
        SceneRecipe recipe;
        SceneLevel level;
    };
    static void SetUpTestSuite() {
        sample_ = new std::vector<Made>;
        // A few themes only: every theme's scenes are checked in SceneRules, and a level
        // takes long in the sanitizer build.
        int i = 0;
        const auto themes = AllThemes();
        for (std::size_t k = 0; k < themes.size(); k += (themes.size() + 7) / 8) {
            const ThemeInfo& theme = themes[k];
            SceneRecipe recipe;
            recipe.theme = theme.name;
            recipe.id = 21 + (i * 137) % 380;
            recipe.seed = static_cast<std::uint64_t>(recipe.id);
            recipe.difficulty = LevelDifficulty(recipe.id);
            std::string error;
            auto level = MakeSceneLevel(recipe, &error);
            ASSERT_TRUE(level) << error;
            sample_->push_back({recipe, std::move(*level)});
            ++i;
        }
    }
    static void TearDownTestSuite() { delete sample_; }
    static std::vector<Made>* sample_;
};
std::vector<SceneSample::Made>* SceneSample::sample_ = nullptr;

TEST_F(SceneSample, EveryLevelPassesTheLevelCheckWithTheAskedCount) {
    for (const Made& m : *sample_) {
        SCOPED_TRACE(m.level.fingerprint);
        const auto r = levelmaker::CheckLevel(m.level.files.json, m.level.files.jpg,
                                              m.level.files.png, m.recipe.id);
        EXPECT_TRUE(r.Passes()) << Problems(r);
        // The report's differences come from checking the finished files, so this compares the
        // shipped count with the recipe's, and the next line with the maker's own list of changes.
        EXPECT_EQ(static_cast<int>(r.differences.size()), m.recipe.difficulty.count);
        EXPECT_EQ(m.level.changes.size(), r.differences.size());
    }
}

TEST_F(SceneSample, EveryChangeIsFairAtPhoneScale) {
    for (const Made& m : *sample_) {
        SCOPED_TRACE(m.level.fingerprint);
        const Difficulty& d = m.recipe.difficulty;
        std::map<EditKind, int> kinds;
        for (const SceneChange& c : m.level.changes) {
            SCOPED_TRACE(c.what);
            ++kinds[c.kind];
            EXPECT_GE(c.phone.area, d.minArea);
            EXPECT_GE(c.phone.ShortSide(), kMinSide);
            EXPECT_GE(c.phone.contrast, d.minContrast);
            EXPECT_GE(c.phone.thickness, kFingerWidth);
            EXPECT_GE(c.phone.Whole(), kLeastWhole);
            if (c.kind == EditKind::Recolour) {
                EXPECT_GE(c.phone.lightness, kMinLightness);
            }
            if (c.kind == EditKind::Recolour || c.kind == EditKind::Repattern) {
                EXPECT_GE(c.phone.blindContrast, d.minContrast);
            }
            EXPECT_GE(c.circle.x - c.circle.r, kEdgeMargin);
            EXPECT_GE(c.circle.y - c.circle.r, kEdgeMargin);
            EXPECT_LE(c.circle.x + c.circle.r, kWidth - kEdgeMargin);
            EXPECT_LE(c.circle.y + c.circle.r, kHeight - kEdgeMargin);
        }
        for (auto [kind, n] : kinds) EXPECT_LE(n, MostOfOneKind(d.count)) << EditName(kind);
        std::vector<Edit> edits;
        for (const SceneChange& c : m.level.changes) edits.push_back(c.edit);
        EXPECT_TRUE(OneEditPerFamily(m.level.scene, edits));
        EXPECT_LE(MostIdenticalCopies(m.level.scene), kMostCopies);
    }
}

// The overlay holds exactly the pixels where the edited scene's render differs from
// the picture the player sees above it.
TEST_F(SceneSample, TheOverlayIsTheExactDifferenceOfTheTwoRenders) {
    for (const Made& m : *sample_) {
        SCOPED_TRACE(m.level.fingerprint);
        // Both scenes are rendered afresh, so the overlay is compared with exact colours and not
        // with the JPEG, whose compression shifts them.
        const Raster before = RenderScene(m.level.scene), after = RenderScene(m.level.edited);
        const auto shown = engine::Texture::Decode(m.level.files.jpg);
        const auto overlay = engine::Texture::Decode(m.level.files.png);
        ASSERT_TRUE(shown && overlay);
        int wrong = 0, changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // One pixel index serves both layouts: the renders hold three bytes a pixel, the
                // decoded textures four.
                const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
                const std::uint8_t* a = &before.rgb[i * 3];
                const std::uint8_t* b = &after.rgb[i * 3];
                const std::uint8_t* s = shown->pixels() + i * 4;
                const std::uint8_t* o = overlay->pixels() + i * 4;
                const bool edited = a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
                // JPEG loss can turn a pixel into the edited colour by itself. If the render goes
                // from 10 to 12 and the JPEG already shows 12, the overlay may leave that pixel
                // out.
                const bool seenAlready = b[0] == s[0] && b[1] == s[1] && b[2] == s[2];
                changed += edited;
                // An opaque overlay pixel must lie on an edited pixel and carry its new colour
                // exactly. Any other alpha counts as no overlay, which is right only where nothing
                // was edited or the JPEG already shows the result.
                if (o[3] == 255) {
                    wrong += !edited || o[0] != b[0] || o[1] != b[1] || o[2] != b[2];
                } else {
                    wrong += edited && !seenAlready;
                }
            }
        // Without this, two identical renders and an empty overlay would pass.
        EXPECT_GT(changed, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(SceneSample, TheSameRecipeGivesTheSameBytes) {
    const Made& m = sample_->front();
    auto again = MakeSceneLevel(m.recipe);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->files.json, m.level.files.json);
    EXPECT_EQ(again->files.jpg, m.level.files.jpg);
    EXPECT_EQ(again->files.png, m.level.files.png);
    EXPECT_EQ(again->files.thumbnail, m.level.files.thumbnail);
    // A reviewer's rejection of the picture gives another one.
    SceneRecipe rejected = m.recipe;
    // The rest of the recipe, seed included, stays the same, so the listed fingerprint alone must
    // bring about the new picture.
    rejected.rejected.push_back(m.level.fingerprint);
    auto other = MakeSceneLevel(rejected);
    ASSERT_TRUE(other);
    EXPECT_NE(other->fingerprint, m.level.fingerprint);
    EXPECT_NE(other->files.jpg, m.level.files.jpg);
}
