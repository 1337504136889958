/*
 * Measures how visible a change between two pictures is and works out the circles that mark
 * changes. MeasureInCircle turns a circle into a box of pixels and passes it to MeasureVisibility,
 * which compares the two pictures there in blurred Lab colour and describes the largest connected
 * patch of strong difference. EnclosingCircle goes the other way, from a set of pixels to a circle
 * around them, and RoundedForFile gives a circle the precision it has once stored. The functions
 * keep no state between calls.
 */
#include "tools/levelmaker/Differences.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace levelmaker {

// The switch has no default, so compilers can warn when a new kind lacks a name; "?" is left for
// values outside the enum.
const char* KindName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Recolour:
            return "recolour";
        case ChangeKind::Removal:
            return "removal";
        case ChangeKind::Mirror:
            return "mirror";
        case ChangeKind::Duplicate:
            return "duplicate";
        case ChangeKind::Move:
            return "move";
        case ChangeKind::Resize:
            return "resize";
    }
    return "?";
}

// Radii of 50 and 40 ask for 180 between the centres, which leaves 90 between the circles' edges.
double MinCentreDistance(double r1, double r2) {
    // At zoom 1 on a 9:19.5 phone a hit area is about 1.95 times the circle (see
    // LevelCheck.h); twice the radii keeps the hit areas apart too.
    return 2.0 * (r1 + r2);
}

namespace {

struct Window {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    // A window wholly outside the picture gets width or height 0, never a negative size. With x0 =
    // -4 and w = 20 in a picture 100 wide, x runs from 0 to 16.
    Window Clipped(int width, int height) const {
        const int ax = std::max(0, x0), ay = std::max(0, y0);
        const int bx = std::min(width, x0 + w), by = std::min(height, y0 + h);
        return {ax, ay, std::max(0, bx - ax), std::max(0, by - ay)};
    }
};

}  // namespace

// Both pictures must have the same size, since the window is clipped to `before` alone. The
// padding is measured too: away from the borders a box of 40 by 30 becomes 60 by 50, and changed
// pixels or patches in that margin count.
VisibilityMeasure MeasureVisibility(const Picture& before, const Picture& after, int x0, int y0,
                                    int w, int h) {
    VisibilityMeasure m;
    constexpr int kPad = 10;  // the blur reaches about three sigma
    const Window win = Window{x0 - kPad, y0 - kPad, w + 2 * kPad, h + 2 * kPad}.Clipped(
        before.width, before.height);
    Picture a(win.w, win.h), b(win.w, win.h);
    for (int y = 0; y < win.h; ++y)
        for (int x = 0; x < win.w; ++x) {
            const float* p = before.At(win.x0 + x, win.y0 + y);
            const float* q = after.At(win.x0 + x, win.y0 + y);
            // An exact comparison of the unblurred values, so the smallest change in one channel
            // counts here, even if it stays far below the strong threshold.
            if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++m.changedPixels;
            std::copy(p, p + 3, a.At(x, y));
            std::copy(q, q + 3, b.At(x, y));
        }
    const Picture la = Blur(RgbToLab(a), Visibility::kBlurSigma);
    const Picture lb = Blur(RgbToLab(b), Visibility::kBlurSigma);
    std::vector<float> delta(static_cast<std::size_t>(win.w) * win.h);
    for (int y = 0; y < win.h; ++y)
        for (int x = 0; x < win.w; ++x)
            delta[static_cast<std::size_t>(y) * win.w + x] = DeltaE(la.At(x, y), lb.At(x, y));
    // Largest 8-connected blob of strong change.
    std::vector<std::uint8_t> seen(delta.size(), 0);
    for (int sy = 0; sy < win.h; ++sy)
        for (int sx = 0; sx < win.w; ++sx) {
            const std::size_t si = static_cast<std::size_t>(sy) * win.w + sx;
            if (seen[si] || delta[si] < Visibility::kStrongDelta) continue;
            // An explicit stack instead of recursion, so a large patch cannot exhaust the call
            // stack. Pixels are marked as seen when pushed, not when popped; otherwise several
            // neighbours could push the same pixel and it would be counted more than once.
            std::vector<std::pair<int, int>> stack{{sx, sy}};
            seen[si] = 1;
            int area = 0, minX = sx, maxX = sx, minY = sy, maxY = sy;
            double sum = 0;
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                ++area;
                sum += delta[static_cast<std::size_t>(y) * win.w + x];
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= win.w || ny >= win.h) continue;
                        const std::size_t ni = static_cast<std::size_t>(ny) * win.w + nx;
                        if (seen[ni] || delta[ni] < Visibility::kStrongDelta) continue;
                        seen[ni] = 1;
                        stack.push_back({nx, ny});
                    }
            }
            // Strictly larger, so of two equal patches the one met first, row by row, is kept.
            // With no strong pixel at all the measure keeps its initial strong values. The mean is
            // taken over the patch alone, from the blurred differences.
            if (area > m.strongArea) {
                m.strongArea = area;
                m.strongWidth = maxX - minX + 1;
                m.strongHeight = maxY - minY + 1;
                m.meanDelta = static_cast<float>(sum / area);
            }
        }
    return m;
}

// Measures the circle's bounding box, corners included. The low edges round down and the high ones
// up, so partly covered pixels belong: x = 50.5 with r = 10 gives columns 40 to 60, a width of 21.
// A box that misses the picture returns an empty measure.
VisibilityMeasure MeasureInCircle(const Picture& before, const Picture& after, const Circle& c) {
    const int x0 = std::max(0, static_cast<int>(c.x - c.r));
    const int y0 = std::max(0, static_cast<int>(c.y - c.r));
    const int x1 = std::min(before.width, static_cast<int>(std::ceil(c.x + c.r)));
    const int y1 = std::min(before.height, static_cast<int>(std::ceil(c.y + c.r)));
    if (x1 <= x0 || y1 <= y0) return {};
    return MeasureVisibility(before, after, x0, y0, x1 - x0, y1 - y0);
}

// Takes the centre to file units, rounds it to two decimals and converts it back, so checks see
// the stored position: x = 100 becomes 70.83 units and returns as about 99.995. The radius goes up
// to a whole pixel, 12.2 to 13.
Circle RoundedForFile(const Circle& c) {
    constexpr double kUnits = 765.0 / 1080.0;
    auto two = [](double v) { return std::round(v * 100) / 100; };
    return {two(c.x * kUnits) / kUnits, two(c.y * kUnits) / kUnits, std::ceil(c.r)};
}

Circle EnclosingCircle(const std::vector<std::pair<int, int>>& pixels, double margin) {
    // No pixels give a default circle, without the margin.
    if (pixels.empty()) return {};
    // Only the leftmost and rightmost pixel of each row can be farthest from any centre;
    // their corners bound every pixel whole.
    std::vector<std::pair<double, double>> points;
    {
        std::vector<std::pair<int, int>> sorted = pixels;
        std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        // Each pass takes one row, from its leftmost pixel i to its rightmost j. A row covering x
        // = 3 to 9 adds corners at x = 3, 4, 9 and 10; a row of one pixel adds its corners twice,
        // which changes nothing.
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t j = i;
            while (j + 1 < sorted.size() && sorted[j + 1].second == sorted[i].second) ++j;
            for (int x : {sorted[i].first, sorted[j].first})
                for (int cx = 0; cx <= 1; ++cx)
                    for (int cy = 0; cy <= 1; ++cy)
                        points.push_back({x + cx, sorted[i].second + cy});
            i = j + 1;
        }
    }
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto [x, y] : points) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Move the centre towards the farthest point in shrinking steps: it converges to the
    // smallest enclosing circle.
    double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    // The step shrinks as 1/2, 1/3, 1/4 and so on of the way to the farthest point, so early
    // rounds move far and later ones settle the centre.
    for (int i = 1; i <= 400; ++i) {
        double far = -1, fx = cx, fy = cy;
        for (auto [x, y] : points) {
            const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d > far) {
                far = d;
                fx = x;
                fy = y;
            }
        }
        cx += (fx - cx) / (i + 1);
        cy += (fy - cy) / (i + 1);
    }
    // Measured afresh from the final centre, so the circle reaches the farthest corner even where
    // the centre has not fully converged; that costs a slightly larger radius, not a pixel left
    // out.
    double r = 0;
    for (auto [x, y] : points) r = std::max(r, std::hypot(x - cx, y - cy));
    return {cx, cy, r + margin};
}

}  // namespace levelmaker
