/*
 * Turns a theme and a seed into a scene: BuildScene hands one random generator and an empty scene
 * to the theme's function, then hides some of the objects. Layout serves such functions: it makes
 * an item, and for an object that must find its own place it tests the copy caps and the room
 * before appending it to scene.items. The order of that list is also the drawing order, so things
 * behind have to be placed before things in front.
 */
#include "tools/scenemaker/Themes.h"

#include <array>
#include <cmath>

namespace scenemaker {

namespace {

constexpr std::array kThemes = {
    ThemeInfo{"street", BuildStreet},     ThemeInfo{"sea", BuildSea},
    ThemeInfo{"kitchen", BuildKitchen},   ThemeInfo{"toys", BuildToyShelf},
    ThemeInfo{"garden", BuildGarden},     ThemeInfo{"beach", BuildBeach},
    ThemeInfo{"farm", BuildFarm},         ThemeInfo{"market", BuildMarket},
    ThemeInfo{"night", BuildNight},       ThemeInfo{"bedroom", BuildBedroom},
    ThemeInfo{"bathroom", BuildBathroom}, ThemeInfo{"winter", BuildWinter},
    ThemeInfo{"new-year", BuildNewYear},  ThemeInfo{"spring", BuildSpring},
    ThemeInfo{"summer", BuildSummer},     ThemeInfo{"autumn", BuildAutumn},
    ThemeInfo{"park", BuildPark},         ThemeInfo{"fair", BuildFair},
    ThemeInfo{"orchard", BuildOrchard},   ThemeInfo{"starry-hill", BuildStarryHill},
};

// The share of objects a scene holds back as spares, for "add" edits to bring in.
constexpr double kSpareShare = 0.12;

}  // namespace

std::span<const ThemeInfo> AllThemes() {
    return kThemes;
}

const ThemeInfo* FindTheme(std::string_view name) {
    for (const ThemeInfo& t : kThemes)
        if (name == t.name) return &t;
    return nullptr;
}

Scene BuildScene(const ThemeInfo& theme, std::uint64_t seed, double enlarge) {
    Scene scene;
    scene.theme = theme.name;
    scene.seed = seed;
    scene.enlarge = enlarge;
    // The layout and the spares draw from this one generator, so a draw added, dropped or moved
    // changes what follows it for the same seed.
    levelmaker::Random rng(levelmaker::MixSeed(seed, 0x5ce7e));
    theme.build(scene, rng);
    // Spares are picked once the layout is done, so they count towards the copy caps. The role is
    // tested first, so fixtures and backdrops use up no draw.
    for (Item& item : scene.items)
        if (item.role == Role::Object && rng.Unit() < kSpareShare) item.shown = false;
    return scene;
}

// Hidden objects, fixtures and the backdrop are passed over, so a spare has to be tested again
// before it is shown.
bool FitsAmong(const Scene& scene, std::size_t index, const Item& item) {
    const Box b = item.Bounds();
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const Item& o = scene.items[i];
        if (i == index || o.role != Role::Object || !o.shown) continue;
        const Box ob = o.Bounds();
        if (o.layer == item.layer) {
            if (ob.Intersects(b.Grown(kGap))) return false;
            continue;
        }
        if (!ob.Intersects(b)) continue;
        const bool later = index > i;
        const Item& front = later ? item : o;
        const Item& back = later ? o : item;
        const Box fb = later ? b : ob, bb = later ? ob : b;
        // A back box of 80 by 100 may lose 0.35 * 8000 = 2800: an overlap of 40 by 60 (2400)
        // passes, 50 by 60 (3000) fails.
        const double w = std::min(fb.x1, bb.x1) - std::max(fb.x0, bb.x0);
        const double h = std::min(fb.y1, bb.y1) - std::max(fb.y0, bb.y0);
        if (front.y < back.y + kInFront || w * h > kMostCovered * bb.Width() * bb.Height())
            return false;
    }
    return true;
}

// The kind is compared first because the loop relies on both items having the same list of parts.
// Place and size do not count, nor does the pattern's colour on a plain part.
bool Identical(const Item& a, const Item& b) {
    if (a.kind != b.kind || a.variant != b.variant || a.count != b.count) return false;
    for (std::size_t p = 0; p < a.parts.size(); ++p) {
        const Part &x = a.parts[p], &y = b.parts[p];
        if (x.hue != y.hue || x.pattern != y.pattern || x.shown != y.shown ||
            (x.pattern != Pattern::Plain && x.patternHue != y.patternHue))
            return false;
    }
    return true;
}

int MostIdenticalCopies(const Scene& scene) {
    int most = 0;
    for (const Item& a : scene.items) {
        if (a.role == Role::Backdrop) continue;
        int copies = 0;
        for (const Item& b : scene.items) copies += Identical(a, b);
        most = std::max(most, copies);
    }
    return most;
}

// The item is not in the scene yet, so two copies there refuse a third. The kind cap binds objects
// only, but counts items of every role.
bool Layout::TooMany(const Item& item) const {
    int copies = 0, ofKind = 0;
    for (const Item& o : scene_.items) {
        copies += Identical(o, item);
        ofKind += o.kind == item.kind;
    }
    return copies >= kMostCopies || (item.role == Role::Object && ofKind >= kMostOfAKind);
}

// No room is tested here, and after 8 more looks the last one stays even if it is still a copy.
// The reference points into scene.items, so it must not be used after the next item is added.
Item& Layout::Put(const KindInfo& kind, double x, double y, double size, Role role, bool claim) {
    Item item = MakeItem(kind, x, y, size, rng_, role);
    // Another look for a fixture that would be a third copy of one already there.
    for (int i = 0; i < 8 && role != Role::Backdrop && TooMany(item); ++i)
        item = MakeItem(kind, x, y, size, rng_, role);
    scene_.items.push_back(std::move(item));
    const Box b = scene_.items.back().Bounds();
    if (claim && role != Role::Object) fixtures_.push_back(b);
    return scene_.items.back();
}

bool Layout::Free(const Item& item, bool overFixtures) const {
    const Box b = item.Bounds();
    if (b.x0 < 0 || b.y0 < 0 || b.x1 > kWidth || b.y1 > kHeight) return false;
    if (!FitsAmong(scene_, scene_.items.size(), item)) return false;
    if (!overFixtures)
        for (const Box& t : fixtures_)
            if (t.Intersects(b.Grown(kGap))) return false;
    return true;
}

Item* Layout::Place(const KindInfo& kind, const Spot& spot) {
    const Box& a = spot.area;
    for (int i = 0; i < spot.tries; ++i) {
        Item item = MakeItem(kind, rng_.Range(a.x0, a.x1), rng_.Range(a.y0, a.y1),
                             rng_.Range(spot.minSize, spot.maxSize) * scene_.enlarge, rng_);
        // Free() compares layers, so the layer has to be set before the test.
        item.layer = spot.layer;
        if (TooMany(item) || !Free(item, spot.overFixtures)) continue;
        item.room = spot.room.Empty() ? a : spot.room;
        scene_.items.push_back(std::move(item));
        return &scene_.items.back();
    }
    return nullptr;
}

void Layout::Sky(std::span<const char* const> kinds, const Box& area, int count) {
    Place(Kind("sun"), {.area = {area.x0 + 20, area.y0 + 20, area.x1 - 20, area.y0 + 50},
                        .minSize = 0.8,
                        .maxSize = 0.95});
    Scatter(kinds, {.area = area, .minSize = 0.85, .maxSize = 1.15}, count);
}

void Layout::HouseRow(const KindInfo& kind, double baseline, double widestGap) {
    // Each of the three shapes of house is as wide as this at size 1.
    constexpr double kHalfWidths[] = {110, 88, 118};
    // x is the left edge of the next house. At x 20, variant 0 and size 1 stand centred at 130 and
    // end at 240, so the next starts at 270 or later.
    for (double x = rng_.Range(8, 40);;) {
        const double size = rng_.Range(0.9, 1.05);
        const int variant = rng_.Int(0, 2);
        const double half = kHalfWidths[variant] * size;
        if (x + 2 * half > kWidth - 8) break;
        Put(kind, x + half, baseline, size, Role::Fixture, true).variant = variant;
        x += 2 * half + rng_.Range(30, widestGap);
    }
}

// A pick that finds no room is not replaced, so the result can be lower than the number of tries.
// With enlarge 2, a count of 22 gives 22 / 4 = 5.5, rounded to 6 tries. `kinds` must not be empty.
int Layout::Scatter(std::span<const char* const> kinds, const Spot& spot, int count) {
    int placed = 0;
    // Smaller things, more of them: as many as fit the same room.
    const int tries = static_cast<int>(std::lround(count / (scene_.enlarge * scene_.enlarge)));
    for (int i = 0; i < tries; ++i) {
        const char* name = kinds[static_cast<std::size_t>(rng_.Int(0, int(kinds.size()) - 1))];
        if (Place(Kind(name), spot)) ++placed;
    }
    return placed;
}

}  // namespace scenemaker
