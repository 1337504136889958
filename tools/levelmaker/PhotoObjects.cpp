#include "tools/levelmaker/PhotoObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <opencv2/ximgproc/segmentation.hpp>
#include <opencv2/ximgproc/slic.hpp>

namespace levelmaker {

namespace {

constexpr int kBorder = 12;  // objects keep this far from the picture's edge, pixels
constexpr int kRingGap = 3, kRingWidth = 12;
constexpr std::size_t kMostRefined = 160;  // proposals outlined by GrabCut, a picture

cv::Mat Disc(int radius) {
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1});
}

cv::Rect Padded(const cv::Rect& r, int pad, cv::Size size) {
    return cv::Rect(r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad) &
           cv::Rect({0, 0}, size);
}

// The segments of one scale of the graph-based segmentation that could be objects.
void AddProposals(const PhotoScene& s, const cv::Mat& labels, double maxExtent,
                  std::vector<PhotoObject>& out) {
    double maxLabel = 0;
    cv::minMaxLoc(labels, nullptr, &maxLabel);
    const int n = static_cast<int>(maxLabel) + 1;
    std::vector<int> area(static_cast<std::size_t>(n), 0);
    std::vector<cv::Rect> box(static_cast<std::size_t>(n), cv::Rect(s.width, s.height, 0, 0));
    std::vector<cv::Point> low(static_cast<std::size_t>(n), {s.width, s.height}),
        high(static_cast<std::size_t>(n), {-1, -1});
    for (int y = 0; y < s.height; ++y) {
        const int* row = labels.ptr<int>(y);
        for (int x = 0; x < s.width; ++x) {
            const auto k = static_cast<std::size_t>(row[x]);
            ++area[k];
            low[k] = {std::min(low[k].x, x), std::min(low[k].y, y)};
            high[k] = {std::max(high[k].x, x), std::max(high[k].y, y)};
        }
    }
    const double maxArea = std::numbers::pi * maxExtent * maxExtent * 0.8;
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (area[i] < 450 || area[i] > maxArea) continue;
        const cv::Rect r(low[i], high[i] + cv::Point(1, 1));
        if (std::max(r.width, r.height) > 2 * maxExtent) continue;
        if (area[i] < 0.3 * r.area()) continue;  // straggly: a crack, an outline, a branch
        if (!s.Inside(r, kBorder)) continue;
        PhotoObject o;
        o.box = r;
        o.mask = (labels(r) == k);
        out.push_back(std::move(o));
    }
}

// Rectangles of selective search (segments grouped by colour, texture, size and fill)
// that could hold one object: each seeds GrabCut with "probably the object" inside.
void AddRectangles(const PhotoScene& s, double maxExtent, std::vector<PhotoObject>& out) {
    // At a quarter size: the grouping is about objects, not pixels, and takes a sixteenth
    // of the time.
    cv::Mat half;
    cv::resize(s.rgb, half, cv::Size(), 0.25, 0.25, cv::INTER_AREA);
    auto search = cv::ximgproc::segmentation::createSelectiveSearchSegmentation();
    search->setBaseImage(half);
    search->switchToSelectiveSearchFast();
    std::vector<cv::Rect> rects;
    {
        // Selective search ranks its groupings with the C library's random numbers, one
        // state for the whole program: the same start, one picture at a time, so that a
        // picture's objects do not depend on what else is being made.
        static std::mutex lock;
        std::lock_guard guard(lock);
        std::srand(1);
        search->process(rects);
    }
    std::vector<cv::Rect> kept;
    for (const cv::Rect& h : rects) {
        const cv::Rect r(h.x * 4, h.y * 4, h.width * 4, h.height * 4);
        const int side = std::max(r.width, r.height), small = std::min(r.width, r.height);
        if (small < 24 || side > 2 * maxExtent || side > 3 * small) continue;
        if (!s.Inside(r, kBorder)) continue;
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const cv::Rect& k) {
            return (k & r).area() > 0.7 * std::max(k.area(), r.area());
        });
        if (seen) continue;
        kept.push_back(r);
        if (kept.size() >= 400) break;  // selective search lists its best groupings first
    }
    for (const cv::Rect& r : kept) {
        PhotoObject o;
        o.box = r;
        o.mask = cv::Mat(r.size(), CV_8U, cv::Scalar(0));
        // The middle of the rectangle: where the object most likely is.
        cv::ellipse(o.mask, cv::Point(r.width / 2, r.height / 2),
                    cv::Size(r.width * 2 / 5, r.height * 2 / 5), 0, 0, 360, cv::Scalar(255),
                    cv::FILLED);
        out.push_back(std::move(o));
    }
}

// GrabCut seeded with the segment draws the object's outline; superpixels that it
// mostly covers are taken whole and the rest left out, which keeps the outline on the
// picture's own edges rather than on GrabCut's pixel steps.
bool Refine(const PhotoScene& s, const cv::Mat& superpixels, PhotoObject& o) {
    const int pad = std::max(12, static_cast<int>(0.35 * std::max(o.box.width, o.box.height)));
    const cv::Rect roi = Padded(o.box, pad, {s.width, s.height});
    cv::Mat seed(roi.size(), CV_8U, cv::Scalar(cv::GC_PR_BGD));
    seed(o.box - roi.tl()).setTo(cv::GC_PR_FGD, o.mask);
    // The seed's core is surely the object; without it GrabCut may give the object away to
    // a background of similar colours.
    cv::Mat core;
    cv::erode(o.mask, core,
              Disc(std::max(2, static_cast<int>(0.15 * std::min(o.box.width, o.box.height)))));
    seed(o.box - roi.tl()).setTo(cv::GC_FGD, core);
    const int original = cv::countNonZero(o.mask);
    cv::rectangle(seed, cv::Rect({0, 0}, roi.size()), cv::Scalar(cv::GC_BGD), 2);
    // At half size: the superpixel vote below puts the outline back on the picture's own
    // edges, and GrabCut, the slowest step of the maker, takes a quarter of the time.
    cv::Mat halfRgb, halfSeed, background, foreground;
    cv::resize(s.rgb(roi), halfRgb, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
    cv::resize(seed, halfSeed, halfRgb.size(), 0, 0, cv::INTER_NEAREST);
    // GrabCut seeds its colour models from OpenCV's random numbers (one state a thread):
    // a fixed start makes each outline depend on the picture alone.
    cv::theRNG().state = 0x0b1ec7;
    cv::grabCut(halfRgb, halfSeed, cv::Rect(), background, foreground, 3, cv::GC_INIT_WITH_MASK);
    cv::Mat halfFg = (halfSeed == cv::GC_FGD) | (halfSeed == cv::GC_PR_FGD), fg;
    cv::resize(halfFg, fg, roi.size(), 0, 0, cv::INTER_LINEAR);
    fg = fg > 127;
    cv::morphologyEx(fg, fg, cv::MORPH_OPEN, Disc(1));
    cv::morphologyEx(fg, fg, cv::MORPH_CLOSE, Disc(2));

    // Superpixel vote.
    const cv::Mat labels = superpixels(roi);
    std::vector<int> ids;
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x) ids.push_back(labels.at<int>(y, x));
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<int> inside(sorted.size(), 0), total(sorted.size(), 0);
    auto index = [&](int label) {
        return static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), label) -
                                        sorted.begin());
    };
    for (int y = 0, i = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x, ++i) {
            const std::size_t k = index(ids[static_cast<std::size_t>(i)]);
            ++total[k];
            if (fg.at<std::uint8_t>(y, x)) ++inside[k];
        }
    for (int y = 0, i = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x, ++i) {
            const std::size_t k = index(ids[static_cast<std::size_t>(i)]);
            const double share = double(inside[k]) / total[k];
            if (share >= 0.6)
                fg.at<std::uint8_t>(y, x) = 255;
            else if (share <= 0.4)
                fg.at<std::uint8_t>(y, x) = 0;
        }

    // The one piece that holds most of the seed, its holes filled.
    cv::Mat pieces;
    const int count = cv::connectedComponents(fg, pieces, 8, CV_32S);
    if (count < 2) return false;
    std::vector<int> overlap(static_cast<std::size_t>(count), 0);
    cv::Mat placed(roi.size(), CV_8U, cv::Scalar(0));
    placed(o.box - roi.tl()).setTo(255, o.mask);
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            if (placed.at<std::uint8_t>(y, x))
                ++overlap[static_cast<std::size_t>(pieces.at<int>(y, x))];
    overlap[0] = -1;
    const int best =
        static_cast<int>(std::max_element(overlap.begin(), overlap.end()) - overlap.begin());
    fg = (pieces == best);
    cv::Mat holes = fg.clone();
    cv::floodFill(holes, cv::Point(0, 0), 255);
    fg |= ~holes;

    const cv::Rect inRoi = cv::boundingRect(fg);
    if (inRoi.x == 0 || inRoi.y == 0 || inRoi.br().x >= roi.width || inRoi.br().y >= roi.height)
        return false;  // it ran into the frame: the outline was not closed
    const int refined = cv::countNonZero(fg);
    if (refined < 0.4 * original || refined > 2.2 * original) return false;
    o.box = inRoi + roi.tl();
    o.mask = fg(inRoi).clone();
    return true;
}

// Which of two objects is outlined better: more of its outline on the picture's edges,
// standing further apart from its surround.
bool BetterOutlined(const PhotoObject& a, const PhotoObject& b) {
    return a.edgeSupport * std::min(a.contrast, 40.f) > b.edgeSupport * std::min(b.contrast, 40.f);
}

double Overlap(const PhotoObject& a, const PhotoObject& b) {
    const cv::Rect both = a.box & b.box;
    if (both.empty()) return 0;
    const int common = cv::countNonZero(a.mask(both - a.box.tl()) & b.mask(both - b.box.tl()));
    return double(common) / std::min(a.area, b.area);
}

}  // namespace

cv::Mat PhotoObject::FullMask(cv::Size size) const {
    cv::Mat full(size, CV_8U, cv::Scalar(0));
    mask.copyTo(full(box));
    return full;
}

void Describe(const PhotoScene& s, PhotoObject& o) {
    const cv::Moments m = cv::moments(o.mask, true);
    o.area = static_cast<int>(m.m00);
    if (o.area == 0) return;
    o.centre = {o.box.x + m.m10 / m.m00 + 0.5, o.box.y + m.m01 / m.m00 + 0.5};
    o.extent = 0;
    double chroma = 0;
    for (int y = 0; y < o.box.height; ++y)
        for (int x = 0; x < o.box.width; ++x) {
            if (!o.mask.at<std::uint8_t>(y, x)) continue;
            const double dx = o.box.x + x + 0.5 - o.centre.x, dy = o.box.y + y + 0.5 - o.centre.y;
            o.extent = std::max(o.extent, std::hypot(dx, dy));
            const auto& p = s.lab.at<cv::Vec3f>(o.box.y + y, o.box.x + x);
            chroma += std::hypot(p[1], p[2]);
        }
    o.chroma = static_cast<float>(chroma / o.area);
    o.compactness = static_cast<float>(o.area / (std::numbers::pi * o.extent * o.extent));
    cv::Scalar inside, lightness;
    cv::meanStdDev(s.lab(o.box), inside, lightness, o.mask);
    o.colour = {float(inside[0]), float(inside[1]), float(inside[2])};
    o.shading = static_cast<float>(lightness[0]);

    const cv::Rect window = Padded(o.box, kRingWidth + 2, {s.width, s.height});
    cv::Mat placed(window.size(), CV_8U, cv::Scalar(0));
    o.mask.copyTo(placed(o.box - window.tl()));
    cv::Mat nearEdge, nearBand;
    cv::dilate(placed, nearEdge, Disc(kRingGap));
    cv::dilate(placed, nearBand, Disc(kRingWidth));
    const cv::Mat band = nearBand & ~nearEdge;
    const cv::Mat lab = s.lab(window);
    const cv::Scalar ring = cv::mean(lab, band);
    o.ring = {float(ring[0]), float(ring[1]), float(ring[2])};
    o.contrast = static_cast<float>(cv::norm(o.colour - o.ring));

    constexpr int kSectors = 8;
    cv::Vec3d sector[kSectors] = {};
    int inSector[kSectors] = {}, count = 0;
    double spread = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            if (!band.at<std::uint8_t>(y, x)) continue;
            const cv::Vec3f& p = lab.at<cv::Vec3f>(y, x);
            spread += cv::norm(p - o.ring);
            const double angle =
                std::atan2(window.y + y + 0.5 - o.centre.y, window.x + x + 0.5 - o.centre.x) +
                std::numbers::pi;
            const int k =
                std::min(kSectors - 1, static_cast<int>(angle / (2 * std::numbers::pi) * kSectors));
            sector[k] += cv::Vec3d(p);
            ++inSector[k];
            ++count;
        }
    o.ringSpread = count ? static_cast<float>(spread / count) : 99.f;
    o.ringGradient = static_cast<float>(cv::mean(s.gradient(window), band)[0]);
    o.ringEdges = count ? float(cv::countNonZero(s.edges(window) & band)) / count : 1.f;
    o.ringSectors = 0;
    for (int k = 0; k < kSectors; ++k) {
        if (inSector[k] == 0) {
            o.ringSectors = 99;
            break;
        }
        const cv::Vec3f mean(sector[k] / inSector[k]);
        o.ringSectors = std::max(o.ringSectors, static_cast<float>(cv::norm(mean - o.ring)));
    }

    cv::Mat eroded, nearPictureEdge;
    cv::erode(o.mask, eroded, Disc(1));
    const cv::Mat outline = o.mask & ~eroded;
    cv::dilate(s.edges(o.box), nearPictureEdge, Disc(2));
    const int outlinePixels = cv::countNonZero(outline);
    o.edgeSupport =
        outlinePixels ? float(cv::countNonZero(outline & nearPictureEdge)) / outlinePixels : 0.f;
}

std::vector<PhotoObject> FindObjects(const PhotoScene& s, double maxExtent) {
    cv::Mat lab8, superpixels;
    cv::cvtColor(s.rgb, lab8, cv::COLOR_RGB2Lab);
    auto slic = cv::ximgproc::createSuperpixelSLIC(lab8, cv::ximgproc::SLICO, 9);
    slic->iterate(6);
    slic->getLabels(superpixels);

    std::vector<PhotoObject> proposals;
    // Segmented at half size (the refinement draws the outline at full size again), with
    // the scales and least size halved to match.
    cv::Mat halfLab;
    cv::resize(lab8, halfLab, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
    for (float k : {60.f, 150.f, 350.f, 800.f}) {
        auto segmentation = cv::ximgproc::segmentation::createGraphSegmentation(0.6, k, 30);
        cv::Mat halfLabels, labels;
        segmentation->processImage(halfLab, halfLabels);
        cv::resize(halfLabels, labels, lab8.size(), 0, 0, cv::INTER_NEAREST);
        AddProposals(s, labels, maxExtent, proposals);
    }
    AddRectangles(s, maxExtent, proposals);

    // GrabCut is the slowest step: only the likeliest proposals are refined, each place
    // once (the scales and the rectangles find many things twice), none on a face.
    std::vector<PhotoObject> likely;
    for (PhotoObject& o : proposals) {
        Describe(s, o);
        if (o.contrast < 8 || o.compactness < 0.15f || s.TouchesFace(o.box)) continue;
        likely.push_back(std::move(o));
    }
    std::stable_sort(likely.begin(), likely.end(), BetterOutlined);
    std::vector<PhotoObject> chosen;
    for (PhotoObject& o : likely) {
        if (chosen.size() >= kMostRefined) break;
        const bool seen = std::any_of(chosen.begin(), chosen.end(), [&](const PhotoObject& c) {
            return (c.box & o.box).area() > 0.85 * (c.box | o.box).area();
        });
        if (!seen) chosen.push_back(std::move(o));
    }

    std::vector<PhotoObject> objects;
    for (PhotoObject& o : chosen) {
        if (!Refine(s, superpixels, o)) continue;
        Describe(s, o);
        if (o.area < 450 || o.extent > maxExtent || o.compactness < 0.22f) continue;
        if (!s.Inside(o.box, kBorder)) continue;
        if (o.edgeSupport < 0.5f || o.contrast < 14) continue;
        objects.push_back(std::move(o));
    }
    // The same object found at several scales is kept once, in its best outline.
    std::stable_sort(objects.begin(), objects.end(), BetterOutlined);
    std::vector<PhotoObject> kept;
    for (PhotoObject& o : objects) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const PhotoObject& k) { return Overlap(o, k) > 0.4; });
        if (!seen) kept.push_back(std::move(o));
    }
    return kept;
}

}  // namespace levelmaker
