#include "tools/scenemaker/SceneLevel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/media/Texture.h"
#include "tools/levelmaker/LevelCheck.h"
#include "tools/levelmaker/Picture.h"
#include "tools/levelmaker/Random.h"
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

using levelmaker::Random;

namespace {

// Flat drawings show JPEG's ringing along their outlines sooner than photographs do.
constexpr int kPictureQuality = 92;
constexpr int kThumbnailQuality = 85;
constexpr int kAttempts = 48;
// Shuffled starts of the choice among a scene's fair edits: cheap beside drawing them.
constexpr int kStarts = 300;
// The tutorial's objects are this much larger than usual: fewer, plainer things.
constexpr double kTutorialEnlarge = 1.35;

struct Candidate {
    Edit edit;
    const KindInfo* before = nullptr;  // the kind of the thing changed
    Box reach;                         // what the edit may change
    Circle circle;  // from the half-size renders: a few pixels larger than the exact one
    PhoneMeasure phone;
    bool detail = false;  // IsDetail()
};

levelmaker::Picture ToPicture(const Raster& r) {
    levelmaker::Picture p(r.width, r.height);
    for (std::size_t i = 0; i < r.rgb.size(); ++i) p.channels[i] = r.rgb[i];
    return p;
}

engine::Texture ToTexture(const Raster& r) {
    engine::Texture t(r.width, r.height);
    for (std::size_t i = 0, n = static_cast<std::size_t>(r.width) * r.height; i < n; ++i) {
        for (int c = 0; c < 3; ++c) t.pixels()[i * 4 + c] = r.rgb[i * 3 + c];
        t.pixels()[i * 4 + 3] = 255;
    }
    return t;
}

Raster Crop(const Raster& r, int x0, int y0, int w, int h) {
    Raster out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        std::copy_n(r.At(x0, y0 + y), static_cast<std::size_t>(w) * 3,
                    &out.rgb[static_cast<std::size_t>(y) * w * 3]);
    return out;
}

Box ToBox(PixelBox p) {
    return {double(p.x), double(p.y), double(p.x + p.width), double(p.y + p.height)};
}

Circle CircleRound(const std::vector<std::pair<int, int>>& pixels) {
    Circle c = SmallestCircle(pixels);
    c.r = std::max(kMinRadius, c.r + kCircleMargin);
    return c;
}

bool AwayFromTheEdges(const Circle& c, const Box& changed) {
    return c.x - c.r >= kEdgeMargin && c.y - c.r >= kEdgeMargin &&
           c.x + c.r <= kWidth - kEdgeMargin && c.y + c.r <= kHeight - kEdgeMargin &&
           changed.x0 >= kEdgeClear && changed.y0 >= kEdgeClear &&
           changed.x1 <= kWidth - kEdgeClear && changed.y1 <= kHeight - kEdgeClear;
}

// The scene as the phone shows it, rendered once; each edit is then drawn again only
// around what it may change.
struct HalfView {
    const Scene& scene;
    Raster picture;  // the whole scene at half size
};

// Half-size pixels differ this much (summed over the channels) before they count as
// changed: a region drawn on its own may round a gradient or its border a little
// differently from the whole picture, never by more.
constexpr int kRegionNoise = 8;
// Half-size pixels at a region's border, where its own drawing may differ a little.
constexpr int kRegionBorder = 3;
// Changes smaller than this at phone scale are measured by the level check's own
// measure too (about three times its least area, and twice its least side).
constexpr int kCheckedBelowArea = 3 * levelmaker::Visibility::kMinStrongArea / 4;
constexpr int kCheckedBelowSide = levelmaker::Visibility::kMinStrongSide;

// The change of an edit with nothing but the backdrop around the thing: what it would
// show were nothing in front of it.
PhoneMeasure Alone(const Scene& scene, const Item& before, const Item& after, PixelBox at) {
    Scene a, b;
    for (const Item& item : scene.items)
        if (item.role == Role::Backdrop) a.items.push_back(item);
    b.items = a.items;
    a.items.push_back(before);
    b.items.push_back(after);
    const Box region{double(at.x), double(at.y), double(at.x + at.width), double(at.y + at.height)};
    return MeasureAtPhoneScale(Render(SceneSvg(a, region), at, 0.5),
                               Render(SceneSvg(b, region), at, 0.5));
}

bool ColourOnly(EditKind kind) {
    return kind == EditKind::Recolour || kind == EditKind::Repattern;
}

// The edit as a difference, when it passes every rule that concerns it alone (and why
// not, when it does not). Its circle comes from the half-size renders; Assemble()
// measures the exact one.
Refusal Judge(const HalfView& view, const Edit& edit, const Difficulty& d, Candidate& c) {
    c = {edit,
         view.scene.items[static_cast<std::size_t>(edit.item)].kind,
         Reach(view.scene, edit),
         {},
         {}};
    if (c.reach.Empty()) return Refusal::TooSmall;
    Scene after = view.scene;
    Apply(edit, after);
    const PixelBox at = PixelBox::Around(c.reach.Grown(2 * kRegionBorder + 4));
    const Raster changed = Render(SceneSvg(after, ToBox(at)), at, 0.5);
    const Raster before = Crop(view.picture, at.x / 2, at.y / 2, changed.width, changed.height);
    c.phone = MeasureAtPhoneScale(before, changed);
    const Item& was = view.scene.items[static_cast<std::size_t>(edit.item)];
    if (edit.kind == EditKind::Mirror) {
        // Mirrored, the thing must change in a good part of its drawing.
        Item gone = was;
        gone.shown = false;
        const PhoneMeasure mirrored = Alone(view.scene, was, edit.after, at);
        const PhoneMeasure whole = Alone(view.scene, was, gone, at);
        if (mirrored.strong < kLeastMirrored * whole.strong) return Refusal::Symmetric;
    }
    if (c.phone.area < d.minArea || c.phone.ShortSide() < kMinSide) return Refusal::TooSmall;
    if (c.phone.thickness < kFingerWidth) return Refusal::TooThin;
    if (c.phone.Whole() < kLeastWhole) return Refusal::Slivers;
    if (c.phone.contrast < d.minContrast) return Refusal::Faint;
    if (ColourOnly(edit.kind) && c.phone.blindContrast < d.minContrast) return Refusal::ColourBlind;
    if (edit.kind == EditKind::Recolour && c.phone.lightness < kMinLightness) return Refusal::Faint;
    // What stands in front may hide most of the change: compare it with the change of
    // the thing drawn alone.
    if (c.phone.strong < kLeastVisible * Alone(view.scene, was, edit.after, at).strong)
        return Refusal::Covered;
    // The changed pixels, each half-size pixel standing for its four picture pixels.
    std::vector<std::pair<int, int>> pixels;
    Box box{1e9, 1e9, -1e9, -1e9};
    for (int y = kRegionBorder; y < changed.height - kRegionBorder; ++y)
        for (int x = kRegionBorder; x < changed.width - kRegionBorder; ++x) {
            const std::uint8_t* p = before.At(x, y);
            const std::uint8_t* q = changed.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) <=
                kRegionNoise)
                continue;
            const int px = at.x + 2 * x, py = at.y + 2 * y;
            for (int k = 0; k < 4; ++k) pixels.push_back({px + k % 2, py + k / 2});
            box = box.Union({double(px), double(py), px + 2.0, py + 2.0});
        }
    // The faint smoothing round the change that the half-size pixels hide adds a pixel
    // or two to the exact circle.
    c.circle = CircleRound(pixels);
    c.circle.r += 2;
    if (c.circle.r > d.maxRadius) return Refusal::TooLarge;
    if (!AwayFromTheEdges(c.circle, box)) return Refusal::AtTheEdge;
    const double phoneRadius = c.circle.r / 2;
    if (c.phone.strong < kLeastFill * 3.14159 * phoneRadius * phoneRadius) return Refusal::Sparse;
    // A small change may still fall short of the level check's own measure (taken on
    // the whole-size pictures, blurred): measure it so here, before it is chosen.
    if (c.phone.area < kCheckedBelowArea || c.phone.ShortSide() < kCheckedBelowSide) {
        const PixelBox whole = PixelBox::Around(box.Grown(12));
        const Raster a = Render(SceneSvg(view.scene, ToBox(whole)), whole, 1);
        const Raster b = Render(SceneSvg(after, ToBox(whole)), whole, 1);
        if (!levelmaker::MeasureVisibility(ToPicture(a), ToPicture(b), 0, 0, whole.width,
                                           whole.height)
                 .Passes())
            return Refusal::TooSmall;
    }
    return Refusal::None;
}

std::optional<Candidate> Evaluate(const HalfView& view, const Edit& edit, const Difficulty& d,
                                  MakingStats& stats) {
    if (d.obviousOnly && edit.kind != EditKind::Remove && edit.kind != EditKind::Add &&
        edit.kind != EditKind::Recolour && edit.kind != EditKind::Swap)
        return std::nullopt;
    ++stats.evaluated;
    Candidate c;
    const Refusal why = Judge(view, edit, d, c);
    ++stats.refused[static_cast<std::size_t>(why)];
    if (why != Refusal::None) return std::nullopt;
    c.detail = IsDetail(edit);
    return c;
}

// The families a difference changes a thing of: two for a swap.
std::array<std::string_view, 2> Families(const Candidate& c) {
    return {Family(*c.before), Family(*c.edit.after.kind)};
}

bool Apart(const Candidate& a, const Candidate& b) {
    if (a.edit.item == b.edit.item || a.reach.Grown(2).Intersects(b.reach)) return false;
    for (std::string_view f : Families(a))
        for (std::string_view g : Families(b))
            if (f == g) return false;
    return std::hypot(a.circle.x - b.circle.x, a.circle.y - b.circle.y) >=
           levelmaker::MinCentreDistance(a.circle.r, b.circle.r);
}

// Changes over the whole picture: each half, left and right, top and bottom, holds at
// least a quarter of them (one at least).
bool Spread(const std::vector<Circle>& circles) {
    const int need = std::max(1, static_cast<int>(circles.size()) / 4);
    int left = 0, top = 0;
    for (const Circle& c : circles) {
        left += c.x < kWidth / 2.0;
        top += c.y < kHeight / 2.0;
    }
    const int n = static_cast<int>(circles.size());
    return left >= need && n - left >= need && top >= need && n - top >= need;
}

// Picks `d.count` candidates that go together: apart, of mixed kinds, spread out, and
// near the size the level leans to. Greedy, from many shuffled starts: the first few
// picks spread over the picture, the later ones prefer small circles, which leave room
// for more.
std::optional<std::vector<Candidate>> Choose(const std::vector<Candidate>& pool,
                                             const Difficulty& d, Random& rng) {
    const int most = MostOfOneKind(d.count);
    for (int start = 0; start < kStarts; ++start) {
        // The first half of the starts insist on the level's share of details; the
        // others take what the pool gives.
        const int details = start < kStarts / 2 ? d.details : 0;
        int detailsChosen = 0;
        std::vector<Candidate> chosen;
        std::array<int, kEditKinds> kinds{};
        std::vector<bool> used(pool.size(), false);
        std::vector<double> jitter(pool.size());
        for (double& j : jitter) j = rng.Unit();
        while (static_cast<int>(chosen.size()) < d.count) {
            double best = -1e18;
            int pick = -1;
            for (std::size_t i = 0; i < pool.size(); ++i) {
                const Candidate& c = pool[i];
                if (used[i] || kinds[static_cast<std::size_t>(c.edit.kind)] >= most) continue;
                double nearest = 1e9;
                bool fits = true;
                for (const Candidate& o : chosen) {
                    fits = fits && Apart(c, o);
                    nearest = std::min(
                        nearest, std::hypot(c.circle.x - o.circle.x, c.circle.y - o.circle.y));
                }
                if (!fits) continue;
                const double size = -std::fabs(std::log(c.phone.area / d.preferredArea));
                const double room =
                    chosen.size() < 4 ? std::min(1.0, nearest / 320) : -c.circle.r / d.maxRadius;
                const double wanted = c.detail && detailsChosen < details ? 2.0 : 0.0;
                const double score = size + 1.5 * room + 1.2 * jitter[i] + wanted;
                if (score > best) {
                    best = score;
                    pick = static_cast<int>(i);
                }
            }
            if (pick < 0) break;
            used[static_cast<std::size_t>(pick)] = true;
            ++kinds[static_cast<std::size_t>(pool[static_cast<std::size_t>(pick)].edit.kind)];
            detailsChosen += pool[static_cast<std::size_t>(pick)].detail;
            chosen.push_back(pool[static_cast<std::size_t>(pick)]);
        }
        if (detailsChosen < details) continue;
        std::vector<Circle> circles;
        for (const Candidate& c : chosen) circles.push_back(c.circle);
        if (static_cast<int>(chosen.size()) == d.count && Spread(circles)) return chosen;
    }
    return std::nullopt;
}

// Level 1 teaches the game: difference 1 is tapped first at zoom 1, difference 0 next
// after zooming in on it. Both are among the plainer half of the changes and far apart,
// difference 0 nearer the middle so that zooming on it stays inside the picture.
void OrderForTutorial(std::vector<Candidate>& d) {
    std::vector<int> areas;
    for (const auto& c : d) areas.push_back(c.phone.area);
    std::sort(areas.begin(), areas.end());
    const int median = areas[(areas.size() - 1) / 2];
    double best = -1e18;
    std::size_t bi = 0, bj = 1;
    for (std::size_t i = 0; i < d.size(); ++i)
        for (std::size_t j = 0; j < d.size(); ++j) {
            if (i == j) continue;
            const Circle& a = d[i].circle;
            const Circle& b = d[j].circle;
            const double apart = std::hypot(a.x - b.x, a.y - b.y);
            const double central = std::hypot(a.x - kWidth / 2.0, a.y - kHeight / 2.0);
            const bool plain = d[i].phone.area >= median && d[j].phone.area >= median;
            // Far enough apart first, then both plain, then difference 0 near the middle.
            const double score = (apart >= 0.4 * kWidth ? 1e9 : apart * 1e3) + (plain ? 1e6 : 0) +
                                 0.5 * apart - 2 * central;
            if (score > best) {
                best = score;
                bi = i;
                bj = j;
            }
        }
    std::vector<Candidate> ordered{d[bi], d[bj]};
    for (std::size_t k = 0; k < d.size(); ++k)
        if (k != bi && k != bj) ordered.push_back(d[k]);
    d = std::move(ordered);
}

// The level's files, or the differences that turned out unfit once measured exactly on
// the whole picture (a circle a little too large or too close, a change the level check
// finds too faint).
struct Assembly {
    std::optional<SceneLevel> level;
    std::vector<std::size_t> unfit;  // indices into the chosen differences
    std::string why;
};

Assembly Assemble(const Scene& scene, const std::vector<Candidate>& chosen,
                  const SceneRecipe& recipe) {
    Assembly out;
    Scene edited = scene;
    for (const Candidate& c : chosen) Apply(c.edit, edited);
    const Raster before = RenderScene(scene), after = RenderScene(edited);

    // Every changed pixel belongs to the difference whose edit reaches it.
    std::vector<std::vector<std::pair<int, int>>> pixels(chosen.size());
    for (auto p : ChangedPixels(before, after, PixelBox::Whole())) {
        const Box pixel{double(p.first), double(p.second), p.first + 1.0, p.second + 1.0};
        std::size_t owner = 0;
        while (owner < chosen.size() && !chosen[owner].reach.Grown(6).Intersects(pixel)) ++owner;
        if (owner == chosen.size()) {
            out.why = "a changed pixel lies outside every edit";
            return out;
        }
        pixels[owner].push_back(p);
    }
    SceneLevel level;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        Box box{1e9, 1e9, -1e9, -1e9};
        for (auto [x, y] : pixels[k]) box = box.Union({double(x), double(y), x + 1.0, y + 1.0});
        const Circle circle = CircleRound(pixels[k]);
        if (pixels[k].empty() || circle.r > recipe.difficulty.maxRadius + 3 ||
            !AwayFromTheEdges(circle, box))
            out.unfit.push_back(k);
        level.changes.push_back({chosen[k].edit.kind, chosen[k].edit,
                                 chosen[k].edit.Describe(scene), circle, chosen[k].phone,
                                 static_cast<int>(pixels[k].size()), chosen[k].detail});
    }
    for (std::size_t i = 0; i < chosen.size(); ++i)
        for (std::size_t j = i + 1; j < chosen.size(); ++j) {
            const Circle& a = level.changes[i].circle;
            const Circle& b = level.changes[j].circle;
            if (std::hypot(a.x - b.x, a.y - b.y) < levelmaker::MinCentreDistance(a.r, b.r))
                out.unfit.push_back(j);
        }
    if (!out.unfit.empty()) {
        out.why = "measured exactly, a difference broke a rule";
        return out;
    }

    const engine::Texture base = ToTexture(before);
    level.files.jpg = base.EncodeJpg(kPictureQuality);
    const auto shown = engine::Texture::Decode(level.files.jpg);
    // The overlay: the changed pixels as the edited picture has them, except where the
    // decoded picture already shows that colour.
    engine::Texture overlay(kWidth, kHeight);
    for (const auto& owned : pixels)
        for (auto [x, y] : owned) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            const std::uint8_t* b = &after.rgb[i * 3];
            const std::uint8_t* s = shown->pixels() + i * 4;
            if (b[0] == s[0] && b[1] == s[1] && b[2] == s[2]) continue;
            std::copy_n(b, 3, overlay.pixels() + i * 4);
            overlay.pixels()[i * 4 + 3] = 255;
        }
    level.files.png = overlay.EncodePng();

    std::vector<levelmaker::DifferenceEntry> entries;
    for (const SceneChange& c : level.changes) entries.push_back(levelmaker::FileEntry(c.circle));
    level.files.json = levelmaker::DifferenceJson(recipe.id, entries, recipe.extraMembers);
    const levelmaker::CropRect square = levelmaker::CentredCrop(kWidth, kHeight, 1.0);
    level.files.thumbnail = levelmaker::EncodeJpg(
        levelmaker::CropAndScale(ToPicture(before), square, levelmaker::kThumbnailSize,
                                 levelmaker::kThumbnailSize),
        kThumbnailQuality);

    const auto report = levelmaker::CheckLevel(level.files.json, level.files.jpg, level.files.png,
                                               recipe.id ? std::optional(recipe.id) : std::nullopt);
    for (std::size_t k = 0; k < report.differences.size(); ++k)
        if (!report.differences[k].visibility.Passes()) out.unfit.push_back(k);
    if (!out.unfit.empty()) {
        out.why = "the level check found a change too faint";
        return out;
    }
    if (!report.Passes()) {
        out.why = "the level check: " + report.problems.front();
        return out;
    }
    level.scene = scene;
    level.edited = std::move(edited);
    out.level = std::move(level);
    return out;
}

// The edits in turns of kind, so that the first few evaluated already mix them; a level
// that asks for details measures the edits of details first (few of them are fair at
// phone scale, and the choice needs them in its pool).
std::vector<Edit> ByKindInTurn(std::vector<Edit> edits, bool detailsFirst) {
    std::array<std::vector<Edit>, kEditKinds> byKind;
    std::vector<Edit> out;
    for (Edit& e : edits) {
        if (detailsFirst && IsDetail(e))
            out.push_back(std::move(e));
        else
            byKind[static_cast<std::size_t>(e.kind)].push_back(std::move(e));
    }
    for (std::size_t round = 0; out.size() < edits.size(); ++round)
        for (auto& list : byKind)
            if (round < list.size()) out.push_back(std::move(list[round]));
    return out;
}

}  // namespace

bool OneEditPerFamily(const Scene& scene, const std::vector<Edit>& edits) {
    std::vector<std::string_view> seen;
    for (const Edit& e : edits) {
        const std::string_view from = Family(*scene.items[static_cast<std::size_t>(e.item)].kind);
        const std::string_view to = Family(*e.after.kind);
        for (std::string_view f : seen)
            if (f == from || f == to) return false;
        seen.push_back(from);
        if (to != from) seen.push_back(to);
    }
    return true;
}

Refusal JudgeEdit(const Scene& scene, const Edit& edit, const Difficulty& difficulty) {
    const HalfView view{scene, RenderScene(scene, 0.5)};
    Candidate c;
    return Judge(view, edit, difficulty, c);
}

std::string Fingerprint(const std::string& theme, std::uint64_t seed, int attempt) {
    char text[16];
    std::snprintf(text, sizeof text, "%06llx",
                  static_cast<unsigned long long>(
                      levelmaker::MixSeed(seed, static_cast<std::uint64_t>(attempt)) & 0xffffff));
    return theme + "-" + text;
}

namespace {

std::optional<SceneLevel> MakeOfTheme(const SceneRecipe& recipe, int attempts, std::string* error) {
    const ThemeInfo* theme = FindTheme(recipe.theme);
    if (!theme) {
        if (error) *error = "no theme \"" + recipe.theme + "\"";
        return std::nullopt;
    }
    const Difficulty& d = recipe.difficulty;
    MakingStats stats;
    std::string why = "no scene offered " + std::to_string(d.count) + " fair differences";
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::string fingerprint = Fingerprint(recipe.theme, recipe.seed, attempt);
        if (std::find(recipe.rejected.begin(), recipe.rejected.end(), fingerprint) !=
            recipe.rejected.end())
            continue;
        const std::uint64_t seed =
            levelmaker::MixSeed(recipe.seed, static_cast<std::uint64_t>(attempt));
        const Scene scene =
            BuildScene(*theme, seed, recipe.tutorial ? kTutorialEnlarge : d.objectScale);
        const HalfView view{scene, RenderScene(scene, 0.5)};
        Random rng(levelmaker::MixSeed(seed, 0xed17));
        const std::vector<Edit> edits = ByKindInTurn(PossibleEdits(scene, rng), d.details > 0);
        const std::size_t detailEdits =
            d.details > 0
                ? static_cast<std::size_t>(std::count_if(edits.begin(), edits.end(), IsDetail))
                : 0;
        std::vector<Candidate> pool;
        std::size_t next = 0;
        // Evaluate edits until the pool offers a choice, choose, and make the files;
        // differences that fail the exact measure leave the pool and the choice is made
        // again.
        for (std::size_t want = static_cast<std::size_t>(3 * d.count);;
             want += static_cast<std::size_t>(d.count)) {
            for (; next < edits.size() && pool.size() < want; ++next)
                if (auto c = Evaluate(view, edits[next], d, stats)) pool.push_back(std::move(*c));
            auto chosen = Choose(pool, d, rng);
            // Short of details: measure the rest of them first.
            if (chosen && next < detailEdits &&
                std::count_if(chosen->begin(), chosen->end(),
                              [](const Candidate& c) { return c.detail; }) < d.details)
                continue;
            if (chosen) {
                if (recipe.tutorial) OrderForTutorial(*chosen);
                Assembly made = Assemble(scene, *chosen, recipe);
                if (made.level) {
                    made.level->fingerprint = fingerprint;
                    made.level->attempt = attempt;
                    made.level->stats = stats;
                    return std::move(made.level);
                }
                why = made.why;
                ++stats.unfitWhenExact;
                for (std::size_t k : made.unfit) {
                    const Edit& e = (*chosen)[k].edit;
                    std::erase_if(pool, [&](const Candidate& c) {
                        return c.edit.item == e.item && c.edit.kind == e.kind;
                    });
                }
                if (made.unfit.empty()) break;  // a fault of this scene: take the next one
            } else if (next >= edits.size()) {
                break;
            }
        }
    }
    if (error) *error = recipe.theme + " seed " + std::to_string(recipe.seed) + ": " + why;
    return std::nullopt;
}

}  // namespace

std::optional<SceneLevel> MakeSceneLevel(const SceneRecipe& recipe, std::string* error) {
    // The attempts shared among the themes: a theme whose scenes fall short a few times
    // seldom gives the level later.
    const int attempts = kAttempts / static_cast<int>(1 + recipe.otherThemes.size());
    auto made = MakeOfTheme(recipe, attempts, error);
    for (const std::string& other : recipe.otherThemes) {
        if (made) break;
        SceneRecipe instead = recipe;
        instead.theme = other;
        made = MakeOfTheme(instead, attempts, error);
    }
    return made;
}

}  // namespace scenemaker
