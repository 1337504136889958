/*
 * Compares two renders of one region pixel by pixel and reduces the difference to numbers.
 * ChangedPixels() lists the pixels that differ at all, a form SmallestCircle() can take;
 * MeasureAtPhoneScale() works apart from them, growing strongly changed pixels into blobs and
 * describing the largest. It then measures the contrast of that blob again through the two
 * deficiency matrices. Both rasters must have the same size, as the loops take their limits from
 * the first and read the second at the same places.
 */
#include "tools/scenemaker/Measure.h"

#include <algorithm>
#include <cmath>

#include "tools/levelmaker/Picture.h"
#include "tools/levelmaker/Random.h"

namespace scenemaker {

std::vector<std::pair<int, int>> ChangedPixels(const Raster& before, const Raster& after,
                                               PixelBox at) {
    std::vector<std::pair<int, int>> changed;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const std::uint8_t* p = before.At(x, y);
            const std::uint8_t* q = after.At(x, y);
            if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])
                changed.push_back({at.x + x, at.y + y});
        }
    return changed;
}

namespace {

struct Point {
    double x, y;
};

bool Holds(const Circle& c, Point p) {
    // The slack lets points that define the circle count as inside after rounding; the absolute
    // part is needed while the radius is still 0.
    return std::hypot(p.x - c.x, p.y - c.y) <= c.r * (1 + 1e-9) + 1e-9;
}

Circle Through(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, std::hypot(a.x - b.x, a.y - b.y) / 2};
}

Circle Through(Point a, Point b, Point c) {
    // d is four times the signed area of the triangle, so it is 0 for points in a line, where the
    // division below would fail. For (0, 0), (4, 0) and (0, 2) d is 16, the centre (2, 1) and the
    // radius the root of 5.
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) {  // in a line: the widest pair spans the circle
        Circle best = Through(a, b);
        for (const Circle& o : {Through(a, c), Through(b, c)})
            if (o.r > best.r) best = o;
        return best;
    }
    auto sq = [](Point p) { return p.x * p.x + p.y * p.y; };
    const double ux = (sq(a) * (b.y - c.y) + sq(b) * (c.y - a.y) + sq(c) * (a.y - b.y)) / d;
    const double uy = (sq(a) * (c.x - b.x) + sq(b) * (a.x - c.x) + sq(c) * (b.x - a.x)) / d;
    return {ux, uy, std::hypot(a.x - ux, a.y - uy)};
}

}  // namespace

Circle SmallestCircle(const std::vector<std::pair<int, int>>& pixels) {
    if (pixels.empty()) return {};
    // Only the outermost pixels of each row can be farthest from a centre; their corners
    // bound every pixel whole.
    std::vector<std::pair<int, int>> rows = pixels;
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    std::vector<Point> points;
    // Each pass takes one row, i its first pixel and j its last: pixels 3, 4 and 9 in row 5 give
    // the corners (3, 5), (3, 6), (10, 5) and (10, 6).
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1].second == rows[i].second) ++j;
        const double y = rows[i].second;
        for (double x : {double(rows[i].first), double(rows[j].first + 1)})
            for (double dy : {0.0, 1.0}) points.push_back({x, y + dy});
        i = j + 1;
    }
    // Welzl's incremental algorithm, in an order shuffled by a fixed seed: expected
    // linear time, and the same answer every run.
    levelmaker::Random rng(points.size());
    for (std::size_t i = points.size(); i > 1; --i)
        std::swap(points[i - 1], points[static_cast<std::size_t>(rng.Int(0, int(i) - 1))]);
    Circle c{points[0].x, points[0].y, 0};
    // Before each step c is the smallest circle round the points before i. A point outside it must
    // lie on the rim of the next one, so the search starts again with that point fixed; the j loop
    // fixes a second point in the same way and the k loop a third, which settles the circle.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (Holds(c, points[i])) continue;
        c = {points[i].x, points[i].y, 0};
        for (std::size_t j = 0; j < i; ++j) {
            if (Holds(c, points[j])) continue;
            c = Through(points[i], points[j]);
            for (std::size_t k = 0; k < j; ++k)
                if (!Holds(c, points[k])) c = Through(points[i], points[j], points[k]);
        }
    }
    return c;
}

namespace {

// A colour as one of the two red-green deficiencies sees it: the full-severity matrices
// of Machado, Oliveira and Fernandes (2009), applied to linear RGB.
constexpr float kProtanopia[9] = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                                  0.099216f, -0.003882f, -0.048116f, 1.051998f};
constexpr float kDeuteranopia[9] = {0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                                    0.047413f, -0.011820f, 0.042940f,  0.968881f};

void SeenAs(const float (&m)[9], const std::uint8_t* rgb, float (&lab)[3]) {
    using levelmaker::FromLinear, levelmaker::ToLinear;
    // Each matrix row sums to about 1, so greys keep nearly their value and only the differences
    // between channels shift.
    const float l[3] = {ToLinear(rgb[0]), ToLinear(rgb[1]), ToLinear(rgb[2])};
    float seen[3];
    for (int r = 0; r < 3; ++r)
        seen[r] = FromLinear(m[r * 3] * l[0] + m[r * 3 + 1] * l[1] + m[r * 3 + 2] * l[2]);
    levelmaker::RgbToLab(seen, lab);
}

// Twice the Chebyshev distance from the blob's deepest pixel to its outside: about the
// width of the widest square the blob holds.
int Thickness(const std::vector<std::pair<int, int>>& blob, int x0, int y0, int x1, int y1) {
    const int w = x1 - x0 + 3, h = y1 - y0 + 3;  // a pixel of outside all round
    std::vector<int> d(static_cast<std::size_t>(w) * h, 0);
    // Cells outside the blob stay 0, and the border of zeros keeps the neighbour reads below
    // inside the grid; pixel (x0, y0) lands at (1, 1).
    for (auto [x, y] : blob) d[static_cast<std::size_t>(y - y0 + 1) * w + (x - x0 + 1)] = 1 << 20;
    auto at = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y) * w + x]; };
    // The left and upper neighbours are already done in this order, so each pixel gets its
    // distance counting only those sides; the pass below runs backwards and adds the right and
    // lower ones. A 3 by 3 blob ends with 2 at its centre and returns 4.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            if (at(x, y))
                at(x, y) =
                    1 + std::min({at(x - 1, y), at(x - 1, y - 1), at(x, y - 1), at(x + 1, y - 1)});
    int deepest = 0;
    for (int y = h - 2; y >= 1; --y)
        for (int x = w - 2; x >= 1; --x)
            if (at(x, y)) {
                at(x, y) = std::min({at(x, y), 1 + at(x + 1, y), 1 + at(x + 1, y + 1),
                                     1 + at(x, y + 1), 1 + at(x - 1, y + 1)});
                deepest = std::max(deepest, at(x, y));
            }
    return 2 * deepest;
}

}  // namespace

PhoneMeasure MeasureAtPhoneScale(const Raster& before, const Raster& after) {
    const int w = before.width, h = before.height;
    // Unchanged pixels are skipped below and keep the 0 set here, which is under the strong
    // threshold.
    std::vector<float> delta(static_cast<std::size_t>(w) * h), light(delta.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = before.At(x, y);
            const std::uint8_t* q = after.At(x, y);
            if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
            float a[3], b[3], la[3], lb[3];
            for (int c = 0; c < 3; ++c) {
                a[c] = p[c];
                b[c] = q[c];
            }
            levelmaker::RgbToLab(a, la);
            levelmaker::RgbToLab(b, lb);
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            delta[i] = levelmaker::DeltaE(la, lb);
            light[i] = std::fabs(la[0] - lb[0]);
        }
    PhoneMeasure best;
    std::vector<std::pair<int, int>> bestBlob, blob;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    std::vector<std::uint8_t> seen(delta.size(), 0);
    std::vector<std::pair<int, int>> stack;
    int strong = 0;
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            const std::size_t si = static_cast<std::size_t>(sy) * w + sx;
            if (seen[si] || delta[si] < PhoneMeasure::kStrongDelta) continue;
            // Marked when pushed rather than when popped, so a pixel with several strong
            // neighbours enters the stack once.
            seen[si] = 1;
            stack.assign(1, {sx, sy});
            blob.clear();
            int x0 = sx, x1 = sx, y0 = sy, y1 = sy;
            double sum = 0, sumLight = 0;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                blob.push_back({x, y});
                sum += delta[i];
                sumLight += light[i];
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t ni = static_cast<std::size_t>(ny) * w + nx;
                        if (seen[ni] || delta[ni] < PhoneMeasure::kStrongDelta) continue;
                        seen[ni] = 1;
                        stack.push_back({nx, ny});
                    }
            }
            const int area = static_cast<int>(blob.size());
            strong += area;
            // On a tie the blob met first in row order stays.
            if (area > best.area) {
                // Sets the first five fields and puts the rest back to their defaults, so strong
                // and thickness are filled in after the loop.
                best = {area, x1 - x0 + 1, y1 - y0 + 1, sum / area, sumLight / area};
                bestBlob.swap(blob);
                bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
            }
        }
    best.strong = strong;
    // Without strong pixels every field stays 0, and blindContrast does not take the large start
    // value below.
    if (best.area == 0) return best;
    best.thickness = Thickness(bestBlob, bx0, by0, bx1, by1);
    // The blob's contrast again as either red-green deficiency sees both pictures.
    best.blindContrast = 1e9;
    // The blob is not searched for again: the same pixels are averaged in each simulated view and
    // the lower mean is kept, so 12 and 9 give 9.
    for (const auto* m : {&kProtanopia, &kDeuteranopia}) {
        double sum = 0;
        for (auto [x, y] : bestBlob) {
            float la[3], lb[3];
            SeenAs(*m, before.At(x, y), la);
            SeenAs(*m, after.At(x, y), lb);
            sum += levelmaker::DeltaE(la, lb);
        }
        best.blindContrast = std::min(best.blindContrast, sum / best.area);
    }
    return best;
}

}  // namespace scenemaker
