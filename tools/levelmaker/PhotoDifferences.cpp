// The photo levels' differences: which objects take which change, in turn, until the
// level holds its count (see Differences.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <optional>

#include "tools/levelmaker/Differences.h"
#include "tools/levelmaker/PhotoEdits.h"
#include "tools/levelmaker/Random.h"

namespace levelmaker {

namespace {

// Whether an object can take a change of this kind at all (the edit itself checks the
// place): a recolour needs a whole, clearly outlined object; what disappears, appears or
// moves must stand out from its ground.
bool Suits(ChangeKind kind, const PhotoObject& o) {
    // A whole thing that stands apart from what is around it, not a fold, a tuft or a
    // patch of something larger.
    const bool whole = o.contrast >= 20 && o.edgeSupport >= 0.7f && o.compactness >= 0.25f;
    switch (kind) {
        // Only a colourful thing takes another colour: a grey stone or wall painted green
        // looks painted, not different.
        case ChangeKind::Recolour:
            return whole && o.area >= 600 && o.chroma >= 18;
        // Filled from calm ground of one material: in fur, foliage or water any fill shows.
        case ChangeKind::Removal:
            return whole && o.CalmSurround();
        // Turned, moved, copied or grown whole on calm ground, and with shading of its
        // own: a flat patch (a gap showing the wall behind) pasted elsewhere is a blot.
        case ChangeKind::Mirror:
        case ChangeKind::Duplicate:
        case ChangeKind::Move:
        case ChangeKind::Resize:
            return whole && o.CalmSurround() && o.shading >= 6;
    }
    return false;
}

// How much room a change of this kind to the object needs: its planned radius.
double PlannedRadius(ChangeKind kind, const PhotoObject& o, const DifferenceRequest& r) {
    const double grow = kind == ChangeKind::Move ? 2.2 : kind == ChangeKind::Resize ? 1.6 : 1.0;
    return std::max(r.minRadius, o.extent * grow + 8);
}

// Each object's picture with it inpainted away, made when first asked for: inpainting is
// the slowest step, and the same object comes up again in other kinds and other tries.
class RemovalCache {
public:
    explicit RemovalCache(std::size_t objects) : windows_(objects) {}
    cv::Mat Get(const PhotoScene& s, const std::vector<PhotoObject>& objects, std::size_t i) {
        auto& w = windows_[i];
        if (!w) {
            const cv::Mat removed = Removed(s, objects[i]);
            cv::Mat diff, changed;
            cv::absdiff(removed, s.rgb, diff);
            cv::transform(diff, changed, cv::Matx13f(1, 1, 1));
            const cv::Rect box = cv::boundingRect(changed > 0);
            w = {box, removed(box).clone()};
        }
        cv::Mat out = s.rgb.clone();
        w->second.copyTo(out(w->first));
        return out;
    }

private:
    std::vector<std::optional<std::pair<cv::Rect, cv::Mat>>> windows_;
};

constexpr std::array kCycle = {ChangeKind::Removal, ChangeKind::Recolour, ChangeKind::Duplicate,
                               ChangeKind::Mirror,  ChangeKind::Move,     ChangeKind::Resize};

// One try at a level's changes with one order of the objects.
class Planner {
public:
    Planner(const PhotoScene& scene, const Picture& photo, const std::vector<PhotoObject>& objects,
            RemovalCache& removals, const DifferenceRequest& request, int attempt)
        : scene_(scene),
          photo_(photo),
          objects_(objects),
          removals_(removals),
          hues_(SceneHues(objects)),
          request_(request),
          rng_(MixSeed(request.seed, 0x5eed + static_cast<std::uint64_t>(attempt))),
          used_(objects.size(), false) {
        out_.edited = photo;
        for (std::size_t i = 0; i < objects.size(); ++i) order_.push_back(i);
        // The seed, not the order they were found in, decides which objects are used.
        for (std::size_t i = order_.size(); i > 1; --i)
            std::swap(order_[i - 1],
                      order_[static_cast<std::size_t>(rng_.Int(0, static_cast<int>(i) - 1))]);
    }

    MadeDifferences Run() {
        const int count = std::clamp(request_.count, 1, 10);
        const int offset = rng_.Int(0, static_cast<int>(kCycle.size()) - 1);
        for (int turn = 0; static_cast<int>(out_.differences.size()) < count && turn < count * 3;
             ++turn) {
            // Each turn wants the next kind of the cycle; when the picture has no place for
            // it, the other kinds are tried in cycle order.
            bool done = false;
            for (std::size_t k = 0; k < kCycle.size() && !done; ++k) {
                const ChangeKind kind = kCycle[(offset + turn + k) % kCycle.size()];
                if (Made(kind) < Cap(count)) done = TryKind(kind);
            }
            if (!done) break;
        }
        return std::move(out_);
    }

private:
    // No kind more than two in five of a level (as in the illustrated levels): every
    // level also has things gone, added, moved or turned, not recolours alone.
    static int Cap(int count) { return std::max(2, count * 2 / 5); }
    int Made(ChangeKind kind) const {
        return static_cast<int>(std::count_if(out_.differences.begin(), out_.differences.end(),
                                              [&](const auto& d) { return d.kind == kind; }));
    }

    bool RoomFor(double x, double y, double r) const {
        if (x - r < 2 || y - r < 2 || x + r > photo_.width - 2 || y + r > photo_.height - 2)
            return false;
        for (const auto& d : out_.differences)
            if (std::hypot(x - d.circle.x, y - d.circle.y) < MinCentreDistance(r, d.circle.r))
                return false;
        return true;
    }

    // Takes the edit when its circle fits, it passes the visibility threshold and the grade.
    bool Accept(ChangeKind kind, const cv::Mat& edited) {
        cv::Mat diff, changedMask;
        cv::absdiff(edited, scene_.rgb, diff);
        cv::transform(diff, changedMask, cv::Matx13f(1, 1, 1));
        std::vector<cv::Point> points;
        cv::findNonZero(changedMask > 0, points);
        if (points.empty() || scene_.TouchesFace(cv::boundingRect(points))) return false;
        std::vector<std::pair<int, int>> changed;
        changed.reserve(points.size());
        for (const cv::Point& p : points) changed.push_back({p.x, p.y});
        Circle c = EnclosingCircle(changed, 2.0);
        c.r = std::max(c.r, request_.minRadius);
        c = RoundedForFile(c);
        if (c.r > request_.maxRadius || !RoomFor(c.x, c.y, c.r)) return false;
        for (const cv::Point& p : points) {
            const cv::Vec3b& v = edited.at<cv::Vec3b>(p);
            float* q = out_.edited.At(p.x, p.y);
            for (int k = 0; k < 3; ++k) q[k] = v[k];
        }
        // Measured exactly as the level check and the grade measure it: on the picture
        // with the change in place.
        const VisibilityMeasure v = MeasureInCircle(photo_, out_.edited, c);
        const ChangeGrade g =
            v.Passes() ? GradeChange(photo_, out_.edited, c, kind) : ChangeGrade{};
        if (!v.Passes() || !g.Passes()) {
            for (const cv::Point& p : points)
                std::copy(photo_.At(p.x, p.y), photo_.At(p.x, p.y) + 3, out_.edited.At(p.x, p.y));
            return false;
        }
        out_.differences.push_back({kind, c, v, g});
        return true;
    }

    std::optional<cv::Mat> Edit(ChangeKind kind, std::size_t i) {
        const PhotoObject& o = objects_[i];
        switch (kind) {
            case ChangeKind::Recolour:
                return Recolour(scene_, o, hues_, rng_);
            case ChangeKind::Removal:
                return removals_.Get(scene_, objects_, i);
            case ChangeKind::Mirror:
                return Mirror(scene_, o, removals_.Get(scene_, objects_, i));
            case ChangeKind::Move:
                return Move(scene_, o, removals_.Get(scene_, objects_, i), rng_);
            case ChangeKind::Resize:
                return Resize(scene_, o, removals_.Get(scene_, objects_, i), rng_);
            case ChangeKind::Duplicate:
                break;
        }
        return std::nullopt;
    }

    bool TryDuplicate() {
        int tries = 0;
        for (std::size_t i : order_) {
            const PhotoObject& o = objects_[i];
            if (!Suits(ChangeKind::Duplicate, o)) continue;
            for (int k = 0; k < 6 && tries < 30; ++k) {
                const double angle = rng_.Range(0, 2 * std::numbers::pi);
                const double distance = rng_.Range(2.6, 5.0) * (o.extent + 6);
                const cv::Point2d target(o.centre.x + std::cos(angle) * distance,
                                         o.centre.y + std::sin(angle) * distance);
                if (!RoomFor(target.x, target.y, std::max(request_.minRadius, o.extent + 8)))
                    continue;
                ++tries;
                if (auto e = Duplicate(scene_, o, target); e && Accept(ChangeKind::Duplicate, *e))
                    return true;
            }
            if (tries >= 30) break;
        }
        return false;
    }

    bool TryKind(ChangeKind kind) {
        if (kind == ChangeKind::Duplicate) return TryDuplicate();
        int tries = 0;
        for (std::size_t i : order_) {
            if (tries >= 24) break;
            const PhotoObject& o = objects_[i];
            if (used_[i] || !Suits(kind, o)) continue;
            const double planned = PlannedRadius(kind, o, request_);
            if (planned > request_.maxRadius || !RoomFor(o.centre.x, o.centre.y, planned)) continue;
            ++tries;
            if (auto e = Edit(kind, i); e && Accept(kind, *e)) {
                used_[i] = true;
                return true;
            }
        }
        return false;
    }

    const PhotoScene& scene_;
    const Picture& photo_;
    const std::vector<PhotoObject>& objects_;
    RemovalCache& removals_;
    std::vector<double> hues_;
    const DifferenceRequest& request_;
    Random rng_;
    std::vector<bool> used_;
    std::vector<std::size_t> order_;
    MadeDifferences out_;
};

}  // namespace

bool PhotoEditsBuilt() {
    return true;
}

MadeDifferences MakeDifferences(const Picture& photo, const DifferenceRequest& request) {
    const PhotoScene scene(photo);
    // Objects up to the size a circle may have, with room for the circle's margin.
    const std::vector<PhotoObject> objects = FindObjects(scene, request.maxRadius - 8);
    const int count = std::clamp(request.count, 1, 10);
    MadeDifferences best;
    best.edited = photo;
    constexpr int kAttempts = 6;
    RemovalCache removals(objects.size());
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        MadeDifferences made = Planner(scene, photo, objects, removals, request, attempt).Run();
        if (made.differences.size() > best.differences.size()) best = std::move(made);
        if (static_cast<int>(best.differences.size()) >= count) break;
    }
    return best;
}

}  // namespace levelmaker
