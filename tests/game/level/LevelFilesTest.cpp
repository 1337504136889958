// A level's files: the names built-in levels go by and the difference file's reading, which
// the board, the download queue and the daily level share.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "game/level/DifferenceFile.h"
#include "game/level/LevelFiles.h"

namespace {

using game::BuiltInName;
using game::DifferenceFile;

// Two digits are a minimum width, not a fixed one: 5 gains a leading zero, while 100 keeps all
// three digits.
TEST(LevelFiles, BuiltInNamesHaveTwoDigitsBelowTen) {
    EXPECT_EQ(BuiltInName(5), "05");
    EXPECT_EQ(BuiltInName(12), "12");
    EXPECT_EQ(BuiltInName(100), "100");
}

// Players' data folders and the content server hold these names: they never change.
TEST(LevelFiles, EachFileHasItsPlaceOnTheServerOnDiskAndInTheResources) {
    // One row per file kind, all for level 21. The same picture is "jpg/21.jpg" in a request,
    // "jpgs/21.jpg" on disk and "Levels/jpg/21", without an extension, as a resource.
    const struct {
        const game::LevelFile& file;
        const char *request, *disk, *resource;
    } cases[] = {
        {game::kDifferenceDataFile, "json/21.json", "jsons/21.json", "Levels/json/21"},
        {game::kPictureFile, "jpg/21.jpg", "jpgs/21.jpg", "Levels/jpg/21"},
        {game::kThumbnailFile, "thumb/21.jpg", "thumbs/21.jpg", "Thumbs_256/21"},
        {game::kOverlayFile, "png/21.png", "pngs/21.png", "Levels/png/21"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.file.RequestPath(21), c.request);
        EXPECT_EQ(c.file.DiskPath(21), c.disk);
        EXPECT_EQ(c.file.ResourceName(21), c.resource);
        // A file's index must point at its own entry in kLevelFiles; reordering the table without
        // the indices fails here.
        EXPECT_EQ(game::kLevelFiles[c.file.index].folder, c.file.folder);
    }
    // Level 21 can't show the leading zero, so a level below ten checks that resource names carry
    // it.
    EXPECT_EQ(game::kOverlayFile.ResourceName(5), "Levels/png/05");
}

// Read must give back nothing for each text. The cases near a limit sit just past values that the
// next test accepts: x 765.5 against 765, y 542 against 541.875, radius 1081 against 1080.
TEST(DifferenceFiles, DifferenceFilesThatCannotBePlayedAreRefused) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "not json"},
        {"not an object", "[]"},
        {"no data", R"({"id": 3})"},
        {"data not a list", R"({"data": {}})"},
        {"no differences", R"({"id": 3, "data": []})"},
        {"an entry not an object", R"({"data": [5]})"},
        {"no radius", R"({"data": [{"x": 1, "y": 2}]})"},
        {"a coordinate as text", R"({"data": [{"x": "1", "y": 2, "r": 3}]})"},
        {"left of the picture", R"({"data": [{"x": -0.5, "y": 2, "r": 3}]})"},
        {"right of the picture", R"({"data": [{"x": 765.5, "y": 2, "r": 3}]})"},
        {"above the picture", R"({"data": [{"x": 1, "y": -1, "r": 3}]})"},
        {"below the picture", R"({"data": [{"x": 1, "y": 542, "r": 3}]})"},
        {"far beyond any picture", R"({"data": [{"x": 1e300, "y": 2, "r": 3}]})"},
        {"a radius of 0", R"({"data": [{"x": 1, "y": 2, "r": 0}]})"},
        {"a negative radius", R"({"data": [{"x": 1, "y": 2, "r": -4}]})"},
        {"a radius too large for a float", R"({"data": [{"x": 1, "y": 2, "r": 1e39}]})"},
        {"a radius wider than the picture", R"({"data": [{"x": 1, "y": 2, "r": 1081}]})"},
        {"one bad entry among good ones",
         R"({"data": [{"x": 1, "y": 2, "r": 3}, {"x": 1, "y": 2, "r": 0}]})"},
    };
    for (const Case& c : cases) EXPECT_FALSE(DifferenceFile::Read(c.text)) << c.name;

    std::string many = R"({"data": [)";
    // The <= makes one entry more than kMostDifferences. Each entry is playable by itself, so only
    // their number can cause the refusal.
    for (int i = 0; i <= DifferenceFile::kMostDifferences; ++i)
        many += std::string(i ? "," : "") + R"({"x": 1, "y": 2, "r": 3})";
    EXPECT_FALSE(DifferenceFile::Read(many + "]}")) << "more differences than shown";
}

// The limits themselves count as inside: a corner at 0, 0 and one at 765, 541.875 are both
// accepted. With no id in the text, id reads as 0.
TEST(DifferenceFiles, PlayableFilesAreReadWithTheirCornersAndUnknownKeysIgnored) {
    auto file = DifferenceFile::Read(
        R"({"data": [{"x": 0, "y": 0, "r": 0.5, "z": 0}, {"x": 765, "y": 541.875, "r": 1080}]})");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->id, 0);
    ASSERT_EQ(file->data.size(), 2u);
    EXPECT_EQ(file->data[1].x, 765);
    // 541.875 is 541 and 7/8, which a float holds exactly, so plain equality works.
    EXPECT_EQ(file->data[1].y, 541.875f);
    // A bad id doesn't refuse the file: its differences are still playable, so Read succeeds and
    // only the id falls back to 0.
    for (const char* id : {R"("7")", "7.5", "4294967296", "-2147483649"})
        EXPECT_EQ(DifferenceFile::Read(R"({"id": )" + std::string(id) +
                                       R"(, "data": [{"x": 1, "y": 2, "r": 3}]})")
                      ->id,
                  0)
            << "an id that is no 32-bit integer counts as none: " << id;
}

TEST(DifferenceFiles, EveryBuiltInDifferenceFileCanBePlayed) {
    int read = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SECONDLOOK_ASSETS_DIR) + "/Levels/json")) {
        const auto text = engine::files::ReadText(entry.path());
        ASSERT_TRUE(text) << entry.path();
        EXPECT_TRUE(DifferenceFile::Read(*text)) << entry.path();
        ++read;
    }
    // An empty folder would skip the loop and pass without checking anything.
    EXPECT_GT(read, 0) << "no built-in levels found";
}

TEST(DifferenceFiles, ADifferenceFilePaddedWithJunkIsRefused) {
    // The closing brace is left off so that the same text can end at once or take a pad first.
    const std::string real = R"({"id": 3, "data": [{"x": 100, "y": 100, "r": 40}])";
    ASSERT_TRUE(DifferenceFile::Read(real + "}"));
    // The pad alone is kMostBytes long, so the whole text exceeds it. Unknown keys are otherwise
    // ignored, which leaves size as the reason for refusal.
    const std::string padded =
        real + R"(, "pad": ")" + std::string(DifferenceFile::kMostBytes, ' ') + R"("})";
    EXPECT_FALSE(DifferenceFile::Read(padded));
}

}  // namespace
