#include "tools/levelmaker/Differences.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>

#include "tools/levelmaker/Random.h"

namespace levelmaker {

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

double MinCentreDistance(double r1, double r2) {
    // At zoom 1 on a 9:19.5 phone a hit area is about 1.95 times the circle (see
    // LevelCheck.h); twice the radii keeps the hit areas apart too.
    return 2.0 * (r1 + r2);
}

namespace {

constexpr double kPi = std::numbers::pi;

struct Window {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    bool Contains(int x, int y) const { return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h; }
    Window Union(const Window& o) const {
        const int ax = std::min(x0, o.x0), ay = std::min(y0, o.y0);
        const int bx = std::max(x0 + w, o.x0 + o.w), by = std::max(y0 + h, o.y0 + o.h);
        return {ax, ay, bx - ax, by - ay};
    }
    Window Clipped(int width, int height) const {
        const int ax = std::max(0, x0), ay = std::max(0, y0);
        const int bx = std::min(width, x0 + w), by = std::min(height, y0 + h);
        return {ax, ay, std::max(0, bx - ax), std::max(0, by - ay)};
    }
};

// An object that stands out from a calm surround: the material of most changes.
struct Blob {
    double cx = 0, cy = 0;      // centroid
    double extent = 0;          // farthest object pixel from the centroid
    Window box;                 // holds the soft mask
    Plane mask;                 // 0..1 over `box`
    float ring[3] = {0, 0, 0};  // mean Lab colour around it
    float ringSpread = 0;       // how much the surround varies (mean colour difference)
    float contrast = 0;         // mean colour difference of the object from its surround
    float chroma = 0;           // mean chroma of the object
    int area = 0;
    float compactness = 0;  // area over the disc of its extent: 1 for a disc, low for slivers
    float MaskAt(int x, int y) const {
        return box.Contains(x, y) ? mask.At(x - box.x0, y - box.y0) : 0.f;
    }
};

struct Scene {
    const Picture& rgb;
    Picture lab;
    int width, height;
    explicit Scene(const Picture& photo)
        : rgb(photo), lab(RgbToLab(photo)), width(photo.width), height(photo.height) {}
};

float Dist2(const float* a, const float* b) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
           (a[2] - b[2]) * (a[2] - b[2]);
}

// A soft mask from a binary one: grown by `grow` pixels, its edge blurred over about two
// pixels, the object itself left fully covered.
Plane SoftMask(const Plane& binary, int grow) {
    Plane grown(binary.width, binary.height);
    for (int y = 0; y < binary.height; ++y)
        for (int x = 0; x < binary.width; ++x) {
            float v = 0;
            for (int dy = -grow; dy <= grow && v == 0; ++dy)
                for (int dx = -grow; dx <= grow; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (dx * dx + dy * dy > grow * grow + 1) continue;
                    if (sx >= 0 && sy >= 0 && sx < binary.width && sy < binary.height &&
                        binary.At(sx, sy) > 0) {
                        v = 1;
                        break;
                    }
                }
            grown.At(x, y) = v;
        }
    Plane soft = Blur(grown, 1.2f);
    for (std::size_t i = 0; i < soft.values.size(); ++i)
        soft.values[i] = std::max(binary.values[i], std::min(1.f, soft.values[i] * 1.15f));
    return soft;
}

// Square dilation by `radius` pixels, one axis after the other.
Plane Dilate(const Plane& in, int radius) {
    Plane rows(in.width, in.height), out(in.width, in.height);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            if (in.At(x, y) <= 0) continue;
            for (int k = std::max(0, x - radius); k <= std::min(in.width - 1, x + radius); ++k)
                rows.At(k, y) = 1;
        }
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            if (rows.At(x, y) <= 0) continue;
            for (int k = std::max(0, y - radius); k <= std::min(in.height - 1, y + radius); ++k)
                out.At(x, k) = 1;
        }
    return out;
}

// Whether an object's surround lets a change of this kind look natural: clones need a
// surround that is one texture all round; mirroring and resizing rework a disc that
// includes the surround, so it must be calmer still.
bool Suits(ChangeKind kind, const Blob& b) {
    switch (kind) {
        // A recoloured sliver or ragged streak reads as a smear of paint.
        case ChangeKind::Recolour:
            return b.compactness >= 0.2f;
        // What disappears or appears must stand out from its surround, or the player
        // sees texture traded for texture.
        case ChangeKind::Removal:
        case ChangeKind::Duplicate:
        case ChangeKind::Move:
            return b.ringSpread <= 20 && b.contrast >= 18;
        case ChangeKind::Mirror:
        case ChangeKind::Resize:
            return b.ringSpread <= 10 && b.contrast >= 16;
    }
    return false;
}

// Segments of the picture: regions of similar colour with a clear edge around them,
// found by merging neighbouring pixels in order of their colour difference (a
// graph-based segmentation). A segment of a fitting size
// is an object: a petal, a boat, a stone, a cloud.
struct Segmentation {
    std::vector<int> label;  // per pixel
    int width = 0, height = 0;
};

class DisjointSets {
public:
    explicit DisjointSets(int n)
        : parent_(static_cast<std::size_t>(n)),
          size_(static_cast<std::size_t>(n), 1),
          inner_(static_cast<std::size_t>(n), 0.f) {
        for (int i = 0; i < n; ++i) parent_[static_cast<std::size_t>(i)] = i;
    }
    int Find(int x) {
        while (parent_[static_cast<std::size_t>(x)] != x) {
            auto& p = parent_[static_cast<std::size_t>(x)];
            p = parent_[static_cast<std::size_t>(p)];
            x = p;
        }
        return x;
    }
    int Size(int root) const { return size_[static_cast<std::size_t>(root)]; }
    float Inner(int root) const { return inner_[static_cast<std::size_t>(root)]; }
    void Join(int a, int b, float weight) {
        if (size_[static_cast<std::size_t>(a)] < size_[static_cast<std::size_t>(b)])
            std::swap(a, b);
        parent_[static_cast<std::size_t>(b)] = a;
        size_[static_cast<std::size_t>(a)] += size_[static_cast<std::size_t>(b)];
        inner_[static_cast<std::size_t>(a)] = weight;
    }

private:
    std::vector<int> parent_, size_;
    std::vector<float> inner_;
};

struct Edge {
    int a, b;
    float weight;
};

// Every pair of 8-neighbours, by increasing colour difference.
std::vector<Edge> SortedEdges(const Picture& smooth) {
    const int w = smooth.width, h = smooth.height;
    // Counting sort on the weight in tenths of a colour difference.
    constexpr int kBuckets = 2048;
    auto bucketOf = [](float d) { return std::min(kBuckets - 1, static_cast<int>(d * 10)); };
    std::vector<Edge> edges;
    edges.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* p = smooth.At(x, y);
            auto add = [&](int nx, int ny) {
                edges.push_back({y * w + x, ny * w + nx, DeltaE(p, smooth.At(nx, ny))});
            };
            if (x + 1 < w) add(x + 1, y);
            if (y + 1 < h) add(x, y + 1);
            if (x + 1 < w && y + 1 < h) add(x + 1, y + 1);
            if (x > 0 && y + 1 < h) add(x - 1, y + 1);
        }
    std::vector<int> start(kBuckets + 1, 0);
    for (const Edge& e : edges) ++start[static_cast<std::size_t>(bucketOf(e.weight)) + 1];
    for (int i = 0; i < kBuckets; ++i)
        start[static_cast<std::size_t>(i) + 1] += start[static_cast<std::size_t>(i)];
    std::vector<Edge> sorted(edges.size());
    for (const Edge& e : edges)
        sorted[static_cast<std::size_t>(start[static_cast<std::size_t>(bucketOf(e.weight))]++)] = e;
    return sorted;
}

Segmentation Segment(const std::vector<Edge>& edges, int w, int h, float scale) {
    DisjointSets sets(w * h);
    for (const Edge& e : edges) {
        const int a = sets.Find(e.a), b = sets.Find(e.b);
        if (a == b) continue;
        const float ta = sets.Inner(a) + scale / sets.Size(a);
        const float tb = sets.Inner(b) + scale / sets.Size(b);
        if (e.weight <= std::min(ta, tb)) sets.Join(a, b, e.weight);
    }
    // Specks join their most similar neighbour.
    for (const Edge& e : edges) {
        const int a = sets.Find(e.a), b = sets.Find(e.b);
        if (a != b && (sets.Size(a) < 60 || sets.Size(b) < 60)) sets.Join(a, b, e.weight);
    }
    Segmentation out;
    out.width = w;
    out.height = h;
    out.label.resize(static_cast<std::size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) out.label[static_cast<std::size_t>(i)] = sets.Find(i);
    return out;
}

// The segments that can carry a change, with what surrounds each.
void AddObjects(const Scene& s, const Segmentation& seg, double maxExtent,
                std::vector<Blob>& objects) {
    struct Stats {
        int area = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    };
    std::map<int, Stats> stats;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            Stats& st = stats[seg.label[static_cast<std::size_t>(y) * s.width + x]];
            ++st.area;
            st.minX = std::min(st.minX, x);
            st.minY = std::min(st.minY, y);
            st.maxX = std::max(st.maxX, x);
            st.maxY = std::max(st.maxY, y);
        }
    constexpr int kPad = 4, kBand = 9, kGap = 2;
    for (const auto& [label, st] : stats) {
        const int bw = st.maxX - st.minX + 1, bh = st.maxY - st.minY + 1;
        if (st.area < 500 || st.area > 16000) continue;
        if (std::max(bw, bh) > 2 * maxExtent) continue;
        if (st.area < 0.25 * bw * bh) continue;  // straggly: a crack, an outline
        if (st.minX < kBand + kPad || st.minY < kBand + kPad || st.maxX >= s.width - kBand - kPad ||
            st.maxY >= s.height - kBand - kPad)
            continue;
        Blob b;
        b.area = st.area;
        b.box = {st.minX - kPad, st.minY - kPad, bw + 2 * kPad, bh + 2 * kPad};
        Plane binary(b.box.w, b.box.h);
        double mx = 0, my = 0, chroma = 0, inside[3] = {0, 0, 0};
        for (int y = st.minY; y <= st.maxY; ++y)
            for (int x = st.minX; x <= st.maxX; ++x) {
                if (seg.label[static_cast<std::size_t>(y) * s.width + x] != label) continue;
                binary.At(x - b.box.x0, y - b.box.y0) = 1;
                mx += x;
                my += y;
                const float* p = s.lab.At(x, y);
                chroma += std::hypot(p[1], p[2]);
                for (int c = 0; c < 3; ++c) inside[c] += p[c];
            }
        b.cx = mx / b.area + 0.5;
        b.cy = my / b.area + 0.5;
        b.chroma = static_cast<float>(chroma / b.area);
        for (int y = st.minY; y <= st.maxY; ++y)
            for (int x = st.minX; x <= st.maxX; ++x)
                if (binary.At(x - b.box.x0, y - b.box.y0) > 0)
                    b.extent = std::max(b.extent, std::hypot(x + 0.5 - b.cx, y + 0.5 - b.cy));
        if (b.extent > maxExtent) continue;
        b.compactness = static_cast<float>(b.area / (kPi * b.extent * b.extent));
        // The surround: pixels up to kBand away from the segment but not right at its
        // edge (whose own blur would count as unrest), in eight sectors.
        constexpr int kSectors = 8;
        double ring[3] = {0, 0, 0}, sector[kSectors][3] = {};
        int count = 0, sectorCount[kSectors] = {};
        std::vector<const float*> band;
        const Window outer{st.minX - kBand, st.minY - kBand, bw + 2 * kBand, bh + 2 * kBand};
        Plane inOuter(outer.w, outer.h);
        for (int y = st.minY; y <= st.maxY; ++y)
            for (int x = st.minX; x <= st.maxX; ++x)
                if (binary.At(x - b.box.x0, y - b.box.y0) > 0)
                    inOuter.At(x - outer.x0, y - outer.y0) = 1;
        const Plane nearEdge = Dilate(inOuter, kGap), nearBand = Dilate(inOuter, kBand);
        for (int y = 0; y < outer.h; ++y)
            for (int x = 0; x < outer.w; ++x) {
                if (nearEdge.At(x, y) > 0 || nearBand.At(x, y) <= 0) continue;
                const int px = outer.x0 + x, py = outer.y0 + y;
                const float* p = s.lab.At(px, py);
                band.push_back(p);
                const double angle = std::atan2(py - b.cy, px - b.cx) + kPi;
                const int k =
                    std::min(kSectors - 1, static_cast<int>(angle / (2 * kPi) * kSectors));
                for (int c = 0; c < 3; ++c) {
                    ring[c] += p[c];
                    sector[k][c] += p[c];
                }
                ++count;
                ++sectorCount[k];
            }
        if (count == 0) continue;
        for (int c = 0; c < 3; ++c) b.ring[c] = static_cast<float>(ring[c] / count);
        double spread = 0;
        for (const float* p : band) spread += std::sqrt(Dist2(p, b.ring));
        b.ringSpread = static_cast<float>(spread / count);
        // A surround that is one thing all round (not two trunks and a gap) counts as calm;
        // otherwise the object only takes changes that keep its outline.
        for (int k = 0; k < kSectors; ++k) {
            if (sectorCount[k] == 0) {
                b.ringSpread = 99;
                break;
            }
            float mean[3];
            for (int c = 0; c < 3; ++c) mean[c] = static_cast<float>(sector[k][c] / sectorCount[k]);
            if (Dist2(mean, b.ring) > 10.f * 10.f) b.ringSpread = std::max(b.ringSpread, 50.f);
        }
        float inMean[3];
        for (int c = 0; c < 3; ++c) inMean[c] = static_cast<float>(inside[c] / b.area);
        b.contrast = std::sqrt(Dist2(inMean, b.ring));
        if (b.contrast < 12) continue;  // no clear edge: a change would look smeared
        b.mask = SoftMask(binary, 1);
        objects.push_back(std::move(b));
    }
}

std::vector<Blob> FindObjects(const Scene& s, double maxExtent) {
    const Picture smooth = Blur(s.lab, 0.8f);
    std::vector<Blob> found;
    const std::vector<Edge> edges = SortedEdges(smooth);
    for (float scale : {40.f, 100.f, 250.f})
        AddObjects(s, Segment(edges, s.width, s.height, scale), maxExtent, found);
    // The same object found at two scales is kept once, in its clearest form.
    std::stable_sort(found.begin(), found.end(), [](const Blob& a, const Blob& b) {
        return a.contrast * std::sqrt(a.area) > b.contrast * std::sqrt(b.area);
    });
    std::vector<Blob> kept;
    for (Blob& b : found) {
        bool same = false;
        for (const Blob& k : kept)
            if (std::hypot(b.cx - k.cx, b.cy - k.cy) < 0.5 * std::max(b.extent, k.extent)) {
                same = true;
                break;
            }
        if (!same) kept.push_back(std::move(b));
    }
    return kept;
}

// A working copy of one region: the edit writes into `pixels` (RGB).
struct Edit {
    Window window;
    Picture pixels;
    Edit(const Picture& rgb, Window w) : window(w), pixels(w.w, w.h) {
        for (int y = 0; y < w.h; ++y)
            for (int x = 0; x < w.w; ++x) {
                const float* p = rgb.At(w.x0 + x, w.y0 + y);
                std::copy(p, p + 3, pixels.At(x, y));
            }
    }
    float* At(int x, int y) { return pixels.At(x - window.x0, y - window.y0); }
    void Blend(int x, int y, const float* rgb, float alpha) {
        float* p = At(x, y);
        for (int c = 0; c < 3; ++c) p[c] += (rgb[c] - p[c]) * alpha;
    }
};

bool InsidePicture(const Scene& s, const Window& w, int margin) {
    return w.x0 >= margin && w.y0 >= margin && w.x0 + w.w <= s.width - margin &&
           w.y0 + w.h <= s.height - margin;
}

Window Shifted(const Window& w, int dx, int dy) {
    return {w.x0 + dx, w.y0 + dy, w.w, w.h};
}

// How well the surround of `b` matches the surround of the same shape moved by (dx, dy),
// and how plain the moved area under the mask is: a low score means the moved area can
// stand in for the object's place (removal), or can receive it (duplicate).
struct PatchMatch {
    float bandError = 0;  // mean colour difference of the two surrounds
    float interior = 0;   // mean colour difference of the moved area from the object's surround
};

PatchMatch MatchAt(const Scene& s, const Blob& b, int dx, int dy) {
    PatchMatch m;
    double band = 0, inside = 0;
    int nb = 0, ni = 0;
    for (int y = b.box.y0; y < b.box.y0 + b.box.h; ++y)
        for (int x = b.box.x0; x < b.box.x0 + b.box.w; ++x) {
            const float a = b.mask.At(x - b.box.x0, y - b.box.y0);
            const float* moved = s.lab.At(x + dx, y + dy);
            if (a < 0.05f) {
                band += std::sqrt(Dist2(s.lab.At(x, y), moved));
                ++nb;
            } else {
                inside += std::sqrt(Dist2(moved, b.ring));
                ++ni;
            }
        }
    m.bandError = nb ? static_cast<float>(band / nb) : 1e9f;
    m.interior = ni ? static_cast<float>(inside / ni) : 1e9f;
    return m;
}

// The best nearby offset to clone background from over blob `b`.
std::optional<std::pair<int, int>> CloneSource(const Scene& s, const Blob& b, Random& rng) {
    std::optional<std::pair<int, int>> best;
    float bestScore = 1e9f;
    const double start = rng.Range(0, 2 * kPi);
    for (double factor : {1.15, 1.5, 2.0, 2.7})
        for (int k = 0; k < 16; ++k) {
            const double angle = start + k * kPi / 8;
            const double dist = factor * (b.extent * 2 + 6);
            const int dx = static_cast<int>(std::lround(std::cos(angle) * dist));
            const int dy = static_cast<int>(std::lround(std::sin(angle) * dist));
            if (!InsidePicture(s, Shifted(b.box, dx, dy), 1)) continue;
            const PatchMatch m = MatchAt(s, b, dx, dy);
            if (m.interior > std::max(9.f, 1.6f * b.ringSpread)) continue;  // not plain
            const float score = m.bandError + 0.5f * m.interior;
            if (score < bestScore) {
                bestScore = score;
                best = std::pair{dx, dy};
            }
        }
    if (best && bestScore > 6 + 1.8f * b.ringSpread) return std::nullopt;  // seams would show
    return best;
}

void CloneInto(Edit& e, const Scene& s, const Blob& b, int dx, int dy) {
    for (int y = b.box.y0; y < b.box.y0 + b.box.h; ++y)
        for (int x = b.box.x0; x < b.box.x0 + b.box.w; ++x) {
            const float a = b.mask.At(x - b.box.x0, y - b.box.y0);
            if (a > 0) e.Blend(x, y, s.rgb.At(x + dx, y + dy), a);
        }
}

std::optional<Edit> MakeRemoval(const Scene& s, const Blob& b, Random& rng) {
    auto source = CloneSource(s, b, rng);
    if (!source) return std::nullopt;
    Edit e(s.rgb, b.box);
    CloneInto(e, s, b, source->first, source->second);
    return e;
}

std::optional<Edit> MakeMove(const Scene& s, const Blob& b, Random& rng) {
    auto source = CloneSource(s, b, rng);
    if (!source) return std::nullopt;
    const double angle = rng.Range(0, 2 * kPi);
    const double dist = b.extent * rng.Range(0.7, 1.0) + 8;
    const int mx = static_cast<int>(std::lround(std::cos(angle) * dist));
    const int my = static_cast<int>(std::lround(std::sin(angle) * dist));
    const Window moved = Shifted(b.box, mx, my);
    if (!InsidePicture(s, moved, 4)) return std::nullopt;
    // The new place must be plain like the old surround, or the object would cover
    // something and the edit would show.
    if (MatchAt(s, b, mx, my).interior > std::max(10.f, 1.8f * b.ringSpread)) return std::nullopt;
    Edit e(s.rgb, b.box.Union(moved));
    CloneInto(e, s, b, source->first, source->second);
    for (int y = b.box.y0; y < b.box.y0 + b.box.h; ++y)
        for (int x = b.box.x0; x < b.box.x0 + b.box.w; ++x) {
            const float a = b.mask.At(x - b.box.x0, y - b.box.y0);
            if (a > 0) e.Blend(x + mx, y + my, s.rgb.At(x, y), a);
        }
    return e;
}

// A disc around the blob with a soft edge: mirror and resize rework the whole disc, so
// that the object and its plain surround move together.
float DiscAlpha(double d, double radius) {
    constexpr double kFeather = 5;
    if (d <= radius - kFeather) return 1;
    if (d >= radius) return 0;
    return static_cast<float>((radius - d) / kFeather);
}

std::optional<Edit> MakeMirror(const Scene& s, const Blob& b) {
    const double radius = b.extent + 7;
    const Window w{static_cast<int>(b.cx - radius) - 1, static_cast<int>(b.cy - radius) - 1,
                   static_cast<int>(2 * radius) + 3, static_cast<int>(2 * radius) + 3};
    if (!InsidePicture(s, w, 2)) return std::nullopt;
    Edit e(s.rgb, w);
    for (int y = w.y0; y < w.y0 + w.h; ++y)
        for (int x = w.x0; x < w.x0 + w.w; ++x) {
            const float a = DiscAlpha(std::hypot(x + 0.5 - b.cx, y + 0.5 - b.cy), radius);
            if (a <= 0) continue;
            const int mirrored = static_cast<int>(std::lround(2 * b.cx - x - 1));
            if (mirrored < 0 || mirrored >= s.width) return std::nullopt;
            e.Blend(x, y, s.rgb.At(mirrored, y), a);
        }
    return e;
}

// Bilinear sample of the photo.
void Sample(const Picture& p, double x, double y, float* out) {
    x = std::clamp(x - 0.5, 0.0, p.width - 1.001);
    y = std::clamp(y - 0.5, 0.0, p.height - 1.001);
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const float fx = static_cast<float>(x - ix), fy = static_cast<float>(y - iy);
    for (int c = 0; c < 3; ++c) {
        const float top = p.At(ix, iy)[c] * (1 - fx) + p.At(ix + 1, iy)[c] * fx;
        const float bottom = p.At(ix, iy + 1)[c] * (1 - fx) + p.At(ix + 1, iy + 1)[c] * fx;
        out[c] = top * (1 - fy) + bottom * fy;
    }
}

std::optional<Edit> MakeResize(const Scene& s, const Blob& b, Random& rng) {
    const double scale = rng.Range(1.35, 1.55);
    const double radius = b.extent * scale + 6;
    // The disc maps back onto the object and part of its surround; that part must be
    // the calm ring the blob was found in.
    const Window w{static_cast<int>(b.cx - radius) - 1, static_cast<int>(b.cy - radius) - 1,
                   static_cast<int>(2 * radius) + 3, static_cast<int>(2 * radius) + 3};
    if (!InsidePicture(s, w, 2)) return std::nullopt;
    Edit e(s.rgb, w);
    float rgb[3];
    for (int y = w.y0; y < w.y0 + w.h; ++y)
        for (int x = w.x0; x < w.x0 + w.w; ++x) {
            const float a = DiscAlpha(std::hypot(x + 0.5 - b.cx, y + 0.5 - b.cy), radius);
            if (a <= 0) continue;
            Sample(s.rgb, b.cx + (x + 0.5 - b.cx) / scale, b.cy + (y + 0.5 - b.cy) / scale, rgb);
            e.Blend(x, y, rgb, a);
        }
    return e;
}

std::optional<Edit> MakeRecolour(const Scene& s, const Blob& b, Random& rng) {
    Edit e(s.rgb, b.box);
    // Colourful objects turn a clearly different hue; grey ones (rock, cloth, a wall)
    // turn darker or lighter, as a tint on them looks painted on.
    const bool colourful = b.chroma >= 25;
    const double turn = rng.Range(110, 250) * kPi / 180;
    const float cs = static_cast<float>(std::cos(turn)), sn = static_cast<float>(std::sin(turn));
    float meanL = 0;
    for (int y = b.box.y0; y < b.box.y0 + b.box.h; ++y)
        for (int x = b.box.x0; x < b.box.x0 + b.box.w; ++x)
            if (b.mask.At(x - b.box.x0, y - b.box.y0) >= 1) meanL += s.lab.At(x, y)[0];
    meanL /= static_cast<float>(std::max(1, b.area));
    const bool darken = meanL > 50;
    float lab[3], rgb[3];
    for (int y = b.box.y0; y < b.box.y0 + b.box.h; ++y)
        for (int x = b.box.x0; x < b.box.x0 + b.box.w; ++x) {
            const float a = b.mask.At(x - b.box.x0, y - b.box.y0);
            if (a <= 0) continue;
            const float* p = s.lab.At(x, y);
            if (colourful) {
                lab[0] = p[0];
                lab[1] = (p[1] * cs - p[2] * sn) * 1.1f;
                lab[2] = (p[1] * sn + p[2] * cs) * 1.1f;
            } else {
                lab[0] = darken ? p[0] * 0.6f : std::min(100.f, p[0] + 24);
                lab[1] = p[1];
                lab[2] = p[2];
            }
            LabToRgb(lab, rgb);
            e.Blend(x, y, rgb, a);
        }
    return e;
}

// A copy of blob `b` placed with its centroid at (tx, ty), when the place is plain
// background of the same colour as the blob's own surround.
std::optional<Edit> MakeDuplicate(const Scene& s, const Blob& b, double tx, double ty) {
    const int dx = static_cast<int>(std::lround(tx - b.cx));
    const int dy = static_cast<int>(std::lround(ty - b.cy));
    const Window target = Shifted(b.box, dx, dy);
    if (!InsidePicture(s, target, 4)) return std::nullopt;
    const PatchMatch m = MatchAt(s, b, dx, dy);
    if (m.interior > std::max(8.f, 1.5f * b.ringSpread)) return std::nullopt;
    if (m.bandError > 7 + 1.8f * b.ringSpread) return std::nullopt;
    Edit e(s.rgb, target);
    for (int y = b.box.y0; y < b.box.y0 + b.box.h; ++y)
        for (int x = b.box.x0; x < b.box.x0 + b.box.w; ++x) {
            const float a = b.mask.At(x - b.box.x0, y - b.box.y0);
            if (a > 0) e.Blend(x + dx, y + dy, s.rgb.At(x, y), a);
        }
    return e;
}

// The changed pixels of an edit, after rounding to 8 bits.
std::vector<std::pair<int, int>> ChangedPixels(const Picture& photo, Edit& e) {
    std::vector<std::pair<int, int>> changed;
    for (int y = 0; y < e.window.h; ++y)
        for (int x = 0; x < e.window.w; ++x) {
            float* p = e.pixels.At(x, y);
            const float* o = photo.At(e.window.x0 + x, e.window.y0 + y);
            bool differs = false;
            for (int c = 0; c < 3; ++c) {
                p[c] = std::clamp(std::round(p[c]), 0.f, 255.f);
                differs = differs || p[c] != o[c];
            }
            if (differs) changed.push_back({e.window.x0 + x, e.window.y0 + y});
        }
    return changed;
}

}  // namespace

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
            if (area > m.strongArea) {
                m.strongArea = area;
                m.strongWidth = maxX - minX + 1;
                m.strongHeight = maxY - minY + 1;
                m.meanDelta = static_cast<float>(sum / area);
            }
        }
    return m;
}

VisibilityMeasure MeasureInCircle(const Picture& before, const Picture& after, const Circle& c) {
    const int x0 = std::max(0, static_cast<int>(c.x - c.r));
    const int y0 = std::max(0, static_cast<int>(c.y - c.r));
    const int x1 = std::min(before.width, static_cast<int>(std::ceil(c.x + c.r)));
    const int y1 = std::min(before.height, static_cast<int>(std::ceil(c.y + c.r)));
    if (x1 <= x0 || y1 <= y0) return {};
    return MeasureVisibility(before, after, x0, y0, x1 - x0, y1 - y0);
}

Circle RoundedForFile(const Circle& c) {
    constexpr double kUnits = 765.0 / 1080.0;
    auto two = [](double v) { return std::round(v * 100) / 100; };
    return {two(c.x * kUnits) / kUnits, two(c.y * kUnits) / kUnits, std::ceil(c.r)};
}

Circle EnclosingCircle(const std::vector<std::pair<int, int>>& pixels, double margin) {
    if (pixels.empty()) return {};
    // Only the leftmost and rightmost pixel of each row can be farthest from any centre;
    // their corners bound every pixel whole.
    std::vector<std::pair<double, double>> points;
    {
        std::vector<std::pair<int, int>> sorted = pixels;
        std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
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
    double r = 0;
    for (auto [x, y] : points) r = std::max(r, std::hypot(x - cx, y - cy));
    return {cx, cy, r + margin};
}

MadeDifferences MakeDifferences(const Picture& photo, const DifferenceRequest& request) {
    const Scene scene(photo);
    Random rng(MixSeed(request.seed, 0x5eed));
    std::vector<Blob> blobs = FindObjects(scene, request.maxRadius);
    // Shuffle the objects so that the seed, not the scan order, decides which are used.
    for (std::size_t i = blobs.size(); i > 1; --i)
        std::swap(blobs[i - 1],
                  blobs[static_cast<std::size_t>(rng.Int(0, static_cast<int>(i) - 1))]);

    MadeDifferences out;
    out.edited = photo;
    std::vector<bool> used(blobs.size(), false);

    constexpr std::array kCycle = {ChangeKind::Removal, ChangeKind::Recolour, ChangeKind::Duplicate,
                                   ChangeKind::Mirror,  ChangeKind::Move,     ChangeKind::Resize};
    const int offset = rng.Int(0, static_cast<int>(kCycle.size()) - 1);

    // Accepts an edit when it is visible, of a fair size and apart from the others.
    auto accept = [&](ChangeKind kind, Edit& e) -> bool {
        const auto changed = ChangedPixels(photo, e);
        if (changed.empty()) return false;
        Circle c = EnclosingCircle(changed, 2.0);
        c.r = std::max(c.r, request.minRadius);
        c = RoundedForFile(c);
        if (c.r > request.maxRadius * 1.45) return false;
        if (c.x - c.r < 2 || c.y - c.r < 2 || c.x + c.r > photo.width - 2 ||
            c.y + c.r > photo.height - 2)
            return false;
        for (const auto& d : out.differences)
            if (std::hypot(c.x - d.circle.x, c.y - d.circle.y) < MinCentreDistance(c.r, d.circle.r))
                return false;
        // Measured exactly as the level check measures it: on the picture with the
        // change in place, over the circle's square.
        for (auto [x, y] : changed) {
            const float* p = e.At(x, y);
            std::copy(p, p + 3, out.edited.At(x, y));
        }
        const VisibilityMeasure v = MeasureInCircle(photo, out.edited, c);
        if (!v.Passes()) {
            for (auto [x, y] : changed)
                std::copy(photo.At(x, y), photo.At(x, y) + 3, out.edited.At(x, y));
            return false;
        }
        out.differences.push_back({kind, c, v});
        return true;
    };

    // Would a change of about this size around (x, y) keep clear of the others?
    auto roomFor = [&](double x, double y, double r) {
        for (const auto& d : out.differences)
            if (std::hypot(x - d.circle.x, y - d.circle.y) < MinCentreDistance(r, d.circle.r))
                return false;
        return true;
    };

    auto tryKind = [&](ChangeKind kind) -> bool {
        int attempts = 0;
        if (kind == ChangeKind::Duplicate) {
            for (std::size_t i = 0; i < blobs.size() && attempts < 40; ++i) {
                const Blob& b = blobs[i];
                if (!Suits(kind, b) || b.extent + 4 > request.maxRadius) continue;
                for (int k = 0; k < 6; ++k) {
                    const double angle = rng.Range(0, 2 * kPi);
                    const double dist = rng.Range(2.6, 6.0) * (b.extent + 6);
                    const double tx = b.cx + std::cos(angle) * dist;
                    const double ty = b.cy + std::sin(angle) * dist;
                    if (!roomFor(tx, ty, std::max(request.minRadius, b.extent + 3))) continue;
                    ++attempts;
                    if (auto e = MakeDuplicate(scene, b, tx, ty); e && accept(kind, *e))
                        return true;
                }
            }
            return false;
        }
        for (std::size_t i = 0; i < blobs.size() && attempts < 30; ++i) {
            const Blob& b = blobs[i];
            if (used[i] || !Suits(kind, b)) continue;
            const double grow = kind == ChangeKind::Move     ? 2.0
                                : kind == ChangeKind::Resize ? 1.5
                                                             : 1.0;
            const double planned = std::max(request.minRadius, b.extent * grow + 6);
            if (planned > request.maxRadius * 1.45) continue;
            if (!roomFor(b.cx, b.cy, planned)) continue;
            ++attempts;
            std::optional<Edit> e;
            switch (kind) {
                case ChangeKind::Removal:
                    e = MakeRemoval(scene, b, rng);
                    break;
                case ChangeKind::Recolour:
                    e = MakeRecolour(scene, b, rng);
                    break;
                case ChangeKind::Mirror:
                    e = MakeMirror(scene, b);
                    break;
                case ChangeKind::Move:
                    e = MakeMove(scene, b, rng);
                    break;
                case ChangeKind::Resize:
                    e = MakeResize(scene, b, rng);
                    break;
                case ChangeKind::Duplicate:
                    break;
            }
            if (e && accept(kind, *e)) {
                used[i] = true;
                return true;
            }
        }
        return false;
    };

    const int count = std::clamp(request.count, 1, 10);
    // Recolouring fits almost any picture; kept to about half of a level, so that every
    // level also has things gone, added, moved or turned.
    const int maxRecolours = (count + 1) / 2 + 1;
    int recolours = 0;
    for (int made = 0, turn = 0; made < count && turn < count * 3; ++turn) {
        // Each turn wants the next kind of the cycle; when the picture has no place for
        // it, the other kinds are tried in cycle order.
        bool done = false;
        for (std::size_t k = 0; k < kCycle.size() && !done; ++k) {
            const ChangeKind kind = kCycle[(offset + turn + k) % kCycle.size()];
            if (kind == ChangeKind::Recolour && recolours >= maxRecolours) continue;
            done = tryKind(kind);
            if (done && kind == ChangeKind::Recolour) ++recolours;
        }
        if (!done) break;
        ++made;
    }
    return out;
}

}  // namespace levelmaker
