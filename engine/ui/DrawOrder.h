#pragma once
// The order the UI is drawn in, which the touch dispatch walks backwards to find what lies
// on top: root objects by their canvas's sorting order (equal orders keep hierarchy
// order; a root without a canvas counts as order 0), then each root depth-first, parents
// before children. Inactive objects and everything under a switched-off canvas are
// skipped.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

// What the objects above pass down to an object.
struct DrawState {
    Affine toCanvas;            // the object's own coordinates to canvas units
    float alpha = 1;            // canvas-group alphas multiplied, the object's own included
    bool blocksTouches = true;  // no canvas group above (or on it) lets touches through
    std::optional<Rect> clip;   // canvas units: the rectangles of the masks above it
};

// Roots in drawing order.
std::vector<GameObject*> RootsInDrawOrder(const World& world);

// Intersection of two rectangles (empty when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

namespace draw_order_detail {

template <class Visit>
void Walk(GameObject& object, DrawState state, Visit& visit) {
    if (!object.activeSelf()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
    state.toCanvas = state.toCanvas * object.rect.LocalToParent();
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        state.alpha *= group->alpha;
        state.blocksTouches = state.blocksTouches && group->blocksTouches;
    }
    visit(object, state);
    if (object.children().empty()) return;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        const Rect own = object.rect.LocalRect();
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (Vec2 corner : {own.Min(), own.Max(), Vec2{own.x, own.y + own.height},
                            Vec2{own.x + own.width, own.y}}) {
            const Vec2 p = state.toCanvas.Apply(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
    }
    for (std::size_t i = 0; i < object.children().size(); ++i)
        Walk(*object.children()[i], state, visit);
}

}  // namespace draw_order_detail

// Calls visit(object, state) for every drawn object, in drawing order.
template <class Visit>
void VisitInDrawOrder(const World& world, Visit&& visit) {
    for (GameObject* root : RootsInDrawOrder(world))
        draw_order_detail::Walk(*root, DrawState{}, visit);
}

}  // namespace engine
