// The content plan: how many levels there are, which come from photographs and which
// from scenes, the days' levels, and the reject list.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "tests/support/TempDir.h"
#include "tools/levelmaker/ContentPlan.h"
#include "tools/scenemaker/Themes.h"

namespace fs = std::filesystem;
using namespace levelmaker;

namespace {

const fs::path kAssets = SECONDLOOK_ASSETS_DIR;

// A plan that fails to load is recorded as a failure with the loader's message, and the test then
// goes on with a default-constructed plan.
ContentPlan ThePlan() {
    std::string error;
    auto plan = LoadContentPlan(kAssets, &error);
    EXPECT_TRUE(plan) << error;
    return plan.value_or(ContentPlan{});
}

// An assets folder holding the plan's files, the reject list replaced by `rejected`
// and the scene plan by `scenes` when given.
class PlanFiles {
public:
    // An empty `scenes` means the real scene plan is copied, so an empty plan file cannot be asked
    // for this way. `rejected` is written even when empty, so the real reject list never reaches
    // these tests.
    explicit PlanFiles(const std::string& rejected, const std::string& scenes = "") {
        fs::create_directories(dir_.path() / "photos");
        fs::create_directories(dir_.path() / "scenes");
        // Only the catalog's JSON is copied, not the photographs: loading a plan has to work
        // without the pictures.
        fs::copy_file(kAssets / "photos" / "levels.json", dir_.path() / "photos" / "levels.json");
        if (scenes.empty())
            fs::copy_file(ScenePlanFile(kAssets), ScenePlanFile(dir_.path()));
        else
            engine::files::WriteAtomically(ScenePlanFile(dir_.path()), scenes);
        engine::files::WriteAtomically(RejectListFile(dir_.path()), rejected);
    }
    std::optional<ContentPlan> Load(std::string* error = nullptr) const {
        return LoadContentPlan(dir_.path(), error);
    }

private:
    testing_support::TempDir dir_;
};

}  // namespace

TEST(ContentPlan, HoldsLevelsPastTheDefaultAndTheLastBonusLevel) {
    const ContentPlan plan = ThePlan();
    EXPECT_GE(plan.MaxLevel(), 400);
    EXPECT_GT(plan.MaxLevel(), 335);  // the last bonus level
    // Numbers run from 1 to MaxLevel() without a gap, and the numbers just outside at both ends
    // give no level. The other tests dereference Level(id) on the strength of this.
    for (int id = 1; id <= plan.MaxLevel(); ++id) ASSERT_TRUE(plan.Level(id)) << id;
    EXPECT_FALSE(plan.Level(0));
    EXPECT_FALSE(plan.Level(plan.MaxLevel() + 1));
}

TEST(ContentPlan, LevelOneTeachesAndTheBuiltInsMixPhotographsAndScenes) {
    const ContentPlan plan = ThePlan();
    const LevelSource first = *plan.Level(1);
    EXPECT_TRUE(first.scene.tutorial);
    EXPECT_EQ(first.scene.difficulty.count, 5);
    int photos = 0;
    for (int id = 1; id <= kBuiltInLevels; ++id) photos += plan.Level(id)->photo.has_value();
    EXPECT_GT(photos, 0);
    // The limit is strict: with 20 built-in levels, at most 9 may be photographs.
    EXPECT_LT(photos, kBuiltInLevels / 2);
}

// Photographs and scenes alike ask for the number of differences the level's place in
// the game calls for.
TEST(ContentPlan, EveryLevelAsksForTheDifferencesOfItsPlace) {
    ContentPlan plan = ThePlan();
    // A rejected slot has no photo, so leaving the list in place would skip its checks and make
    // the count at the end fall short of the catalog. Only this test's copy of the plan changes.
    plan.rejectedLevels.clear();  // every photo slot, those a reviewer turned down too
    int photoLevels = 0;
    // Starts at 2 because level 1 is the tutorial, whose count of 5 has its own test.
    for (int id = 2; id <= plan.MaxLevel(); ++id) {
        const LevelSource s = *plan.Level(id);
        EXPECT_EQ(s.scene.difficulty.count, scenemaker::LevelDifficulty(id).count) << id;
        if (s.photo) {
            ++photoLevels;
            // A photo level carries its settings twice, in the photo entry and in the scene it
            // also holds; the two must agree.
            EXPECT_EQ(s.photo->differences, s.scene.difficulty.count) << id;
            EXPECT_EQ(s.photo->id, id);
            EXPECT_EQ(s.photo->maxRadius, s.scene.difficulty.maxRadius) << id;
        }
    }
    // Every photograph of the catalog has its level (level 1 is a scene).
    EXPECT_EQ(photoLevels, plan.photos.MaxLevel());
}

TEST(ContentPlan, SceneLevelsTakeEveryThemeInTurn) {
    const ContentPlan plan = ThePlan();
    std::set<std::string> used;
    for (int id = kBuiltInLevels + 1; id < plan.MaxLevel(); ++id) {
        const std::string theme = plan.Level(id)->scene.theme;
        used.insert(theme);
        EXPECT_NE(theme, plan.Level(id + 1)->scene.theme) << "levels " << id << " and " << id + 1;
    }
    // Every theme but the seasons', which the dailies keep for their days.
    EXPECT_EQ(used.size(), plan.themes.size());
    for (const char* season : {"winter", "new-year", "spring", "summer", "autumn"})
        EXPECT_FALSE(used.contains(season)) << season;
    EXPECT_EQ(plan.themes.size() + 5, scenemaker::AllThemes().size());
}

// A picture is its theme and seed: no two days share one, and no day shares one with a
// numbered level.
TEST(ContentPlan, EveryDayHasAPictureOfItsOwn) {
    const ContentPlan plan = ThePlan();
    std::set<std::pair<std::string, std::uint64_t>> numbered, days;
    for (int id = 1; id <= plan.MaxLevel(); ++id) {
        // Photo slots add their scene's pair as well, so a day may not repeat a picture that only
        // a rejected photograph would bring into play. Repeats among the numbered levels
        // themselves are not checked here.
        const LevelSource s = *plan.Level(id);
        numbered.insert({s.scene.theme, s.scene.seed});
    }
    std::map<std::string, int> themes;
    for (auto [day, month] : EveryDay()) {
        const auto daily = plan.Daily(day, month);
        EXPECT_FALSE(numbered.contains({daily.theme, daily.seed})) << DayKey(day, month);
        // insert().second is false when an earlier day already had this theme and seed.
        EXPECT_TRUE(days.insert({daily.theme, daily.seed}).second) << DayKey(day, month);
        EXPECT_EQ(daily.id, 0);
        // Fatal, unlike the checks around it, because the next two lines index the first element.
        // The one extra member is "t", the day's target, equal to the number of differences asked
        // for.
        ASSERT_EQ(daily.extraMembers.size(), 1u);
        EXPECT_EQ(daily.extraMembers[0].first, "t");
        EXPECT_EQ(daily.extraMembers[0].second, daily.difficulty.count);
        ++themes[daily.theme];
    }
    // 366 distinct pairs: 29 February has a picture too.
    EXPECT_EQ(days.size(), 366u);
    EXPECT_EQ(themes.size(), scenemaker::AllThemes().size());
}

// The winter holidays and the new year draw their own pictures, and each season shows
// now and then on its days; the seasonal pictures stay out of the other months.
TEST(ContentPlan, DailiesNearTheirDaysDrawTheirSeason) {
    const ContentPlan plan = ThePlan();
    EXPECT_EQ(plan.Daily(25, 12).theme, "winter");
    EXPECT_EQ(plan.Daily(24, 12).theme, "winter");
    EXPECT_EQ(plan.Daily(31, 12).theme, "new-year");
    EXPECT_EQ(plan.Daily(1, 1).theme, "new-year");
    std::map<int, std::map<std::string, int>> byMonth;
    for (auto [day, month] : EveryDay()) ++byMonth[month][plan.Daily(day, month).theme];
    EXPECT_GE(byMonth[4]["spring"], 5);
    EXPECT_GE(byMonth[7]["summer"], 5);
    EXPECT_GE(byMonth[10]["autumn"], 5);
    for (int month : {6, 7, 8}) EXPECT_EQ(byMonth[month]["winter"], 0) << month;
    for (int month : {11, 12, 1, 2}) EXPECT_EQ(byMonth[month]["summer"], 0) << month;
    // A level of the rotation names other themes for when its own cannot give it.
    EXPECT_EQ(plan.Level(300)->scene.otherThemes.size(), 2u);
}

TEST(ContentPlan, TheRejectListTakesPicturesAndPhotoSlotsAway) {
    const ContentPlan plan = ThePlan();
    int photoSlot = 0;
    // Finds the first photo slot after the built-in levels; the loop ends as soon as photoSlot is
    // no longer 0.
    for (int id = kBuiltInLevels + 1; id <= plan.MaxLevel() && !photoSlot; ++id)
        if (plan.Level(id)->photo) photoSlot = id;
    ASSERT_GT(photoSlot, 0);
    // Covers the forms a reject list can hold: a whole-line comment, a picture's name followed by
    // a comment, and "level N" for a photo slot.
    const PlanFiles files("# reviewed\nstreet-abc123  # a cat behind the bench\nlevel " +
                          std::to_string(photoSlot) + "\n");
    std::string error;
    const auto rejected = files.Load(&error);
    ASSERT_TRUE(rejected) << error;
    // Only the photograph goes. The level itself must still exist, or this dereference would fail.
    EXPECT_FALSE(rejected->Level(photoSlot)->photo);
    // The next photo slot keeps the photograph it had.
    EXPECT_EQ(rejected->Level(photoSlot + plan.photoEvery)->photo.has_value(),
              plan.Level(photoSlot + plan.photoEvery)->photo.has_value());
    const std::vector<std::string> expected = {"street-abc123"};
    // The picture's name reaches numbered and daily scenes alike, without its trailing comment,
    // and the "level N" line does not appear among the names.
    EXPECT_EQ(rejected->Level(kBuiltInLevels + 2)->scene.rejected, expected);
    EXPECT_EQ(rejected->Daily(7, 3).rejected, expected);
}

TEST(ContentPlan, AMalformedPlanSaysWhatIsWrong) {
    struct Case {
        const char* name;
        std::string scenes, rejected, words;
    };
    const std::string themes = R"("themes": ["street"])";
    // Builds "builtin": [{"scene": "sea"},{"scene": "sea"},...] with exactly kBuiltInLevels
    // entries, so that a case using it fails for its own mistake and not for the length of the
    // list.
    std::string twenty = R"("builtin": [)";
    for (int i = 0; i < kBuiltInLevels; ++i)
        twenty += std::string(i ? "," : "") + R"({"scene": "sea"})";
    twenty += "]";
    // `words` is a fragment the error message must contain. The unknown photo's list is also too
    // short, yet the message has to mention the name. The last case has a sound scene plan and
    // goes wrong only in the reject list.
    const Case cases[] = {
        {"no levels", "{" + themes + ", " + twenty + "}", "", "needs"},
        {"an unknown theme", R"({"levels": 400, "themes": ["moon base"], )" + twenty + "}", "",
         "does not exist"},
        {"too few built-ins",
         R"({"levels": 400, )" + themes + R"(, "builtin": [{"scene": "sea"}]})", "", "not 20"},
        {"an unknown photo",
         R"({"levels": 400, )" + themes + R"(, "builtin": [{"photo": "nowhere"}]})", "",
         "names no photo"},
        {"a level without its number", R"({"levels": 400, )" + themes + ", " + twenty + "}",
         "level\n", "without a number"},
    };
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so nothing is left over from the case before.
        const PlanFiles files(c.rejected, c.scenes);
        std::string error;
        EXPECT_FALSE(files.Load(&error)) << c.name;
        EXPECT_NE(error.find(c.words), std::string::npos) << c.name << ": " << error;
    }
}

// Rendered scenes: the chosen built-ins, every photo slot past them, and a share of the
// days, each in a theme of the plan's list and as hard as its place asks.
TEST(ContentPlan, RenderedScenesTakeTheirBuiltInsThePhotoSlotsAndAShareOfTheDays) {
    const ContentPlan plan = ThePlan();
    ASSERT_FALSE(plan.renderedThemes.empty());
    std::set<int> builtIn;
    for (int id = 1; id <= kBuiltInLevels; ++id)
        if (plan.Level(id)->rendered) builtIn.insert(id);
    EXPECT_EQ(builtIn, (std::set<int>{5, 8, 11, 14, 16, 19}));
    std::set<std::string> themes;
    for (int id = kBuiltInLevels + 1; id <= plan.MaxLevel(); ++id) {
        const LevelSource s = *plan.Level(id);
        EXPECT_EQ(s.rendered.has_value(), (id - kBuiltInLevels - 1) % plan.photoEvery == 0) << id;
        if (!s.rendered) continue;
        themes.insert(s.rendered->theme);
        EXPECT_EQ(s.rendered->count, s.scene.difficulty.count) << id;
        EXPECT_EQ(s.rendered->id, id);
    }
    EXPECT_EQ(themes.size(), plan.renderedThemes.size());
    int days = 0;
    for (auto [day, month] : EveryDay())
        if (const auto r = plan.DailyRendered(day, month)) {
            ++days;
            EXPECT_EQ(r->count, plan.Daily(day, month).difficulty.count);
            EXPECT_EQ(r->extraMembers, plan.Daily(day, month).extraMembers);
        }
    EXPECT_EQ(days, (366 + plan.renderedDailyEvery - 1) / plan.renderedDailyEvery);
}
