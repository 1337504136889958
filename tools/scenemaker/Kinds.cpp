/*
 * Looks up kinds in one table that is built on first use, and makes and draws items from its
 * entries. A kind or part name is found by a linear scan; MakeItem() takes its random choices from
 * the caller's generator, and DrawItem() passes the item to its kind's own draw function between
 * Begin() and End(). An item keeps a plain pointer to its KindInfo, so the kind it is made from
 * must outlive it.
 */
#include "tools/scenemaker/Kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Palette.h"

namespace scenemaker {

int KindInfo::PartIndex(std::string_view part) const {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (part == parts[i].name) return static_cast<int>(i);
    return -1;
}

namespace {

std::vector<KindInfo> MakeKinds() {
    std::vector<KindInfo> kinds;
    AddBackdrops(kinds);
    AddBuildings(kinds);
    AddNature(kinds);
    AddAnimals(kinds);
    AddSea(kinds);
    AddTableware(kinds);
    AddToys(kinds);
    AddGarden(kinds);
    AddBeach(kinds);
    AddFarm(kinds);
    AddMarket(kinds);
    AddNight(kinds);
    AddHome(kinds);
    AddSeasons(kinds);
    return kinds;
}

const std::vector<KindInfo>& Kinds() {
    static const std::vector<KindInfo> kinds = MakeKinds();
    return kinds;
}

}  // namespace

std::span<const KindInfo> AllKinds() {
    return Kinds();
}

const KindInfo& Kind(std::string_view name) {
    for (const KindInfo& k : Kinds())
        if (name == k.name) return k;
    std::fprintf(stderr, "scenemaker: no kind \"%.*s\"\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

Box Item::Bounds() const {
    const Box& b = kind->box;
    // Each corner is mirrored, scaled, turned, then moved: box {-10, -20, 10, 0} at size 2, angle
    // 90 and place (100, 100) gives {100, 80, 140, 120} before the outline is added.
    const double a = angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    Box out{1e9, 1e9, -1e9, -1e9};
    for (double px : {b.x0, b.x1})
        for (double py : {b.y0, b.y1}) {
            const double lx = (mirrored ? -px : px) * size, ly = py * size;
            const double qx = x + lx * c - ly * s, qy = y + lx * s + ly * c;
            out = {std::min(out.x0, qx), std::min(out.y0, qy), std::max(out.x1, qx),
                   std::max(out.y1, qy)};
        }
    // The outline reaches half its weight beyond the drawing, and a pixel more for the
    // smoothing of its edge.
    return out.Grown(Canvas::kOutline / 2 + 1);
}

std::string_view Family(const KindInfo& kind) {
    std::string_view first = kind.name;
    // Every kind of a family must list all the others, or its members would find different least
    // names: cup and mug naming each other both give cup.
    for (const char* s : kind.siblings) first = std::min(first, std::string_view(s));
    return first;
}

Item MakeItem(const KindInfo& kind, double x, double y, double size, levelmaker::Random& rng,
              Role role) {
    Item item;
    item.kind = &kind;
    item.role = role;
    item.x = x;
    item.y = y;
    item.size = size;
    if (kind.maxCount > 0) item.count = rng.Int(kind.minCount, kind.maxCount);
    item.variant = kind.variants > 1 ? rng.Int(0, kind.variants - 1) : 0;
    item.room = {x, y, x, y};
    for (const PartInfo& p : kind.parts) {
        Part part;
        // The first hue can come out of either branch: with four hues its chance is 0.35 + 0.65 /
        // 4, about 0.51. The list must not be empty, as front() needs an element.
        part.hue =
            rng.Unit() < 0.35
                ? p.hues.front()
                : p.hues[static_cast<std::size_t>(rng.Int(0, static_cast<int>(p.hues.size()) - 1))];
        if (p.patterned && rng.Unit() < 0.4) {
            part.pattern = static_cast<Pattern>(rng.Int(1, kPatternCount - 1));
            part.patternHue = Info(part.hue).lightness > 70 ? Hue::Coral : Hue::White;
        }
        item.parts.push_back(part);
    }
    return item;
}

void DrawItem(const Item& item, Canvas& canvas) {
    if (!item.shown) return;
    canvas.Begin(item);
    item.kind->draw(item, canvas);
    canvas.End();
}

}  // namespace scenemaker
