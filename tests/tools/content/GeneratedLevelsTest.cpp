// A sample of the generated content: the tree's layout and formats, every sampled level
// passing the level check, and the maker giving the same level for the same input.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/support/TempDir.h"
#include "tools/levelmaker/Catalog.h"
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

// One tree for the whole suite: making levels is the slow part.
class GeneratedTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto loaded = LoadCatalog(kCatalog, &error);
        ASSERT_TRUE(loaded) << error;
        catalog_ = new Catalog(*loaded);
        dir_ = new testing_support::TempDir();
        TreeOptions options;
        options.out = dir_->path();
        // The first server level, the last one, and two days (29 February among them).
        options.firstLevel = kBuiltInLevels + 1;
        options.lastLevel = kBuiltInLevels + 1;
        options.days = {{7, 3}, {29, 2}};
        options.jobs = 2;
        report_ = new WriteReport(WriteContentTree(*catalog_, options));
        options.firstLevel = options.lastLevel = catalog_->MaxLevel();
        options.days.clear();
        const WriteReport last = WriteContentTree(*catalog_, options);
        report_->levels += last.levels;
        for (const auto& e : last.errors) report_->errors.push_back(e);
    }
    static void TearDownTestSuite() {
        delete report_;
        delete dir_;
        delete catalog_;
    }
    static fs::path Diff() { return dir_->path() / "diff"; }

    static Catalog* catalog_;
    static testing_support::TempDir* dir_;
    static WriteReport* report_;
};
Catalog* GeneratedTree::catalog_ = nullptr;
testing_support::TempDir* GeneratedTree::dir_ = nullptr;
WriteReport* GeneratedTree::report_ = nullptr;

}  // namespace

TEST_F(GeneratedTree, CatalogHoldsEnoughLevelsForTheServer) {
    // Sixty distinct levels at least: different photographs or clearly different crops.
    EXPECT_GE(catalog_->MaxLevel(), 60);
    std::set<std::string> distinct;
    for (const auto& e : catalog_->levels) {
        std::string key = e.photo;
        if (e.crop) key += ":" + std::to_string((*e.crop)[0]) + "," + std::to_string((*e.crop)[1]);
        distinct.insert(key);
    }
    EXPECT_EQ(distinct.size(), catalog_->levels.size());
}

TEST_F(GeneratedTree, WritesTheServersLayout) {
    ASSERT_TRUE(report_->Ok()) << report_->errors.front();
    EXPECT_EQ(report_->levels, 2);
    EXPECT_EQ(report_->dailies, 2);
    const std::string first = std::to_string(kBuiltInLevels + 1);
    const std::string last = std::to_string(catalog_->MaxLevel());
    for (const std::string& n : {first, last}) {
        EXPECT_TRUE(fs::is_regular_file(Diff() / "levels/json" / (n + ".json"))) << n;
        EXPECT_TRUE(fs::is_regular_file(Diff() / "levels/jpg" / (n + ".jpg"))) << n;
        EXPECT_TRUE(fs::is_regular_file(Diff() / "levels/png" / (n + ".png"))) << n;
        EXPECT_TRUE(fs::is_regular_file(Diff() / "levels/thumb" / (n + ".jpg"))) << n;
    }
    for (const char* key : {"0703", "2902"}) {
        EXPECT_TRUE(fs::is_regular_file(Diff() / "daily/json" / (std::string(key) + ".json")));
        EXPECT_TRUE(fs::is_regular_file(Diff() / "daily/jpg" / (std::string(key) + ".jpg")));
        EXPECT_TRUE(fs::is_regular_file(Diff() / "daily/png" / (std::string(key) + ".png")));
    }
    EXPECT_EQ(engine::files::ReadText(Diff() / "max_level"), last);
}

TEST_F(GeneratedTree, EverySampledLevelPassesTheCheck) {
    for (int id : {kBuiltInLevels + 1, catalog_->MaxLevel()}) {
        const std::string n = std::to_string(id);
        const LevelReport r =
            CheckLevel(*engine::files::ReadText(Diff() / "levels/json" / (n + ".json")),
                       *engine::files::ReadBytes(Diff() / "levels/jpg" / (n + ".jpg")),
                       *engine::files::ReadBytes(Diff() / "levels/png" / (n + ".png")), id);
        EXPECT_TRUE(r.Passes()) << "level " << n << ": " << Problems(r);
    }
    for (const std::string key : {"0703", "2902"}) {
        const LevelReport r =
            CheckLevel(*engine::files::ReadText(Diff() / "daily/json" / (key + ".json")),
                       *engine::files::ReadBytes(Diff() / "daily/jpg" / (key + ".jpg")),
                       *engine::files::ReadBytes(Diff() / "daily/png" / (key + ".png")));
        EXPECT_TRUE(r.Passes()) << "daily " << key << ": " << Problems(r);
    }
}

TEST_F(GeneratedTree, DailyRecordCarriesItsTargetAndNoLevelNumber) {
    const auto doc =
        nlohmann::json::parse(*engine::files::ReadText(Diff() / "daily/json/0703.json"));
    ASSERT_TRUE(doc.contains("t"));
    EXPECT_EQ(doc["t"].get<std::size_t>(), doc["data"].size());
    // A fresh day has no mistakes, progress or finds to preset, and no level number.
    for (const char* absent : {"id", "m", "p", "f", "day", "status", "played"})
        EXPECT_FALSE(doc.contains(absent)) << absent;
}

TEST_F(GeneratedTree, TheSameSpecGivesTheSameBytesAndAnotherSeedAnotherLevel) {
    const int id = kBuiltInLevels + 1;
    auto spec = catalog_->Level(id);
    ASSERT_TRUE(spec);
    auto again = MakeLevel(*spec);
    ASSERT_TRUE(again);
    const std::string n = std::to_string(id);
    EXPECT_EQ(again->json, *engine::files::ReadText(Diff() / "levels/json" / (n + ".json")));
    EXPECT_EQ(again->jpg, *engine::files::ReadBytes(Diff() / "levels/jpg" / (n + ".jpg")));
    EXPECT_EQ(again->png, *engine::files::ReadBytes(Diff() / "levels/png" / (n + ".png")));
    EXPECT_EQ(again->thumbnail, *engine::files::ReadBytes(Diff() / "levels/thumb" / (n + ".jpg")));

    spec->seed += 1;
    auto other = MakeLevel(*spec);
    if (other) {
        EXPECT_EQ(other->jpg, again->jpg);  // the same photograph
        EXPECT_NE(other->json, again->json);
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
