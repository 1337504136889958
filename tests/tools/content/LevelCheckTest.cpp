// The built-in levels pass the level check, and the check catches what it must.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/media/Texture.h"
#include "tools/levelmaker/Catalog.h"
#include "tools/levelmaker/LevelCheck.h"

namespace fs = std::filesystem;
using namespace levelmaker;

namespace {

const fs::path kAssets = SECONDLOOK_ASSETS_DIR;

struct BuiltIn {
    std::string json;
    engine::Bytes jpg, png, thumb;
};

BuiltIn LoadBuiltIn(int id) {
    const std::string name = BuiltInName(id);
    BuiltIn b;
    b.json = engine::files::ReadText(kAssets / "Levels/json" / (name + ".json")).value_or("");
    b.jpg = engine::files::ReadBytes(kAssets / "Levels/jpg" / (name + ".jpg"))
                .value_or(engine::Bytes{});
    b.png = engine::files::ReadBytes(kAssets / "Levels/png" / (name + ".png"))
                .value_or(engine::Bytes{});
    b.thumb = engine::files::ReadBytes(kAssets / "Thumbs_256" / (name + ".jpg"))
                  .value_or(engine::Bytes{});
    return b;
}

std::string Problems(const LevelReport& r) {
    std::string all;
    for (const auto& p : r.problems) all += p + "; ";
    return all;
}

}  // namespace

TEST(BuiltInLevels, EveryOnePassesTheCheckUnderItsResourceNames) {
    for (int id = 1; id <= kBuiltInLevels; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const BuiltIn b = LoadBuiltIn(id);
        ASSERT_FALSE(b.json.empty());
        const LevelReport r = CheckLevel(b.json, b.jpg, b.png, id);
        EXPECT_TRUE(r.Passes()) << Problems(r);
        auto thumb = engine::Texture::Decode(b.thumb);
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->width(), kThumbnailSize);
        EXPECT_EQ(thumb->height(), kThumbnailSize);
    }
}

TEST(BuiltInLevels, NoLevelBeyondTheBuiltInOnesShipsInTheAssets) {
    // Level 21 comes from the content server: a built-in difference file would shadow it.
    EXPECT_FALSE(fs::exists(kAssets / "Levels/json/21.json"));
    EXPECT_TRUE(fs::exists(kAssets / "Levels/json/05.json"));
    EXPECT_FALSE(fs::exists(kAssets / "Levels/json/5.json"));
}

TEST(BuiltInLevels, LevelOneSuitsTheTutorial) {
    const BuiltIn b = LoadBuiltIn(1);
    const LevelReport r = CheckLevel(b.json, b.jpg, b.png, 1);
    ASSERT_GE(r.differences.size(), 2u);
    const Circle zoomed = PixelCircle(r.differences[0].entry);  // zoomed in on, second
    const Circle first = PixelCircle(r.differences[1].entry);   // tapped first, at zoom 1
    EXPECT_GT(std::hypot(zoomed.x - first.x, zoomed.y - first.y), kPhotoWidth / 3.0);
    // Both are of the larger kind: easy to see at zoom 1.
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(r.differences[static_cast<std::size_t>(k)].entry.r, 44);
        EXPECT_GE(r.differences[static_cast<std::size_t>(k)].visibility.strongArea,
                  Visibility::kMinStrongArea);
    }
}

TEST(Coordinates, FileUnitsMapOntoThePhotographsPixels) {
    struct Case {
        Circle pixels;
        DifferenceEntry file;
    };
    const Case cases[] = {
        {{540, 382.5, 40}, {382.5, 270.94, 40}},  // the centre of the picture
        {{0, 0, 30}, {0, 0, 30}},
        {{1080, 765, 54}, {765, 541.88, 54}},         // the far corner; y runs to about 541.9
        {{100.4, 200.6, 33.2}, {71.12, 142.09, 34}},  // the radius rounds up
    };
    for (const Case& c : cases) {
        const DifferenceEntry e = FileEntry(c.pixels);
        EXPECT_NEAR(e.x, c.file.x, 0.006);
        EXPECT_NEAR(e.y, c.file.y, 0.006);
        EXPECT_EQ(e.r, c.file.r);
        const Circle back = PixelCircle(e);
        EXPECT_NEAR(back.x, c.pixels.x, 0.01);
        EXPECT_NEAR(back.y, c.pixels.y, 0.01);
    }
}

TEST(Markers, TheGamesRingAndHitAreaCoverTheCircleOnEveryScreen) {
    // Pictures from a narrow phone's width up to the widest a picture gets, at every zoom.
    for (double width : {300.0, 428.0, 461.0, 562.0, 650.0, kWidestPicture})
        for (double zoom : {0.8, 1.0, 1.7, 3.0})
            for (double r : {24.0, 34.0, 60.0, 110.0}) {
                EXPECT_GE(RingRadiusPixels(r, width, zoom), r) << width << " " << zoom << " " << r;
                EXPECT_GE(HitRadiusPixels(r, width, zoom), r) << width << " " << zoom << " " << r;
            }
    // The formulas themselves: r = 54 is 5 percent; at a picture 1080 units wide one unit
    // is one photograph pixel, so the ring is 37.5 and the hit area 45 pixels.
    EXPECT_DOUBLE_EQ(RingRadiusPixels(54, 1080, 1), 37.5);
    EXPECT_DOUBLE_EQ(HitRadiusPixels(54, 1080, 1), 45);
    EXPECT_DOUBLE_EQ(HitRadiusPixels(10, 1080, 1), 22);  // never below 22 units
}

// A level whose files have been spoilt in one way, and what the check must say.
class CheckCatches : public ::testing::Test {
protected:
    void SetUp() override { level = LoadBuiltIn(2); }
    engine::Bytes WithOverlayPixel(int x, int y, std::uint8_t value, std::uint8_t alpha) {
        auto overlay = engine::Texture::Decode(level.png);
        std::uint8_t* p =
            overlay->pixels() + (static_cast<std::size_t>(y) * overlay->width() + x) * 4;
        p[0] = p[1] = p[2] = value;
        p[3] = alpha;
        return overlay->EncodePng();
    }
    std::string WithData(const std::function<void(nlohmann::json&)>& change) {
        auto doc = nlohmann::json::parse(level.json);
        change(doc);
        return doc.dump();
    }
    static bool Mentions(const LevelReport& r, const std::string& words) {
        for (const auto& p : r.problems)
            if (p.find(words) != std::string::npos) return true;
        return false;
    }
    BuiltIn level;
};

TEST_F(CheckCatches, AChangedPixelOutsideEveryCircle) {
    // A corner pixel: no circle reaches a corner of the picture.
    const LevelReport r = CheckLevel(level.json, level.jpg, WithOverlayPixel(0, 0, 255, 255), 2);
    EXPECT_TRUE(Mentions(r, "outside every circle")) << Problems(r);
}

TEST_F(CheckCatches, HalfTransparentOverlayPixels) {
    const LevelReport r = CheckLevel(level.json, level.jpg, WithOverlayPixel(0, 0, 255, 128), 2);
    EXPECT_TRUE(Mentions(r, "half transparent")) << Problems(r);
}

TEST_F(CheckCatches, OverlappingCirclesAndCirclesTooClose) {
    const auto overlap = WithData([](nlohmann::json& d) { d["data"][1] = d["data"][0]; });
    EXPECT_TRUE(Mentions(CheckLevel(overlap, level.jpg, level.png, 2), "overlap"));
    const auto close = WithData([](nlohmann::json& d) {
        auto moved = d["data"][0];
        const double r = moved["r"].get<double>();
        // Apart by three radii: no overlap, but the hit areas would meet.
        moved["x"] = moved["x"].get<double>() + 3 * r * 765.0 / 1080.0;
        d["data"][1] = moved;
    });
    EXPECT_TRUE(Mentions(CheckLevel(close, level.jpg, level.png, 2), "too close"));
}

TEST_F(CheckCatches, ACircleThatHoldsNoChange) {
    const auto extra = WithData([](nlohmann::json& d) {
        d["data"].push_back({{"x", 1.0 + 40 * 765.0 / 1080}, {"y", 40 * 765.0 / 1080}, {"r", 35}});
    });
    const LevelReport r = CheckLevel(extra, level.jpg, level.png, 2);
    EXPECT_FALSE(r.Passes());
}

TEST_F(CheckCatches, MalformedFilesAndWrongIds) {
    struct Case {
        std::string json;
        std::string words;
    };
    const Case cases[] = {
        {"[1, 2]", "not an object"},
        {R"({"id": 2})", "not an object"},
        {R"({"id": 2, "data": [{"x": 1, "y": 2}]})", "lacks"},
        {WithData(
             [](nlohmann::json& d) { d["data"].erase(d["data"].begin() + 1, d["data"].end()); }),
         "not 5 to 10"},
        {WithData([](nlohmann::json& d) { d["id"] = 7; }), "\"id\" is not 2"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Mentions(CheckLevel(c.json, level.jpg, level.png, 2), c.words)) << c.json;
    EXPECT_TRUE(Mentions(CheckLevel(level.json, level.thumb, level.png, 2), "1080 x 765"));
}
