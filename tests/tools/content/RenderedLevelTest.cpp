// Rendered levels from a tiny scene: a few things on a table, 108 x 77 pixels, few
// samples, so that Blender renders the scene and every edit in a few seconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tools/photoscene/RenderedLevel.h"

namespace {

namespace fs = std::filesystem;
using photoscene::Candidate;
using photoscene::RenderedRecipe;

RenderedRecipe Tiny() {
    RenderedRecipe r;
    r.theme = "craft";
    r.tiny = true;
    r.width = 108;
    r.height = 77;
    r.samples = 16;
    r.threads = 2;
    return r;
}

const std::vector<std::string> kKinds = {"remove", "add",    "recolour", "swap",    "move",
                                         "turn",   "resize", "count",    "pattern", "open"};

class RenderedScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!photoscene::RendererAvailable()) return;
        work_ = fs::temp_directory_path() / ("rendered-scene-test-" + std::to_string(::getpid()));
        std::string error;
        renders_ = photoscene::RenderScene(Tiny(), 1, 24, {}, work_, &error);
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

// Blender's path tracer is not bit for bit repeatable from run to run (a few pixels
// differ by one level), which is why made levels are kept: the cache gives the same
// bytes. Two renders of one recipe still agree to within that.
TEST_F(RenderedScene, TheSameRecipeRendersThePictureAgainToWithinOneLevel) {
    std::string error;
    const fs::path again = work_.string() + "-again";
    auto second = photoscene::RenderScene(Tiny(), 1, 1, {"remove"}, again, &error);
    ASSERT_TRUE(second) << error;
    const auto& a = second->base.channels;
    const auto& b = renders_->base.channels;
    ASSERT_EQ(a.size(), b.size());
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_LE(std::abs(a[i] - b[i]), 1.f) << i;
        off += a[i] != b[i];
    }
    EXPECT_LT(off, a.size() / 50);
    std::error_code ec;
    fs::remove_all(again, ec);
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
