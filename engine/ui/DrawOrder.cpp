/*
 * Lists the world's roots in the order they are drawn, and intersects rectangles for the clip that
 * the header's walk hands down.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

namespace engine {

std::vector<GameObject*> RootsInDrawOrder(const World& world) {
    std::vector<GameObject*> roots;
    roots.reserve(world.roots().size());
    for (const auto& r : world.roots()) roots.push_back(r.get());
    auto order = [](const GameObject* o) {
        const Canvas* c = o->GetComponent<Canvas>();
        return c ? c->sortingOrder.value() : 0;
    };
    // Must be stable: roots with orders 1, 0, 0 come out as second, third, first.
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const GameObject* a, const GameObject* b) { return order(a) < order(b); });
    return roots;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the clamp makes that width 0 instead of
    // -10.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace engine
