/*
 * Turns anchors, pivot, offset, scale and rotation into sizes and affine maps. ParentSize and
 * ParentPivot put the screen in place of a missing parent, LocalToParent places one rectangle
 * within its parent, and LocalToCanvas chains those maps up to the root for the corner, bounds and
 * hit-test queries. Nothing is cached here, so a change to a parent shows in the next query.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Vec2 RectTransform::ParentSize() const {
    if (GameObject* p = owner_->parent()) return p->rect.size();
    return World::Current().screenSizeUI();
}

// A root's parent is the screen, whose coordinates start at its bottom-left corner.
Vec2 RectTransform::ParentPivot() const {
    if (GameObject* p = owner_->parent()) return p->rect.pivot;
    return {0, 0};
}

Vec2 RectTransform::size() const {
    // With anchors 0 and 1 in a parent 800 wide, a sizeDelta of -20 gives 780; with equal anchors
    // the parent's size drops out.
    return (anchorMax - anchorMin) * ParentSize() + sizeDelta;
}

void RectTransform::SetSize(Vec2 s) {
    // Solved against the parent's present size: if the anchors are apart, a later resize of the
    // parent changes the result again.
    sizeDelta = s - (anchorMax - anchorMin) * ParentSize();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

Affine RectTransform::LocalToParent() const {
    return LocalToParentAt(anchoredPosition);
}

Affine RectTransform::LocalToParentAt(Vec2 position) const {
    const Vec2 parentSize = ParentSize();
    // Parent coordinates start at the parent's pivot: in a parent 200 wide with pivot 0.5,
    // anchorMin 0 lies at -100.
    const Vec2 anchorBoxMin = parentSize * (anchorMin - ParentPivot());
    const Vec2 anchorBoxSize = (anchorMax - anchorMin) * parentSize;
    const Vec2 pivotAt = anchorBoxMin + anchorBoxSize * pivot + position;
    Affine m = Affine::Translate(pivotAt);
    if (rotation != 0) m = m * Affine::Rotate(rotation);
    // The rightmost map applies first, so scale and rotation act about the local origin, the
    // pivot, before it is moved to pivotAt.
    return m * Affine::Scale(scale);
}

Affine RectTransform::LocalToCanvas() const {
    Affine m = LocalToParent();
    for (GameObject* p = owner_->parent(); p; p = p->parent()) m = p->rect.LocalToParent() * m;
    return m;
}

Rect RectTransform::LocalRect() const {
    const Vec2 s = size();
    return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

Vec2 RectTransform::CanvasPosition() const {
    return LocalToCanvas().Apply({0, 0});
}

void RectTransform::SetCanvasPosition(Vec2 p) {
    Affine parentToCanvas;
    for (GameObject* q = owner_->parent(); q; q = q->parent())
        parentToCanvas = q->rect.LocalToParent() * parentToCanvas;
    // Under a parent scaled to nothing every place is the same place: nothing to move.
    const std::optional<Affine> canvasToParent = parentToCanvas.Inverse();
    if (!canvasToParent) return;
    // Both points are in parent coordinates, and anchoredPosition is a plain shift there, so their
    // difference can be added to it: a pivot at 30 wanted at 50 turns an offset of 5 into 25.
    anchoredPosition += canvasToParent->Apply(p) - LocalToParent().Apply({0, 0});
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    const Affine m = LocalToCanvas();
    const Rect r = LocalRect();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::CanvasBounds() const {
    const auto c = CanvasCorners();
    Vec2 lo = c[0], hi = c[0];
    // Under rotation any corner may be the outermost, so all four are compared.
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
    // Taking the point into local coordinates keeps the test exact for a rotated rectangle, whose
    // CanvasBounds also covers area outside it.
    const std::optional<Affine> canvasToLocal = LocalToCanvas().Inverse();
    return canvasToLocal && LocalRect().Contains(canvasToLocal->Apply(p));
}

Vec2 RectTransform::CanvasScale() const {
    Vec2 s = scale;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) s = s * p->rect.scale;
    return s;
}

}  // namespace engine
