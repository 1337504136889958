// A sample of the generated content: the tree's layout and formats, every sampled level
// passing the level check with the asked number of differences, every change of a photo
// level passing the phone-scale grade, and the maker giving the same level for the same
// input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>
#include <set>

#include "engine/media/Texture.h"
#include "tests/support/TempDir.h"
#include "tools/levelmaker/Catalog.h"
#include "tools/levelmaker/ContentPlan.h"
#include "tools/levelmaker/ContentTree.h"
#include "tools/levelmaker/LevelCheck.h"
#include "tools/levelmaker/PhotoObjects.h"
#include "tools/levelmaker/PhotoScene.h"
#include "tools/levelmaker/Random.h"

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

// The lower picture of the board: the photograph with the overlay drawn on top.
Picture WithOverlay(const Picture& photo, const engine::Bytes& png) {
    Picture out = photo;
    const auto overlay = engine::Texture::Decode(png);
    if (!overlay) return out;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* q =
                overlay->pixels() + (static_cast<std::size_t>(y) * out.width + x) * 4;
            if (q[3] == 255)
                for (int c = 0; c < 3; ++c) out.At(x, y)[c] = q[c];
        }
    return out;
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
// far on, the last one, and two days (29 February among them).
TEST(GeneratedContent, SampleTreeHasTheServersLayoutFormatsAndFairLevels) {
    const ContentPlan plan = LoadThePlan();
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

// A photograph made for the test: a calm, lightly grained table seen from above with
// separate things on it in rows, each shaded from the upper left, softened as a lens
// softens. The same for every run.
Picture TableOfThings(int width, int height, int rows, int columns) {
    cv::Mat m(height, width, CV_8UC3, cv::Scalar(214, 200, 178));
    Random rng(7);
    cv::Mat grain(m.size(), CV_8UC3);
    cv::randn(grain, cv::Scalar::all(0), cv::Scalar::all(3));
    m += grain;
    const cv::Scalar colours[] = {{200, 40, 40},  {40, 90, 190},  {240, 190, 30}, {40, 140, 70},
                                  {120, 60, 150}, {230, 120, 40}, {30, 30, 40},   {250, 250, 245}};
    const int cellX = width / columns, cellY = height / rows;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const cv::Point centre(cellX * col + cellX / 2 + rng.Int(-cellX / 10, cellX / 10),
                                   cellY * row + cellY / 2 + rng.Int(-cellY / 10, cellY / 10));
            const int r = rng.Int(cellY / 6, cellY / 4);
            const cv::Scalar face = colours[rng.Int(0, 7)];
            const int shape = rng.Int(0, 2);
            for (int k = r; k > 0; k -= 2) {  // shaded: darker towards the lower right
                const double shade = 0.65 + 0.35 * k / r;
                const cv::Point at = centre + cv::Point((r - k) / 3, (r - k) / 3);
                if (shape == 0)
                    cv::circle(m, at, k, face * shade, cv::FILLED, cv::LINE_AA);
                else if (shape == 1)
                    cv::rectangle(m, cv::Rect(at.x - k, at.y - k * 2 / 3, 2 * k, k * 4 / 3),
                                  face * shade, cv::FILLED, cv::LINE_AA);
                else
                    cv::ellipse(m, at, {k, k / 2}, 30, 0, 360, face * shade, cv::FILLED,
                                cv::LINE_AA);
            }
        }
    cv::GaussianBlur(m, m, cv::Size(), 1.0);
    return ToPicture(m);
}

// The things found in a picture depend on the picture alone: not on what was found or
// made before (OpenCV's and the C library's random numbers are shared state).
TEST(PhotoObjects, TheSamePictureGivesTheSameObjects) {
    const PhotoScene scene(TableOfThings(540, 383, 3, 4));
    const auto once = FindObjects(scene, 60);
    std::srand(12345);
    cv::theRNG().state = 999;
    const auto again = FindObjects(scene, 60);
    ASSERT_FALSE(once.empty());
    ASSERT_EQ(again.size(), once.size());
    for (std::size_t k = 0; k < once.size(); ++k) {
        EXPECT_EQ(again[k].box, once[k].box) << k;
        EXPECT_EQ(cv::countNonZero(again[k].mask != once[k].mask), 0) << k;
    }
}

// A photo level made as the tree makes it: the asked number of changes, every one of
// them passing the level check and the phone-scale grade as measured again from the
// level's own files, no kind more than two in five.
TEST(GeneratedContent, APhotoLevelsChangesAllPassTheGradeAndTheCheck) {
    const Picture photo = TableOfThings(kPhotoWidth, kPhotoHeight, 4, 5);
    LevelRecipe recipe;
    recipe.differences = 5;
    recipe.id = 21;
    std::string error;
    auto level = MakeLevel(photo, recipe, &error);
    ASSERT_TRUE(level) << error;
    ASSERT_EQ(static_cast<int>(level->differences.size()), recipe.differences);
    const LevelReport r = CheckLevel(level->json, level->jpg, level->png, recipe.id);
    EXPECT_TRUE(r.Passes()) << Problems(r);
    ASSERT_EQ(r.differences.size(), level->differences.size());

    const Picture before = DecodePicture(level->jpg);
    const Picture after = WithOverlay(before, level->png);
    std::map<ChangeKind, int> kinds;
    for (std::size_t k = 0; k < level->differences.size(); ++k) {
        const ChangeKind kind = level->differences[k].kind;
        const ChangeGrade g = GradeChange(before, after, PixelCircle(r.differences[k].entry), kind);
        EXPECT_TRUE(g.Passes()) << k << " " << KindName(kind) << ": contrast " << g.contrast
                                << " over " << g.Bar() << ", " << g.strongArea << " px, seam "
                                << g.seam << ", twins " << g.lookAlikes << ", detail " << g.detail;
        ++kinds[kind];
    }
    for (const auto& [kind, n] : kinds)
        EXPECT_LE(n, std::max(2, 2 * recipe.differences / 5)) << KindName(kind);
    EXPECT_GE(kinds.size(), 3u) << "a level mixes the kinds";
}

TEST(BuiltInNames, FollowTheResourceAndDayKeyRules) {
    EXPECT_EQ(BuiltInName(5), "05");
    EXPECT_EQ(BuiltInName(12), "12");
    EXPECT_EQ(BuiltInName(112), "112");
    EXPECT_EQ(DayKey(7, 3), "0703");
    EXPECT_EQ(DayKey(31, 12), "3112");
    EXPECT_EQ(EveryDay().size(), 366u);
}
