#include "tools/photoscene/RenderedLevel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <opencv2/core.hpp>
#include <opencv2/photo.hpp>

#include "engine/media/Texture.h"
#include "tools/levelmaker/LevelCheck.h"
#include "tools/levelmaker/Random.h"

namespace photoscene {

namespace fs = std::filesystem;
using levelmaker::Circle;
using levelmaker::Picture;

namespace {

// Raised whenever this file changes how a level is made from the renders, so that the
// cache renders again.
constexpr int kMakerVersion = 5;
constexpr int kAttempts = 4;
constexpr int kPictureQuality = 90;
constexpr double kCircleMargin = 3, kMinRadius = 30;
constexpr double kEdgeMargin = 10, kEdgeClear = 24;  // picture pixels
// Inside a region, a pixel belongs to the change when the edited render differs from
// the base by this much (8-bit, largest channel) after a light blur: the noise of two
// renders of one scene stays below it, anything a player could see does not.
constexpr float kNoise = 9.f;
constexpr double kMostOfOneKind = 0.4;
// The looks of the cleaned themes (ThemeLook). A cleaned change keeps the pixels where
// the cleaned edit differs from the cleaned base by more than kTrace (8-bit, largest
// channel), grown by kTraceGrow: past them the cleaning only ripples by a level or two.
constexpr int kCleanSamples = 128;
constexpr float kCleanStrength = 5.f;
constexpr float kTrace = 3.f;
constexpr int kTraceGrow = 2;

const char* const kSources[] = {"photoscene.py", "scenes.py", "kinds.py", "models.py",
                                "materials.py"};

fs::path ScriptDir() {
    return SECONDLOOK_PHOTOSCENE_DIR;
}

std::string Hex(std::uint64_t v, int digits) {
    char text[20];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(v));
    return std::string(text).substr(0, static_cast<std::size_t>(digits));
}

std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// What makes a level's picture: the recipe and every source that draws it.
std::uint64_t CacheKey(const RenderedRecipe& r) {
    // Of the reject list, only this theme's rendered pictures change what is made.
    std::vector<std::string> rejected;
    for (const auto& f : r.rejected)
        if (f.starts_with(r.theme + "-r")) rejected.push_back(f);
    nlohmann::json j = {{"theme", r.theme},   {"seed", r.seed},       {"count", r.count},
                        {"max", r.maxRadius}, {"id", r.id},           {"extra", r.extraMembers},
                        {"w", r.width},       {"h", r.height},        {"samples", r.samples},
                        {"tiny", r.tiny},     {"rejected", rejected}, {"v", kMakerVersion}};
    // Only a cleaned recipe names its cleaning: the levels made before it keep their keys.
    if (r.denoise > 0) j["denoise"] = r.denoise;
    std::uint64_t h = Fnv(0xcbf29ce484222325ull, j.dump());
    for (const char* s : kSources)
        h = Fnv(h, engine::files::ReadText(ScriptDir() / s).value_or(std::string("missing")));
    // The level making of the photo line (the grade, the check) is part of it too.
    return h;
}

levelmaker::ChangeKind GradeKind(const std::string& kind) {
    using levelmaker::ChangeKind;
    if (kind == "remove") return ChangeKind::Removal;
    if (kind == "add") return ChangeKind::Duplicate;
    if (kind == "move") return ChangeKind::Move;
    if (kind == "resize" || kind == "count") return ChangeKind::Resize;
    if (kind == "turn") return ChangeKind::Mirror;
    return ChangeKind::Recolour;
}

// A smaller render (the tests' tiny scenes) grown to the level's size pixel by pixel, so
// that a change stays as compact as it was.
Picture ToLevelSize(const Picture& p) {
    if (p.width == levelmaker::kPhotoWidth && p.height == levelmaker::kPhotoHeight) return p;
    Picture out(levelmaker::kPhotoWidth, levelmaker::kPhotoHeight);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            std::copy_n(p.At(x * p.width / out.width, y * p.height / out.height), 3, out.At(x, y));
    return out;
}

bool Same(const Picture& a, const Picture& b, int x, int y) {
    const float* p = a.At(x, y);
    const float* q = b.At(x, y);
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

float Srgb(float v) {
    v /= 255.f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float Gamma(float v) {
    v = std::clamp(v, 0.f, 1.f);
    return std::round(255.f *
                      (v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f));
}

struct Made {
    Candidate* c;
    std::vector<std::pair<int, int>> pixels;  // level pixels it changes
    Picture after;                            // the shown picture with only this change
    RenderedChange change;
};

// Changes over the whole picture, as the illustrated levels spread theirs: each half,
// left and right, top and bottom, holds at least a quarter of them (one at least), so
// that no row of the table holds them all.
template <typename M>
bool Spread(const std::vector<const M*>& chosen) {
    const int n = static_cast<int>(chosen.size());
    const int need = std::max(1, n / 4);
    int left = 0, top = 0;
    for (const M* m : chosen) {
        left += m->change.circle.x < levelmaker::kPhotoWidth / 2.0;
        top += m->change.circle.y < levelmaker::kPhotoHeight / 2.0;
    }
    return left >= need && n - left >= need && top >= need && n - top >= need;
}

// The asked number of changes from the pool: of different things, a finger apart, no
// kind more than its share, spread over the picture. Taken in the pool's order (the
// kinds in turn), then from the smallest circles up, then in orders of a fixed random
// sequence; the first that reaches the number spread out, else the largest.
template <typename M>
std::vector<const M*> ChooseFrom(const std::vector<M>& pool, int count, int mostOfOne) {
    std::vector<const M*> order;
    for (const M& m : pool) order.push_back(&m);
    std::vector<const M*> best;
    auto done = [&] { return static_cast<int>(best.size()) == count && Spread(best); };
    levelmaker::Random rng(0x5eed);
    for (int round = 0; round < 300 && !done(); ++round) {
        if (round == 1)
            std::stable_sort(order.begin(), order.end(), [](const M* a, const M* b) {
                return a->change.circle.r < b->change.circle.r;
            });
        if (round > 1)
            for (std::size_t k = order.size(); k > 1; --k)
                std::swap(order[k - 1], order[static_cast<std::size_t>(rng.Int(0, int(k) - 1))]);
        std::vector<const M*> chosen;
        std::map<std::string, int> kinds;
        for (const M* m : order) {
            if (static_cast<int>(chosen.size()) == count) break;
            if (kinds[m->change.kind] >= mostOfOne) continue;
            const bool apart = std::all_of(chosen.begin(), chosen.end(), [&](const M* o) {
                const Circle &a = o->change.circle, &b = m->change.circle;
                return o->c->object != m->c->object &&
                       std::hypot(a.x - b.x, a.y - b.y) >= levelmaker::MinCentreDistance(a.r, b.r);
            });
            if (!apart) continue;
            chosen.push_back(m);
            ++kinds[m->change.kind];
        }
        const bool full = static_cast<int>(chosen.size()) == count;
        if (chosen.size() > best.size() || (full && Spread(chosen))) best = std::move(chosen);
    }
    return best;
}

bool AwayFromTheEdges(const Circle& c, const std::vector<std::pair<int, int>>& pixels) {
    const double W = levelmaker::kPhotoWidth, H = levelmaker::kPhotoHeight;
    if (c.x - c.r < kEdgeMargin || c.y - c.r < kEdgeMargin || c.x + c.r > W - kEdgeMargin ||
        c.y + c.r > H - kEdgeMargin)
        return false;
    return std::all_of(pixels.begin(), pixels.end(), [&](auto p) {
        return p.first >= kEdgeClear && p.second >= kEdgeClear && p.first < W - kEdgeClear &&
               p.second < H - kEdgeClear;
    });
}

engine::Bytes OverlayPng(const Picture& shown, const Picture& edited) {
    engine::Texture overlay(shown.width, shown.height);
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            if (Same(shown, edited, x, y)) continue;
            std::uint8_t* o =
                overlay.pixels() + (static_cast<std::size_t>(y) * shown.width + x) * 4;
            for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(edited.At(x, y)[k]);
            o[3] = 255;
        }
    return overlay.EncodePng();
}

nlohmann::json GradeJson(const levelmaker::ChangeGrade& g) {
    return {{"contrast", g.contrast}, {"area", g.strongArea}, {"side", g.strongSide}};
}

// The cache holds the four files and the changes as made.
std::optional<RenderedLevel> FromCache(const fs::path& dir) {
    auto json = engine::files::ReadText(dir / "level.json");
    auto jpg = engine::files::ReadBytes(dir / "level.jpg");
    auto png = engine::files::ReadBytes(dir / "level.png");
    auto thumb = engine::files::ReadBytes(dir / "thumb.jpg");
    auto about = engine::files::ReadText(dir / "changes.json");
    if (!json || !jpg || !png || !thumb || !about) return std::nullopt;
    const auto doc = nlohmann::json::parse(*about, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    RenderedLevel level;
    level.files = {*jpg, *png, *json, *thumb, {}};
    level.fingerprint = doc.value("fingerprint", "");
    level.cached = true;
    for (const auto& c : doc.value("changes", nlohmann::json::array())) {
        RenderedChange ch;
        ch.kind = c.value("kind", "");
        ch.what = c.value("what", "");
        ch.visible = c.value("visible", 0.0);
        ch.changedPixels = c.value("pixels", 0);
        ch.circle = {c.value("x", 0.0), c.value("y", 0.0), c.value("r", 0.0)};
        ch.grade.contrast = c["grade"].value("contrast", 0.f);
        ch.grade.strongArea = c["grade"].value("area", 0);
        ch.grade.strongSide = c["grade"].value("side", 0);
        ch.colourBlind.contrast = c["colourBlind"].value("contrast", 0.f);
        level.changes.push_back(ch);
    }
    return level;
}

void ToCache(const fs::path& dir, const RenderedLevel& level) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    nlohmann::json changes = nlohmann::json::array();
    for (const auto& c : level.changes)
        changes.push_back({{"kind", c.kind},
                           {"what", c.what},
                           {"visible", c.visible},
                           {"pixels", c.changedPixels},
                           {"x", c.circle.x},
                           {"y", c.circle.y},
                           {"r", c.circle.r},
                           {"grade", GradeJson(c.grade)},
                           {"colourBlind", GradeJson(c.colourBlind)}});
    // The level files first, the note last: a note means the level is whole.
    engine::files::WriteAtomically(dir / "level.json", level.files.json);
    engine::files::WriteAtomically(dir / "level.jpg", level.files.jpg);
    engine::files::WriteAtomically(dir / "level.png", level.files.png);
    engine::files::WriteAtomically(dir / "thumb.jpg", level.files.thumbnail);
    engine::files::WriteAtomically(
        dir / "changes.json",
        nlohmann::json{{"fingerprint", level.fingerprint}, {"changes", changes}}.dump(1));
}

}  // namespace

const std::vector<std::string>& Themes() {
    static const std::vector<std::string> themes = {"breakfast", "desk",     "kitchen",
                                                    "playroom",  "craft",    "market",
                                                    "bookshelf", "bathroom", "bakery"};
    return themes;
}

RenderLook ThemeLook(const std::string& theme) {
    // Glass jars and bottles, chrome and the dark glass of a bathroom shelf show the
    // grain most; more samples take the speckles off their highlights, the cleaning the
    // fine grain off walls and cloth.
    if (theme == "breakfast" || theme == "bathroom") return {kCleanSamples, kCleanStrength};
    return {};
}

bool RendererAvailable() {
    return std::system("command -v blender >/dev/null 2>&1") == 0;
}

Picture Denoise(const Picture& rgb, float strength) {
    cv::Mat in(rgb.height, rgb.width, CV_8UC3), out;
    for (int y = 0; y < rgb.height; ++y)
        for (int x = 0; x < rgb.width; ++x) {
            const float* p = rgb.At(x, y);
            auto& q = in.at<cv::Vec3b>(y, x);
            for (int k = 0; k < 3; ++k)  // OpenCV's order is blue, green, red
                q[2 - k] = static_cast<std::uint8_t>(std::clamp(std::round(p[k]), 0.f, 255.f));
        }
    // Patches of 7, looked for within 21: a pixel's result reads pixels 13 away at most.
    cv::fastNlMeansDenoisingColored(in, out, strength, strength, 7, 21);
    Picture cleaned(rgb.width, rgb.height);
    for (int y = 0; y < rgb.height; ++y)
        for (int x = 0; x < rgb.width; ++x) {
            const auto& q = out.at<cv::Vec3b>(y, x);
            float* p = cleaned.At(x, y);
            for (int k = 0; k < 3; ++k) p[k] = q[2 - k];
        }
    return cleaned;
}

Picture CleanChange(const Picture& cleanBase, const Picture& edited, float strength) {
    const Picture cleaned = Denoise(edited, strength);
    const int w = cleanBase.width, h = cleanBase.height;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* a = cleanBase.At(x, y);
            const float* b = cleaned.At(x, y);
            if (std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) <
                kTrace)
                continue;
            for (int dy = -kTraceGrow; dy <= kTraceGrow; ++dy)
                for (int dx = -kTraceGrow; dx <= kTraceGrow; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    if (qx >= 0 && qy >= 0 && qx < w && qy < h) grown[qy * w + qx] = 1;
                }
        }
    Picture out = cleanBase;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (grown[static_cast<std::size_t>(y) * w + x])
                std::copy_n(cleaned.At(x, y), 3, out.At(x, y));
    return out;
}

Picture ColourBlind(const Picture& rgb) {
    // Machado, Oliveira and Fernandes' deuteranopia at full severity, in linear RGB.
    static constexpr float m[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                                      {0.280085f, 0.672501f, 0.047413f},
                                      {-0.011820f, 0.042940f, 0.968881f}};
    Picture out(rgb.width, rgb.height);
    for (std::size_t i = 0; i < rgb.channels.size(); i += 3) {
        const float l[3] = {Srgb(rgb.channels[i]), Srgb(rgb.channels[i + 1]),
                            Srgb(rgb.channels[i + 2])};
        for (int k = 0; k < 3; ++k)
            out.channels[i + k] = Gamma(m[k][0] * l[0] + m[k][1] * l[1] + m[k][2] * l[2]);
    }
    return out;
}

std::optional<Picture> Merge(const Picture& base, const Candidate& c) {
    const int w = c.x1 - c.x0, h = c.y1 - c.y0;
    if (w <= 2 || h <= 2 || c.region.width != base.width || c.region.height != base.height)
        return std::nullopt;
    levelmaker::Plane diff(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* a = base.At(c.x0 + x, c.y0 + y);
            const float* b = c.region.At(c.x0 + x, c.y0 + y);
            diff.At(x, y) =
                std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
        }
    const double scale = base.width / double(levelmaker::kPhotoWidth);
    const levelmaker::Plane soft =
        levelmaker::Blur(diff, static_cast<float>(std::max(0.7, 2.0 * scale)));
    // The strong pixels, in pieces; specks of noise are left out.
    std::vector<int> piece(static_cast<std::size_t>(w) * h, -1);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h, 0);
    const int minPiece = std::max(3, static_cast<int>(60 * scale * scale));
    // A piece on the region's border: noise when small (left out), the change cut off
    // by the region when not (the candidate is dropped).
    const int borderNoise = std::max(6, static_cast<int>(400 * scale * scale));
    auto onBorder = [&](int p) {
        const int x = p % w, y = p / w;
        return (x == 0 && c.x0 > 0) || (y == 0 && c.y0 > 0) || (x == w - 1 && c.x1 < base.width) ||
               (y == h - 1 && c.y1 < base.height);
    };
    int pieces = 0;
    std::vector<std::vector<int>> kept;
    for (int start = 0; start < w * h; ++start) {
        if (piece[start] >= 0 || soft.values[start] < kNoise) continue;
        std::vector<int> stack{start}, members;
        piece[start] = pieces;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            members.push_back(p);
            const int px = p % w, py = p / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int qx = px + dx, qy = py + dy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                    const int q = qy * w + qx;
                    if (piece[q] < 0 && soft.values[q] >= kNoise) {
                        piece[q] = pieces;
                        stack.push_back(q);
                    }
                }
        }
        ++pieces;
        const int size = static_cast<int>(members.size());
        if (std::any_of(members.begin(), members.end(), onBorder)) {
            if (size >= borderNoise) return std::nullopt;
            continue;
        }
        if (size >= minPiece) kept.push_back(std::move(members));
    }
    // The change itself is the largest piece; far smaller ones are the noise of
    // light that the change sends round the region.
    std::size_t largest = 0;
    for (const auto& k : kept) largest = std::max(largest, k.size());
    for (const auto& k : kept)
        if (k.size() * 5 >= largest)
            for (int p : k) mask[p] = 1;
    // Grown by a couple of pixels, so the change fades out as the render does.
    const int grow = scale < 0.5 ? 0 : static_cast<int>(std::round(2 * scale));
    std::vector<std::uint8_t> grown(mask.size(), 0);
    bool any = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!mask[y * w + x]) continue;
            any = true;
            for (int dy = -grow; dy <= grow; ++dy)
                for (int dx = -grow; dx <= grow; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    if (qx >= 0 && qy >= 0 && qx < w && qy < h) grown[qy * w + qx] = 1;
                }
        }
    if (!any) return std::nullopt;
    Picture out = base;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (grown[y * w + x])
                std::copy_n(c.region.At(c.x0 + x, c.y0 + y), 3, out.At(c.x0 + x, c.y0 + y));
    return out;
}

std::optional<Renders> RenderScene(const RenderedRecipe& recipe, std::uint64_t seed, int candidates,
                                   const std::vector<std::string>& kinds, const fs::path& work,
                                   std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Renders> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    nlohmann::json job = {{"theme", recipe.theme},
                          {"seed", seed % 1000000007ull},
                          {"tiny", recipe.tiny},
                          {"width", recipe.width},
                          {"height", recipe.height},
                          {"samples", recipe.samples},
                          {"threads", std::max(1, recipe.threads)},
                          {"candidates", candidates},
                          {"out", fs::absolute(work).string()}};
    if (!kinds.empty()) job["kinds"] = kinds;
    // A run already finished in this folder for the same job and scripts is read again.
    std::uint64_t sources = Fnv(0xcbf29ce484222325ull, job.dump());
    for (const char* s : kSources)
        sources = Fnv(sources, engine::files::ReadText(ScriptDir() / s).value_or("missing"));
    const std::string done = Hex(sources, 16);
    const bool finished = engine::files::ReadText(work / "done").value_or("") == done;
    if (!finished) {
        fs::remove_all(work, ec);
        fs::create_directories(work, ec);
    }
    if (!finished && !engine::files::WriteAtomically(work / "job.json", job.dump()))
        return fail("cannot write " + (work / "job.json").string());
    const std::string command = "blender -b --factory-startup --python-exit-code 1 --python '" +
                                (ScriptDir() / "photoscene.py").string() + "' -- '" +
                                (work / "job.json").string() + "' > '" +
                                (work / "blender.log").string() + "' 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (!finished && std::system(command.c_str()) != 0)
        return fail("blender failed; see " + (work / "blender.log").string());
    if (!finished) engine::files::WriteAtomically(work / "done", done);
    Renders out;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto read = [&](const std::string& name) {
        return levelmaker::DecodePicture(
            engine::files::ReadBytes(work / name).value_or(engine::Bytes{}));
    };
    out.base = read("base.png");
    if (out.base.width != recipe.width || out.base.height != recipe.height)
        return fail("blender wrote no picture of the asked size");
    const auto list = nlohmann::json::parse(
        engine::files::ReadText(work / "candidates.json").value_or(""), nullptr, false);
    if (!list.is_array()) return fail("blender wrote no list of edits");
    for (const auto& j : list) {
        Candidate c;
        c.kind = j.value("kind", "");
        c.what = j.value("what", "");
        c.object = j.value("object", 0);
        c.visible = j.value("visible", 0.0);
        const auto r = j.value("region", std::vector<int>{0, 0, 0, 0});
        if (r.size() != 4) continue;
        c.x0 = r[0], c.y0 = r[1], c.x1 = r[2], c.y1 = r[3];
        c.region = read(j.value("file", ""));
        if (c.region.width == recipe.width) out.candidates.push_back(std::move(c));
    }
    return out;
}

std::optional<RenderedLevel> LevelFromRenders(const RenderedRecipe& recipe, Renders& renders,
                                              std::string* why) {
    const int count = std::clamp(recipe.count, 5, 10);
    const int mostOfOne = std::max(2, static_cast<int>(count * kMostOfOneKind));
    const bool clean = recipe.denoise > 0;
    const Picture base =
        clean ? Denoise(ToLevelSize(renders.base), recipe.denoise) : ToLevelSize(renders.base);
    RenderedLevel level;
    level.files.jpg = levelmaker::EncodeJpg(base, kPictureQuality);
    const Picture shown = levelmaker::DecodePicture(level.files.jpg);
    const Picture shownBlind = ColourBlind(shown);

    // Every candidate that passes, in the order tried (the kinds in turn).
    std::vector<Made> pool;
    for (Candidate& c : renders.candidates) {
        const bool debug = std::getenv("PHOTOSCENE_DEBUG") != nullptr;
        const auto merged = Merge(renders.base, c);
        if (!merged) {
            if (debug) std::fprintf(stderr, "%s: cut off by its region\n", c.what.c_str());
            continue;
        }
        const Picture edited =
            clean ? CleanChange(base, ToLevelSize(*merged), recipe.denoise) : ToLevelSize(*merged);
        Made m{&c, {}, shown, {}};
        for (int y = 0; y < base.height; ++y)
            for (int x = 0; x < base.width; ++x)
                if (!Same(base, edited, x, y)) {
                    m.pixels.push_back({x, y});
                    std::copy_n(edited.At(x, y), 3, m.after.At(x, y));
                }
        if (m.pixels.empty()) continue;
        Circle circle = levelmaker::EnclosingCircle(m.pixels, kCircleMargin);
        circle.r = std::max(kMinRadius, circle.r);
        if (circle.r > recipe.maxRadius || !AwayFromTheEdges(circle, m.pixels)) {
            if (debug) std::fprintf(stderr, "%s: circle %.0f\n", c.what.c_str(), circle.r);
            continue;
        }
        const auto kind = GradeKind(c.kind);
        Picture afterBlind = shownBlind;  // only the changed pixels seen again
        {
            Picture changed(static_cast<int>(m.pixels.size()), 1);
            for (std::size_t k = 0; k < m.pixels.size(); ++k)
                std::copy_n(m.after.At(m.pixels[k].first, m.pixels[k].second), 3,
                            changed.At(static_cast<int>(k), 0));
            const Picture seen = ColourBlind(changed);
            for (std::size_t k = 0; k < m.pixels.size(); ++k)
                std::copy_n(seen.At(static_cast<int>(k), 0), 3,
                            afterBlind.At(m.pixels[k].first, m.pixels[k].second));
        }
        m.change = {c.kind,
                    c.what,
                    circle,
                    levelmaker::GradeChange(shown, m.after, circle, kind),
                    levelmaker::GradeChange(shownBlind, afterBlind, circle, kind),
                    c.visible,
                    static_cast<int>(m.pixels.size())};
        // What went shows the rendered ground, never a fill: the grade's rule against
        // smudged fills does not apply. Seen colour blind, the change must still be found
        // (contrast and size); its look is the same for every player.
        m.change.grade.detail = 1;
        const auto& blind = m.change.colourBlind;
        const bool foundColourBlind = blind.contrast >= blind.Bar() &&
                                      blind.strongArea >= levelmaker::Grading::kMinStrongArea &&
                                      blind.strongSide >= levelmaker::Grading::kMinStrongSide;
        if (!m.change.grade.Passes() || !foundColourBlind ||
            !levelmaker::MeasureInCircle(shown, m.after, circle).Passes()) {
            if (debug)
                std::fprintf(stderr,
                             "%s: grade %.1f/%.1f area %d side %d seam %.2f alike %d detail "
                             "%.2f, blind %.1f\n",
                             c.what.c_str(), m.change.grade.contrast, m.change.grade.Bar(),
                             m.change.grade.strongArea, m.change.grade.strongSide,
                             m.change.grade.seam, m.change.grade.lookAlikes, m.change.grade.detail,
                             m.change.colourBlind.contrast);
            continue;
        }
        if (debug)
            std::fprintf(stderr, "%s: fair, circle %.0f at %.0f,%.0f\n", c.what.c_str(), circle.r,
                         circle.x, circle.y);
        pool.push_back(std::move(m));
    }
    std::vector<const Made*> chosen = ChooseFrom(pool, count, mostOfOne);
    if (static_cast<int>(chosen.size()) < count || !Spread(chosen)) {
        if (why)
            *why = std::to_string(pool.size()) + " fair changes, " + std::to_string(chosen.size()) +
                   " apart" +
                   (static_cast<int>(chosen.size()) == count ? ", never spread out" : "");
        return std::nullopt;
    }
    Picture edited = shown;
    std::vector<levelmaker::DifferenceEntry> entries;
    for (const Made* m : chosen) {
        for (auto [x, y] : m->pixels) std::copy_n(m->after.At(x, y), 3, edited.At(x, y));
        entries.push_back(levelmaker::FileEntry(m->change.circle));
        level.changes.push_back(m->change);
    }
    level.files.png = OverlayPng(shown, edited);
    level.files.json = levelmaker::DifferenceJson(recipe.id, entries, recipe.extraMembers);
    const levelmaker::CropRect square = levelmaker::CentredCrop(base.width, base.height, 1.0);
    level.files.thumbnail =
        levelmaker::EncodeJpg(levelmaker::CropAndScale(base, square, levelmaker::kThumbnailSize,
                                                       levelmaker::kThumbnailSize),
                              levelmaker::kPhotoQuality);
    const auto report = levelmaker::CheckLevel(level.files.json, level.files.jpg, level.files.png,
                                               recipe.id ? std::optional(recipe.id) : std::nullopt);
    if (!report.Passes()) {
        if (why) *why = "the level check: " + report.problems.front();
        return std::nullopt;
    }
    return level;
}

std::optional<RenderedLevel> MakeRenderedLevel(const RenderedRecipe& recipe, std::string* error) {
    const std::string key = recipe.theme + "-" + Hex(CacheKey(recipe), 16);
    const fs::path cached = recipe.cache / key;
    if (!recipe.cache.empty())
        if (auto level = FromCache(cached)) return level;
    std::string why = "no scene offered " + std::to_string(recipe.count) + " fair differences";
    const int count = std::clamp(recipe.count, 5, 10);
    // The renders do not depend on how a level is assembled from them.
    const fs::path work = (recipe.cache.empty() ? fs::temp_directory_path() : recipe.cache) /
                          ("renders-" + recipe.theme + "-" + std::to_string(recipe.seed) + "-" +
                           std::to_string(recipe.width) + "x" + std::to_string(recipe.height) +
                           "-" + std::to_string(recipe.samples) + (recipe.tiny ? "-tiny" : ""));
    double seconds = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::uint64_t seed =
            levelmaker::MixSeed(recipe.seed, static_cast<std::uint64_t>(attempt));
        const std::string fingerprint = recipe.theme + "-r" + Hex(seed & 0xffffff, 6);
        if (std::find(recipe.rejected.begin(), recipe.rejected.end(), fingerprint) !=
            recipe.rejected.end())
            continue;
        const fs::path renders_dir = work.string() + "-" + std::to_string(attempt);
        auto renders = RenderScene(recipe, seed, std::min(36, 3 * count + 12 + 4 * attempt), {},
                                   renders_dir, error);
        if (!renders) return std::nullopt;
        seconds += renders->seconds;
        std::string whyNot;
        auto level = LevelFromRenders(recipe, *renders, &whyNot);
        if (!level) {
            why = fingerprint + ": " + whyNot;
            continue;
        }
        level->fingerprint = fingerprint;
        level->renderSeconds = seconds;
        std::error_code ec;
        for (int a = 0; a <= attempt; ++a)
            fs::remove_all(work.string() + "-" + std::to_string(a), ec);
        if (!recipe.cache.empty()) ToCache(cached, *level);
        return level;
    }
    // The renders of the attempts stay: a later run with the same scripts reads them again.
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace photoscene
