#include "tools/levelmaker/ChangeGrade.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "tools/levelmaker/Differences.h"
#include "tools/levelmaker/PhotoScene.h"

namespace levelmaker {

namespace {

cv::Mat Disc(int radius) {
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1});
}

cv::Mat WindowOf(const Picture& p, const cv::Rect& r) {
    cv::Mat out(r.size(), CV_8UC3);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const float* v = p.At(r.x + x, r.y + y);
            for (int c = 0; c < 3; ++c)
                out.at<cv::Vec3b>(y, x)[c] =
                    static_cast<std::uint8_t>(std::clamp(v[c], 0.f, 255.f));
        }
    return out;
}

cv::Mat PhoneScale(const cv::Mat& m, int interpolation = cv::INTER_AREA) {
    cv::Mat out;
    cv::resize(m, out, cv::Size(), Grading::kPhoneScale, Grading::kPhoneScale, interpolation);
    return out;
}

// Lab at phone scale, softened as the eye softens a phone's pixels at arm's length.
cv::Mat SeenLab(const cv::Mat& rgb8) {
    cv::Mat lab = LabOf(PhoneScale(rgb8));
    cv::GaussianBlur(lab, lab, cv::Size(), 0.8);
    return lab;
}

// How busy the surround is at the scale of its finest texture: the median, over eight
// directions, of the median colour difference of a surround pixel from the one a few
// pixels away. Moss, grass and gravel score high; a wall, a table or the sky low, even
// when another object's edge runs through the surround.
float SurroundTexture(const cv::Mat& lab, const cv::Mat& ring) {
    constexpr int kShift = 3;  // phone pixels: the grain a player sees without zooming
    std::vector<float> directions;
    for (int k = 0; k < 8; ++k) {
        const double angle = k * 3.14159265358979 / 4;
        const int dx = static_cast<int>(std::lround(std::cos(angle) * kShift));
        const int dy = static_cast<int>(std::lround(std::sin(angle) * kShift));
        std::vector<float> values;
        for (int y = 0; y < lab.rows; ++y)
            for (int x = 0; x < lab.cols; ++x) {
                const int sx = x + dx, sy = y + dy;
                if (sx < 0 || sy < 0 || sx >= lab.cols || sy >= lab.rows) continue;
                if (!ring.at<std::uint8_t>(y, x) || !ring.at<std::uint8_t>(sy, sx)) continue;
                values.push_back(static_cast<float>(
                    cv::norm(lab.at<cv::Vec3f>(y, x) - lab.at<cv::Vec3f>(sy, sx))));
            }
        if (values.size() < 20) continue;
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        directions.push_back(values[values.size() / 2]);
    }
    if (directions.empty()) return 0;
    std::nth_element(directions.begin(), directions.begin() + directions.size() / 2,
                     directions.end());
    return directions[directions.size() / 2];
}

// Edge added along the rim of the changed pixels where the picture had none before, in
// units of the surround's own edges.
float Seam(const cv::Mat& before8, const cv::Mat& after8, const cv::Mat& changed) {
    const cv::Mat gb = LightnessGradient(LabOf(before8));
    const cv::Mat ga = LightnessGradient(LabOf(after8));
    cv::Mat inner, nearBand, farBand;
    cv::erode(changed, inner, Disc(1));
    const cv::Mat rim = changed & ~inner;
    cv::dilate(changed, nearBand, Disc(3));
    cv::dilate(changed, farBand, Disc(12));
    const cv::Mat ring = farBand & ~nearBand;
    if (cv::countNonZero(ring) == 0) return 0;
    const float level = static_cast<float>(cv::mean(gb, ring)[0]);
    const float flat = std::max(2.f, 1.5f * level);
    double added = 0;
    int n = 0, rimPixels = 0;
    for (int y = 0; y < rim.rows; ++y)
        for (int x = 0; x < rim.cols; ++x) {
            if (!rim.at<std::uint8_t>(y, x)) continue;
            ++rimPixels;
            const float b = gb.at<float>(y, x);
            if (b >= flat) continue;
            added += std::max(0.f, ga.at<float>(y, x) - b);
            ++n;
        }
    // A rim that runs along the picture's own edges (a recoloured object) is judged
    // where it leaves them only.
    if (n < 12 || n < 0.15 * rimPixels) return 0;
    return static_cast<float>(added / n) / (level + 1.5f);
}

// Fine detail (variance of the lightness Laplacian) of the changed pixels after the
// change, over that of the ground just around them.
float Detail(const cv::Mat& after8, const cv::Mat& changed) {
    cv::Mat gray, lap, inner, nearBand, farBand;
    cv::cvtColor(after8, gray, cv::COLOR_RGB2GRAY);
    cv::Laplacian(gray, lap, CV_32F, 3);
    cv::erode(changed, inner, Disc(2));
    cv::dilate(changed, nearBand, Disc(3));
    cv::dilate(changed, farBand, Disc(14));
    const cv::Mat ring = farBand & ~nearBand;
    if (cv::countNonZero(inner) < 20 || cv::countNonZero(ring) < 20) return 1;
    cv::Scalar m, in, around;
    cv::meanStdDev(lap, m, in, inner);
    cv::meanStdDev(lap, m, around, ring);
    // Below a grain of two grey levels the ground is smooth anyway: nothing to match.
    const double ground = std::max(around[0] * around[0], 4.0);
    return static_cast<float>(std::min(1.0, in[0] * in[0] / ground + 4.0 / ground));
}

// Twins of the changed object within three of its sizes: places where the picture
// holds something of the same pattern and colour.
int LookAlikes(const Picture& before, const cv::Mat& object8, const cv::Rect& objectBox,
               const Circle& c) {
    const int size = std::max(objectBox.width, objectBox.height);
    const cv::Rect all(0, 0, before.width, before.height);
    const cv::Rect search = cv::Rect(objectBox.x - 3 * size, objectBox.y - 3 * size,
                                     objectBox.width + 6 * size, objectBox.height + 6 * size) &
                            all;
    const cv::Mat around = PhoneScale(WindowOf(before, search));
    const cv::Mat object = PhoneScale(object8);
    if (object.cols < 4 || object.rows < 4 || around.cols <= object.cols ||
        around.rows <= object.rows)
        return 0;
    cv::Mat grayAround, grayObject;
    cv::cvtColor(around, grayAround, cv::COLOR_RGB2GRAY);
    cv::cvtColor(object, grayObject, cv::COLOR_RGB2GRAY);
    cv::Scalar mean, dev;
    cv::meanStdDev(grayObject, mean, dev);
    if (dev[0] < 4) return 0;
    cv::Mat score;
    cv::matchTemplate(grayAround, grayObject, score, cv::TM_CCOEFF_NORMED);
    const cv::Scalar objectColour = cv::mean(LabOf(object));
    int twins = 0;
    for (int guard = 0; guard < 12; ++guard) {
        double best = 0;
        cv::Point at;
        cv::minMaxLoc(score, nullptr, &best, nullptr, &at);
        if (best < 0.6) break;
        // Not a twin when it is the change itself.
        const double cx = search.x + (at.x + object.cols / 2.0) / Grading::kPhoneScale;
        const double cy = search.y + (at.y + object.rows / 2.0) / Grading::kPhoneScale;
        const cv::Rect match(at, object.size());
        const cv::Scalar colour = cv::mean(LabOf(around(match)));
        const double colourGap =
            std::hypot(std::hypot(colour[0] - objectColour[0], colour[1] - objectColour[1]),
                       colour[2] - objectColour[2]);
        if (std::hypot(cx - c.x, cy - c.y) > c.r && colourGap < 12) ++twins;
        cv::rectangle(
            score,
            cv::Rect(at.x - object.cols / 2, at.y - object.rows / 2, object.cols, object.rows),
            cv::Scalar(-1), cv::FILLED);
    }
    return twins;
}

}  // namespace

ChangeGrade GradeChange(const Picture& before, const Picture& after, const Circle& c,
                        ChangeKind kind) {
    ChangeGrade g;
    const int margin = std::max(24, static_cast<int>(c.r * 0.8));
    // Even offsets and sizes keep the phone-scale pixels on the photograph's pixel pairs.
    auto even = [](int v) { return v & ~1; };
    cv::Rect window(even(static_cast<int>(c.x - c.r) - margin),
                    even(static_cast<int>(c.y - c.r) - margin),
                    even(static_cast<int>(2 * c.r) + 2 * margin + 2),
                    even(static_cast<int>(2 * c.r) + 2 * margin + 2));
    window &= cv::Rect(0, 0, even(before.width), even(before.height));
    if (window.width < 8 || window.height < 8) return g;
    const cv::Mat before8 = WindowOf(before, window), after8 = WindowOf(after, window);
    cv::Mat changed;
    {
        cv::Mat diff;
        cv::absdiff(before8, after8, diff);
        cv::transform(diff, changed, cv::Matx13f(1, 1, 1));
        changed = changed > 0;
    }
    if (cv::countNonZero(changed) == 0) return g;

    // Contrast and size at phone scale.
    const cv::Mat labBefore = SeenLab(before8), labAfter = SeenLab(after8);
    const cv::Mat delta = DeltaEOf(labBefore, labAfter);
    const cv::Mat changedPhone = PhoneScale(changed, cv::INTER_AREA) > 0;
    const double radius = std::sqrt(cv::countNonZero(changedPhone) / 3.14159);
    cv::Mat nearChange, farChange;
    cv::dilate(changedPhone, nearChange, Disc(2));
    cv::dilate(changedPhone, farChange, Disc(2 + std::clamp(static_cast<int>(radius), 5, 14)));
    g.surroundTexture = SurroundTexture(labBefore, farChange & ~nearChange);

    cv::Mat pieces, stats, centroids;
    const cv::Mat strong = delta >= g.Bar();
    const int count = cv::connectedComponentsWithStats(strong, pieces, stats, centroids, 8);
    int best = 0;
    for (int k = 1; k < count; ++k)
        if (stats.at<int>(k, cv::CC_STAT_AREA) > g.strongArea) {
            g.strongArea = stats.at<int>(k, cv::CC_STAT_AREA);
            best = k;
        }
    if (best == 0) return g;
    g.strongSide =
        std::min(stats.at<int>(best, cv::CC_STAT_WIDTH), stats.at<int>(best, cv::CC_STAT_HEIGHT));
    g.contrast = static_cast<float>(cv::mean(delta, pieces == best)[0]);

    g.seam = Seam(before8, after8, changed);
    if (kind == ChangeKind::Removal || kind == ChangeKind::Move) g.detail = Detail(after8, changed);

    if (kind == ChangeKind::Removal || kind == ChangeKind::Duplicate || kind == ChangeKind::Move) {
        // The object is where the strongest piece is: in the picture before for what went,
        // after for what came; for a move, whichever of the two holds more detail.
        const cv::Rect piece(
            stats.at<int>(best, cv::CC_STAT_LEFT), stats.at<int>(best, cv::CC_STAT_TOP),
            stats.at<int>(best, cv::CC_STAT_WIDTH), stats.at<int>(best, cv::CC_STAT_HEIGHT));
        const double s = 1 / Grading::kPhoneScale;
        const cv::Rect box =
            cv::Rect(static_cast<int>(piece.x * s), static_cast<int>(piece.y * s),
                     static_cast<int>(piece.width * s), static_cast<int>(piece.height * s)) &
            cv::Rect({0, 0}, window.size());
        const cv::Mat was = before8(box), is = after8(box);
        cv::Scalar m, devWas, devIs;
        cv::meanStdDev(was, m, devWas);
        cv::meanStdDev(is, m, devIs);
        const bool inAfter = kind == ChangeKind::Duplicate ||
                             (kind == ChangeKind::Move && cv::sum(devIs)[0] > cv::sum(devWas)[0]);
        g.lookAlikes = LookAlikes(before, (inAfter ? is : was).clone(), box + window.tl(), c);
    }
    return g;
}

}  // namespace levelmaker
