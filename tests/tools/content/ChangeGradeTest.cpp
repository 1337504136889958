// The phone-scale grade: what a player finds passes, what the picture's own grain hides
// or what is too small at phone size does not.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "tools/levelmaker/ChangeGrade.h"
#include "tools/levelmaker/Differences.h"
#include "tools/levelmaker/PhotoScene.h"
#include "tools/levelmaker/Random.h"

using namespace levelmaker;

namespace {

constexpr int kSize = 400;
const Circle kCircle{200, 200, 60};

// A plain wall, or a grain of random grey blobs a few pixels wide (like gravel at a
// distance), the same for every run.
cv::Mat Ground(bool grainy, std::uint64_t seed) {
    cv::Mat m(kSize, kSize, CV_8UC3, cv::Scalar(150, 140, 120));
    if (!grainy) return m;
    Random rng(seed);
    for (int k = 0; k < 9000; ++k)
        cv::circle(m, {rng.Int(0, kSize - 1), rng.Int(0, kSize - 1)}, rng.Int(2, 4),
                   cv::Scalar::all(rng.Int(60, 220)), cv::FILLED);
    return m;
}

struct Case {
    const char* name;
    bool grainy;
    int discRadius;   // of the thing that disappears, pixels
    bool otherGrain;  // its place is filled with the ground of another seed, not plain ground
    bool passes;
};

}  // namespace

TEST(ChangeGrade, FindableChangesPassAndHiddenOrTinyOnesDoNot) {
    const Case cases[] = {
        {"a red disc gone from a plain wall", false, 30, false, true},
        {"a dot gone from a plain wall, too small at phone size", false, 4, false, false},
        {"one patch of grain traded for another", true, 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cv::Mat before = Ground(c.grainy, 1);
        if (!c.otherGrain)
            cv::circle(before, {200, 200}, c.discRadius, cv::Scalar(200, 30, 30), cv::FILLED);
        cv::Mat after = before.clone();
        cv::Mat mask(kSize, kSize, CV_8U, cv::Scalar(0));
        cv::circle(mask, {200, 200}, c.discRadius + 2, cv::Scalar(255), cv::FILLED);
        if (c.otherGrain)
            Ground(true, 2).copyTo(after, mask);
        else
            Ground(false, 1).copyTo(after, mask);
        const ChangeGrade g =
            GradeChange(ToPicture(before), ToPicture(after), kCircle, ChangeKind::Removal);
        EXPECT_EQ(g.Passes(), c.passes)
            << "contrast " << g.contrast << " over " << g.Bar() << ", " << g.strongArea << " px";
    }
}
