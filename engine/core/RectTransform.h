#pragma once
// The layout rectangle every scene object has. Positions are in canvas units: the screen is
// 1000 units high and width / height * 1000 wide, origin at the bottom-left.
//
// Within its parent's rectangle an object spans the anchor box (anchorMin..anchorMax, as
// fractions of the parent) grown by sizeDelta; its pivot (a fraction of its own size) sits
// at the anchor box's pivot point plus anchoredPosition; scale and rotation turn about the
// pivot. A root object's parent rectangle is the whole screen.
#include <array>

#include "engine/core/Drawn.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class RectTransform {
public:
    // Each drawn: a change to any of them counts (engine/core/Drawn.h).
    Drawn<Vec2> anchorMin{{0.5f, 0.5f}};
    Drawn<Vec2> anchorMax{{0.5f, 0.5f}};
    Drawn<Vec2> pivot{{0.5f, 0.5f}};
    Drawn<Vec2> anchoredPosition{{0, 0}};
    Drawn<Vec2> sizeDelta{{100, 100}};
    Drawn<Vec2> scale{{1, 1}};
    Drawn<float> rotation{0};  // degrees, anticlockwise

    explicit RectTransform(GameObject& owner) : owner_(&owner) {}

    // The rectangle's size in its own units (before its own scale).
    Vec2 size() const;
    // Sets sizeDelta so that size() becomes `size` with the current anchors.
    void SetSize(Vec2 size);
    // Fills the parent: anchors 0..1, no offset.
    void Stretch();
    void SetAnchors(Vec2 min, Vec2 max);

    // Own coordinates (origin at the pivot) to the parent's (origin at its pivot).
    Affine LocalToParent() const;
    // The same with the pivot placed at `position` instead of anchoredPosition.
    Affine LocalToParentAt(Vec2 position) const;
    // Own coordinates to canvas units.
    Affine LocalToCanvas() const;
    // The rectangle in own coordinates: from -size*pivot, of size size().
    Rect LocalRect() const;

    Vec2 CanvasPosition() const;  // the pivot, in canvas units
    // Moves the pivot there; under a parent scaled to 0 nothing moves.
    void SetCanvasPosition(Vec2 p);
    std::array<Vec2, 4> CanvasCorners() const;  // bottom-left, top-left, top-right, bottom-right
    Rect CanvasBounds() const;
    // False for every point when the object (or a parent) is scaled to 0.
    bool ContainsCanvasPoint(Vec2 p) const;
    Vec2 CanvasScale() const;  // own scale times every parent's

private:
    friend class GameObject;
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;

    GameObject* owner_;
};

}  // namespace engine
