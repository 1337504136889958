/*
 * Looks up themes by name and turns a theme and a seed into a scene. BuildScene fills in the
 * scene's settings, seeds one random sequence, hands both to the theme's build function and then
 * hides some of the objects laid out. A build function such as BuildToyShelf places its items
 * through Layout, which remembers claimed boxes in two lists, objects by layer and fixtures. Put
 * adds to them unchecked, while Place adds an object only once Free accepts its box.
 */
#include "tools/scenemaker/Themes.h"

#include <array>

namespace scenemaker {

namespace {

constexpr std::array kThemes = {
    ThemeInfo{"street", BuildStreet},     ThemeInfo{"sea", BuildSea},
    ThemeInfo{"kitchen", BuildKitchen},   ThemeInfo{"toys", BuildToyShelf},
    ThemeInfo{"garden", BuildGarden},     ThemeInfo{"beach", BuildBeach},
    ThemeInfo{"farm", BuildFarm},         ThemeInfo{"market", BuildMarket},
    ThemeInfo{"night", BuildNight},       ThemeInfo{"bedroom", BuildBedroom},
    ThemeInfo{"bathroom", BuildBathroom},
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
    levelmaker::Random rng(levelmaker::MixSeed(seed, 0x5ce7e));
    theme.build(scene, rng);
    // Runs after the layout, so a spare already has a clear place of its own and the draws here
    // cannot shift the layout. Only objects draw a number; of 50, about 6 end up hidden.
    for (Item& item : scene.items)
        if (item.role == Role::Object && rng.Unit() < kSpareShare) item.shown = false;
    return scene;
}

Item& Layout::Put(const KindInfo& kind, double x, double y, double size, Role role, bool claim) {
    scene_.items.push_back(MakeItem(kind, x, y, size, rng_, role));
    const Box b = scene_.items.back().Bounds();
    // An object put here counts as layer 0 and holds off later objects of that layer only. A
    // fixture holds off every layer, unless the spot sets `overFixtures`.
    if (claim && role == Role::Object) objects_.push_back({0, b});
    if (claim && role != Role::Object) fixtures_.push_back(b);
    return scene_.items.back();
}

bool Layout::Free(const Box& b, int layer, bool overFixtures) const {
    if (b.x0 < 0 || b.y0 < 0 || b.x1 > kWidth || b.y1 > kHeight) return false;
    const Box grown = b.Grown(kGap);
    for (const auto& [l, t] : objects_)
        if (l == layer && t.Intersects(grown)) return false;
    if (!overFixtures)
        for (const Box& t : fixtures_)
            if (t.Intersects(grown)) return false;
    return true;
}

Item* Layout::Place(const KindInfo& kind, const Spot& spot) {
    const Box& a = spot.area;
    for (int i = 0; i < spot.tries; ++i) {
        Item item = MakeItem(kind, rng_.Range(a.x0, a.x1), rng_.Range(a.y0, a.y1),
                             rng_.Range(spot.minSize, spot.maxSize) * scene_.enlarge, rng_);
        // A rejected try has already used up random numbers, so a change to a kind's box or to
        // `tries` shifts what is placed afterwards.
        if (!Free(item.Bounds(), spot.layer, spot.overFixtures)) continue;
        item.room = spot.room.Empty() ? a : spot.room;
        item.layer = spot.layer;
        objects_.push_back({spot.layer, item.Bounds()});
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
    for (double x = rng_.Range(8, 40);;) {
        const double size = rng_.Range(0.9, 1.05);
        const int variant = rng_.Int(0, 2);
        const double half = kHalfWidths[variant] * size;
        // The first house that would pass the right margin ends the row, even if a narrower shape
        // would fit. With x 8, variant 1 and size 1, the house is centred on 96 and the next
        // starts at 184 plus the gap.
        if (x + 2 * half > kWidth - 8) break;
        Put(kind, x + half, baseline, size, Role::Fixture, true).variant = variant;
        x += 2 * half + rng_.Range(30, widestGap);
    }
}

int Layout::Scatter(std::span<const char* const> kinds, const Spot& spot, int count) {
    int placed = 0;
    for (int i = 0; i < count; ++i) {
        const char* name = kinds[static_cast<std::size_t>(rng_.Int(0, int(kinds.size()) - 1))];
        if (Place(Kind(name), spot)) ++placed;
    }
    return placed;
}

}  // namespace scenemaker
