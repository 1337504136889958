// Photo levels made of a generated photograph: every change passes the phone-scale grade
// and the level check, the asked count is met, and the things found in a picture depend
// on the picture alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <opencv2/imgproc.hpp>

#include "engine/media/Texture.h"
#include "tools/levelmaker/LevelCheck.h"
#include "tools/levelmaker/LevelMaker.h"
#include "tools/levelmaker/PhotoObjects.h"
#include "tools/levelmaker/PhotoScene.h"
#include "tools/levelmaker/Random.h"

using namespace levelmaker;

namespace {

std::string Problems(const LevelReport& r) {
    std::string all;
    for (const auto& p : r.problems) all += p + "; ";
    return all;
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
            const int r = rng.Int(cellY / 7, cellY / 5);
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

}  // namespace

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
TEST(PhotoLevels, EveryChangePassesTheGradeAndTheCheckAndTheCountIsMet) {
    const Picture photo = TableOfThings(kPhotoWidth, kPhotoHeight, 3, 5);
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
