#pragma once
// A list the finger scrolls up and down. The scroll view's own rectangle is the viewport
// (add a RectMask to clip to it); `content` is a direct child of it that the finger moves
// vertically. Released, the content coasts on and slows down.
//
// Movement types, switchable at any time:
//   Elastic       the content stays over the viewport: dragged past an end it lags more
//                 and more behind the finger, and once let go a spring pulls it back;
//   Unrestricted  no ends at all, for lists without a real size (the level library
//                 moves a fixed pool of tile rows along as the content scrolls).
//
// A position is the content's anchoredPosition.y in viewport units; it grows as the
// finger pushes the content up, that is as the list is read further down.
//
// A touch belongs to the list when it begins inside the viewport and nothing drawn over
// the list (a popup) takes it. It becomes a drag once it has travelled `dragThreshold`;
// from then on the list claims it, and a button under that finger must not click
// (see ClaimsTouch).
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

struct Touch;

class ScrollView : public Component {
public:
    enum class MovementType { Unrestricted, Elastic };

    Handle<GameObject> content;  // a direct child of this object
    MovementType movementType = MovementType::Elastic;
    float decelerationRate = 0.135f;  // share of its speed a coasting list keeps per second
    float elasticity = 0.05f;         // time constant of the pull-back spring, seconds
    float dragThreshold = 10;         // viewport units a finger travels before the list follows
    // Called after every move the scroll view makes, with the content's anchoredPosition.
    std::function<void(Vec2)> onValueChanged;

    // Vertical speed of the content, viewport units per second (positive: moving up).
    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }
    bool IsDragging() const { return finger_ == Finger::Dragging; }
    // Whether this finger's touch is dragging the list: from the frame its drag starts
    // through the frame it is lifted. Its lift is then not a tap.
    bool ClaimsTouch(int fingerId) const;

    // The content positions at which the content covers the whole viewport; a content
    // shorter than the viewport has a single one, with its top at the viewport's top.
    struct Range {
        float min = 0, max = 0;
    };
    Range ScrollRange() const;

protected:
    void OnFrame() override;
    void OnDeactivate() override;

private:
    enum class Finger { None, Pressed, Dragging, Lifted };

    // The vertical distance the finger drags the content this frame, in viewport units;
    // nothing when no finger drags it.
    std::optional<float> FollowFinger();
    bool TakesTouchAt(Vec2 screenPoint) const;
    const Touch* TrackedTouch() const;
    float ViewportUnitsPerPixel() const;
    float Dragged(float y, float fingerTravel) const;
    void Coast(float y, float dt);
    void MoveTo(float y);

    Finger finger_ = Finger::None;
    int fingerId_ = 0;
    Vec2 downAt_;  // where the tracked finger landed, screen pixels
    float velocity_ = 0;
};

}  // namespace engine
