// Rendered levels from a tiny scene: a few things on a table, 108 x 77 pixels, few
// samples, so that Blender renders the scene and every edit in a few seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "tools/levelmaker/LevelCheck.h"
#include "tools/levelmaker/Random.h"
#include "tools/photoscene/RenderedLevel.h"

namespace {

namespace fs = std::filesystem;
using photoscene::Candidate;
using photoscene::RenderedRecipe;

RenderedRecipe Tiny() {
    RenderedRecipe r;
    r.theme = "craft";
    r.seed = 4;  // its first scene gives the level: one render for the cache's test
    r.tiny = true;
    r.width = 108;
    r.height = 77;
    r.samples = 64;
    r.count = 5;
    r.maxRadius = 125;
    r.threads = 2;
    return r;
}

// The scene the maker renders first for the tiny recipe.
const std::uint64_t kScene = levelmaker::MixSeed(Tiny().seed, 0);

const std::vector<std::string> kKinds = {"remove", "add",    "recolour", "swap",    "move",
                                         "turn",   "resize", "count",    "pattern", "open"};

class RenderedScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!photoscene::RendererAvailable()) return;
        work_ = fs::temp_directory_path() / ("rendered-scene-test-" + std::to_string(::getpid()));
        std::string error;
        renders_ = photoscene::RenderScene(Tiny(), kScene, 24, {}, work_, &error);
        error_ = error;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(work_, ec);
    }
    void SetUp() override {
        if (!photoscene::RendererAvailable())
            GTEST_SKIP() << "blender is not installed (scripts/install-deps installs it)";
        ASSERT_TRUE(renders_) << error_;
    }
    static inline std::optional<photoscene::Renders> renders_;
    static inline std::string error_;
    static inline fs::path work_;
};

bool Inside(const Candidate& c, int x, int y) {
    return x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
}

TEST_F(RenderedScene, TriesEveryKindOfEdit) {
    std::set<std::string> kinds;
    for (const Candidate& c : renders_->candidates) kinds.insert(c.kind);
    for (const auto& k : kKinds) EXPECT_TRUE(kinds.contains(k)) << k;
}

TEST_F(RenderedScene, EditsOnlyOfThingsThatMostlyShow) {
    for (const Candidate& c : renders_->candidates) EXPECT_GE(c.visible, 0.7) << c.what;
}

TEST_F(RenderedScene, AMergedChangeLeavesEveryPixelOutsideItsRegionAsItWas) {
    int merged = 0;
    for (const Candidate& c : renders_->candidates) {
        const auto picture = photoscene::Merge(renders_->base, c);
        if (!picture) continue;
        ++merged;
        int changed = 0, outside = 0;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                const float* a = renders_->base.At(x, y);
                const float* b = picture->At(x, y);
                const bool same = a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
                changed += !same;
                outside += !same && !Inside(c, x, y);
            }
        EXPECT_GT(changed, 0) << c.what;
        EXPECT_EQ(outside, 0) << c.what;
    }
    EXPECT_GE(merged, static_cast<int>(kKinds.size()) / 2);
}

// The cleaning of a change reads the pixels round it only: far from its region, the
// cleaned picture with the change is the cleaned base, byte for byte, and near it no
// faint ripple of the cleaning is taken, only the change and a rim of 2 pixels.
TEST_F(RenderedScene, ACleanedChangeKeepsTheCleanedBaseAwayFromTheChange) {
    const auto cleanBase = photoscene::Denoise(renders_->base, 5);
    const int reach = 16;  // the cleaning's 13 and the few pixels a change is grown by
    int cleaned = 0;
    for (const Candidate& c : renders_->candidates) {
        const auto merged = photoscene::Merge(renders_->base, c);
        if (!merged) continue;
        const auto picture = photoscene::CleanChange(cleanBase, *merged, 5);
        const int w = picture.width, h = picture.height;
        auto step = [&](int x, int y) {
            const float* a = cleanBase.At(x, y);
            const float* b = picture.At(x, y);
            return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
        };
        int changed = 0, far = 0, ripples = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (step(x, y) == 0) continue;
                ++changed;
                far += !(x >= c.x0 - reach && x < c.x1 + reach && y >= c.y0 - reach &&
                         y < c.y1 + reach);
                bool rim = false;
                for (int dy = -2; dy <= 2 && !rim; ++dy)
                    for (int dx = -2; dx <= 2 && !rim; ++dx) {
                        const int qx = std::clamp(x + dx, 0, w - 1),
                                  qy = std::clamp(y + dy, 0, h - 1);
                        rim = step(qx, qy) >= 3;
                    }
                ripples += !rim;
            }
        cleaned += changed > 0;
        EXPECT_EQ(far, 0) << c.what;
        EXPECT_EQ(ripples, 0) << c.what;
    }
    EXPECT_GE(cleaned, static_cast<int>(kKinds.size()) / 2);
}

// Blender's path tracer is not bit for bit repeatable from run to run here (a few
// pixels differ by a level or a few), which is why made levels are kept: the cache
// gives the same bytes. Two renders of one recipe still agree but for that.
TEST_F(RenderedScene, TheSameRecipeRendersThePictureAgainButForNoise) {
    std::string error;
    const fs::path again = work_.string() + "-again";
    auto second = photoscene::RenderScene(Tiny(), kScene, 1, {"remove"}, again, &error);
    ASSERT_TRUE(second) << error;
    const auto& a = second->base.channels;
    const auto& b = renders_->base.channels;
    ASSERT_EQ(a.size(), b.size());
    std::size_t off = 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        off += a[i] != b[i];
        sum += std::abs(a[i] - b[i]);
    }
    EXPECT_LT(off, a.size() / 20);
    EXPECT_LT(sum / a.size(), 0.25);
    std::error_code ec;
    fs::remove_all(again, ec);
}

TEST_F(RenderedScene, MakesALevelThatPassesTheLevelCheckAndTheFairnessRules) {
    std::string why;
    auto level = photoscene::LevelFromRenders(Tiny(), *renders_, &why);
    ASSERT_TRUE(level) << why;
    const auto report =
        levelmaker::CheckLevel(level->files.json, level->files.jpg, level->files.png);
    EXPECT_TRUE(report.Passes()) << (report.problems.empty() ? "" : report.problems.front());
    ASSERT_EQ(level->changes.size(), 5u);
    std::map<std::string, int> kinds;
    for (const auto& c : level->changes) {
        EXPECT_TRUE(c.grade.Passes()) << c.what;
        EXPECT_GE(c.colourBlind.contrast, c.colourBlind.Bar()) << c.what;
        EXPECT_GE(c.colourBlind.strongArea, levelmaker::Grading::kMinStrongArea) << c.what;
        EXPECT_GE(c.visible, 0.7) << c.what;
        EXPECT_LE(c.circle.r, 125) << c.what;
        EXPECT_LE(++kinds[c.kind], 2) << c.kind;
    }
    for (std::size_t i = 0; i < level->changes.size(); ++i)
        for (std::size_t j = i + 1; j < level->changes.size(); ++j) {
            const auto& a = level->changes[i].circle;
            const auto& b = level->changes[j].circle;
            EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), levelmaker::MinCentreDistance(a.r, b.r));
        }
}

TEST_F(RenderedScene, AMadeLevelIsReadBackFromTheCacheByteForByte) {
    const fs::path cache = work_.string() + "-cache";
    RenderedRecipe r = Tiny();
    r.cache = cache;
    std::string error;
    auto first = photoscene::MakeRenderedLevel(r, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(first->cached);
    auto second = photoscene::MakeRenderedLevel(r, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_TRUE(second->cached);
    EXPECT_EQ(second->files.jpg, first->files.jpg);
    EXPECT_EQ(second->files.png, first->files.png);
    EXPECT_EQ(second->files.json, first->files.json);
    EXPECT_EQ(second->changes.size(), first->changes.size());
    std::error_code ec;
    fs::remove_all(cache, ec);
}

// Grain on a flat wall goes; the edge of a thing in front of it stays where it was.
TEST(Cleaning, TakesTheGrainOffAndKeepsTheEdges) {
    levelmaker::Picture p(64, 48);
    levelmaker::Random rng(7);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int k = 0; k < 3; ++k)
                p.At(x, y)[k] = static_cast<float>((x < 32 ? 200 : 60) + rng.Int(-12, 12));
    const auto cleaned = photoscene::Denoise(p, 8);
    auto grain = [](const levelmaker::Picture& q) {  // mean step between neighbours, left half
        double sum = 0;
        for (int y = 0; y < q.height; ++y)
            for (int x = 1; x < 28; ++x) sum += std::abs(q.At(x, y)[1] - q.At(x - 1, y)[1]);
        return sum / (q.height * 27);
    };
    EXPECT_LT(grain(cleaned), grain(p) / 3);
    for (int y = 0; y < p.height; ++y) {
        EXPECT_GT(cleaned.At(31, y)[1], 180) << y;
        EXPECT_LT(cleaned.At(32, y)[1], 80) << y;
    }
}

TEST(ColourBlindness, RedAndGreenLookAlikeAndBlueStaysApart) {
    levelmaker::Picture p(3, 1);
    const float colours[3][3] = {{200, 40, 40}, {90, 120, 40}, {40, 40, 200}};
    for (int i = 0; i < 3; ++i) std::copy_n(colours[i], 3, p.At(i, 0));
    const auto seen = photoscene::ColourBlind(p);
    auto apart = [&](int i, int j) {
        float d = 0;
        for (int k = 0; k < 3; ++k) d += std::abs(seen.At(i, 0)[k] - seen.At(j, 0)[k]);
        return d;
    };
    EXPECT_LT(apart(0, 1), 60);
    EXPECT_GT(apart(0, 2), 150);
}

}  // namespace
