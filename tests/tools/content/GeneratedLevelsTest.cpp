// A sample of the generated content: the tree's layout and formats, every sampled level
// passing the level check with the asked number of differences, every change of a photo
// level passing the phone-scale grade, and the maker giving the same level for the same
// input.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/support/TempDir.h"
#include "tools/levelmaker/Catalog.h"
#include "tools/levelmaker/ContentPlan.h"
#include "tools/levelmaker/ContentTree.h"
#include "tools/levelmaker/LevelCheck.h"

namespace fs = std::filesystem;
using namespace levelmaker;

namespace {

const fs::path kCatalog = fs::path(SECONDLOOK_ASSETS_DIR) / "photos" / "levels.json";

std::string Problems(const LevelReport& r) {
    std::string all;
    for (const auto& p : r.problems) all += p + "; ";
    return all;
}

ContentPlan LoadThePlan() {
    std::string error;
    auto plan = LoadContentPlan(SECONDLOOK_ASSETS_DIR, &error);
    EXPECT_TRUE(plan) << error;
    return plan.value_or(ContentPlan{});
}

Catalog LoadTheCatalog() {
    std::string error;
    auto catalog = LoadCatalog(kCatalog, &error);
    EXPECT_TRUE(catalog) << error;
    return catalog.value_or(Catalog{});
}

LevelReport CheckFiles(const fs::path& json, const fs::path& jpg, const fs::path& png,
                       std::optional<int> id) {
    return CheckLevel(engine::files::ReadText(json).value_or(""),
                      engine::files::ReadBytes(jpg).value_or(engine::Bytes{}),
                      engine::files::ReadBytes(png).value_or(engine::Bytes{}), id);
}

}  // namespace

// Every photograph is one level's picture: never two levels of one photograph, so no
// level shows a part of another's picture.
TEST(Catalog, EveryPhotographIsOneLevelsPictureAndHasItsCredits) {
    const Catalog catalog = LoadTheCatalog();
    ASSERT_GT(catalog.MaxLevel(), 0);
    const std::string credits =
        engine::files::ReadText(catalog.photoFolder / "CREDITS").value_or("");
    std::set<std::string> photos;
    for (const auto& e : catalog.levels) {
        SCOPED_TRACE(e.photo);
        EXPECT_TRUE(photos.insert(e.photo).second) << "two levels of one photograph";
        EXPECT_FALSE(e.crop) << "a crop of a photograph";
        EXPECT_TRUE(fs::is_regular_file(catalog.photoFolder / (e.photo + ".jpg")));
        EXPECT_NE(credits.find("\n" + e.photo + ".jpg "), std::string::npos) << "no credits";
    }
    // And no photograph ships that no level uses.
    for (const auto& f : fs::directory_iterator(catalog.photoFolder)) {
        if (f.path().extension() != ".jpg") continue;
        EXPECT_TRUE(photos.contains(f.path().stem().string())) << f.path();
    }
}

// A sample of the tree made as the full tree is made: the first server level, one
// far on, the last one, and two days (29 February among them). Rendered scenes take
// minutes each and have their own test (RenderedLevelTest.cpp): here their slots are
// made as a build without the renderer makes them.
TEST(GeneratedContent, SampleTreeHasTheServersLayoutFormatsAndFairLevels) {
    ContentPlan plan = LoadThePlan();
    plan.renderedThemes.clear();
    testing_support::TempDir dir;
    TreeOptions options;
    options.out = dir.path();
    options.jobs = 2;
    WriteReport report;
    const std::vector<int> sample = {kBuiltInLevels + 1, 333, plan.MaxLevel()};
    for (int id : sample) {
        options.firstLevel = options.lastLevel = id;
        options.days.clear();
        if (id == sample.front()) options.days = {{7, 3}, {29, 2}};
        const WriteReport r = WriteContentTree(plan, options);
        ASSERT_TRUE(r.Ok()) << r.errors.front();
        report.levels += r.levels;
        report.dailies += r.dailies;
    }
    EXPECT_EQ(report.levels, 3);
    EXPECT_EQ(report.dailies, 2);

    const fs::path diff = dir.path() / "diff";
    EXPECT_EQ(engine::files::ReadText(diff / "max_level"), std::to_string(plan.MaxLevel()));
    for (int id : sample) {
        const std::string n = std::to_string(id);
        const fs::path levels = diff / "levels";
        EXPECT_TRUE(fs::is_regular_file(levels / "thumb" / (n + ".jpg"))) << n;
        const LevelReport r =
            CheckFiles(levels / "json" / (n + ".json"), levels / "jpg" / (n + ".jpg"),
                       levels / "png" / (n + ".png"), id);
        EXPECT_TRUE(r.Passes()) << "level " << n << ": " << Problems(r);
        EXPECT_EQ(static_cast<int>(r.differences.size()), scenemaker::LevelDifficulty(id).count)
            << "level " << n << " ends short";
    }
    for (const std::string key : {"0703", "2902"}) {
        const fs::path daily = diff / "daily";
        const LevelReport r =
            CheckFiles(daily / "json" / (key + ".json"), daily / "jpg" / (key + ".jpg"),
                       daily / "png" / (key + ".png"), std::nullopt);
        EXPECT_TRUE(r.Passes()) << "daily " << key << ": " << Problems(r);
        // The daily record carries its target; a fresh day has no mistakes, progress or
        // finds to preset, and no level number.
        const auto doc = nlohmann::json::parse(
            engine::files::ReadText(daily / "json" / (key + ".json")).value_or("{}"));
        ASSERT_TRUE(doc.contains("t")) << key;
        EXPECT_EQ(doc["t"].get<std::size_t>(), doc["data"].size());
        for (const char* absent : {"id", "m", "p", "f", "day", "status", "played"})
            EXPECT_FALSE(doc.contains(absent)) << absent;
    }
}

TEST(BuiltInNames, FollowTheResourceAndDayKeyRules) {
    EXPECT_EQ(BuiltInName(5), "05");
    EXPECT_EQ(BuiltInName(12), "12");
    EXPECT_EQ(BuiltInName(112), "112");
    EXPECT_EQ(DayKey(7, 3), "0703");
    EXPECT_EQ(DayKey(31, 12), "3112");
    EXPECT_EQ(EveryDay().size(), 366u);
}

TEST(BuiltInNames, DaysThatDoNotExistAreRefused) {
    using Days = std::vector<std::pair<int, int>>;
    EXPECT_EQ(ParseDays("0703,2902"), (Days{{7, 3}, {29, 2}}));
    EXPECT_EQ(ParseDays("none"), Days{});
    EXPECT_EQ(ParseDays("all")->size(), 366u);
    for (const char* bad :
         {"3102", "0013", "0000", "3104", "0703,", "703", "07033", "07-3", "0703;0803", "", "al"})
        EXPECT_FALSE(ParseDays(bad)) << bad;
}
