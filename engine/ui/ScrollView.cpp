#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchDispatch.h"

namespace engine {

namespace {

// Below this speed (viewport units per second) a coasting or springing list comes to rest.
constexpr float kRestSpeed = 10;
// A spring-back this close to its end (viewport units) settles on it.
constexpr float kRestDistance = 0.5f;
// How quickly the measured drag speed follows the finger, per second.
constexpr float kVelocitySmoothing = 10;

bool IsWithin(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A child's rectangle in its parent's coordinates, its pivot placed at `position`.
Rect BoundsInParent(const RectTransform& rect, Vec2 position) {
    const Affine m = rect.LocalToParentAt(position);
    const Rect r = rect.LocalRect();
    const Vec2 corners[] = {m.Apply(r.Min()), m.Apply(r.Max()), m.Apply({r.x, r.y + r.height}),
                            m.Apply({r.x + r.width, r.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

bool ScrollView::ClaimsTouch(int fingerId) const {
    return fingerId == fingerId_ && (finger_ == Finger::Dragging || finger_ == Finger::Lifted);
}

ScrollView::Range ScrollView::ScrollRange() const {
    const GameObject* c = content.get();
    if (!c) return {};
    // Measured with the content at position 0, so that ends come out exact: the library
    // compares positions with 0.
    const Rect box = BoundsInParent(c->rect, {c->rect.anchoredPosition.x, 0});
    const Rect view = gameObject().rect.LocalRect();
    const float topAtTop = (view.y + view.height) - (box.y + box.height);
    const float bottomAtBottom = view.y - box.y;
    return {topAtTop, std::max(topAtTop, bottomAtBottom)};
}

void ScrollView::OnFrame() {
    GameObject* c = content.get();
    if (!c) return;
    assert(c->parent() == &gameObject() && "the content must be a child of the viewport");
    const float dt = Time::deltaTime();
    const std::optional<float> travel = FollowFinger();
    const float y = c->rect.anchoredPosition.y;
    if (travel) {
        const float next = Dragged(y, *travel);
        if (dt > 0)
            velocity_ = Lerp(velocity_, (next - y) / dt, std::min(1.f, kVelocitySmoothing * dt));
        MoveTo(next);
    } else {
        Coast(y, dt);
    }
}

void ScrollView::OnDeactivate() {
    finger_ = Finger::None;
    StopMovement();
}

const Touch* ScrollView::TrackedTouch() const {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (const Touch& t = Input::GetTouch(i); t.fingerId == fingerId_) return &t;
    return nullptr;
}

std::optional<float> ScrollView::FollowFinger() {
    // A lifted finger's last frame has passed; a finger missing or pressed anew was lost
    // while this list was not looking (switched off).
    const Touch* touch = finger_ == Finger::None ? nullptr : TrackedTouch();
    if (finger_ == Finger::Lifted || !touch || touch->phase == TouchPhase::Began)
        finger_ = Finger::None;

    if (finger_ == Finger::None) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch& t = Input::GetTouch(i);
            if (t.phase != TouchPhase::Began || !TakesTouchAt(t.position)) continue;
            finger_ = Finger::Pressed;
            fingerId_ = t.fingerId;
            downAt_ = t.position;
            StopMovement();  // a finger landing on a coasting list catches it
            break;
        }
        return std::nullopt;
    }

    const bool lifted = touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
    const float scale = ViewportUnitsPerPixel();
    float travel = touch->deltaPosition.y * scale;
    if (finger_ == Finger::Pressed) {
        if (Vec2::Distance(touch->position, downAt_) * scale <= dragThreshold) {
            if (lifted) finger_ = Finger::None;  // a tap: not the list's
            return std::nullopt;
        }
        finger_ = Finger::Dragging;
        // Catch up with the finger from where it landed, so the tile under it stays there.
        travel = (touch->position.y - downAt_.y) * scale;
    }
    if (lifted) finger_ = Finger::Lifted;
    return travel;
}

bool ScrollView::TakesTouchAt(Vec2 screenPoint) const {
    const World& world = World::Current();
    if (!gameObject().rect.ContainsCanvasPoint(ScreenToCanvas(world, screenPoint))) return false;
    // Whatever is drawn over the list (a popup) keeps the touch for itself.
    const Graphic* top = GraphicAtScreenPoint(world, screenPoint);
    return !top || IsWithin(top->gameObject(), gameObject());
}

float ScrollView::ViewportUnitsPerPixel() const {
    const World& world = World::Current();
    const int pixels = world.screenSize().y;
    const float viewportScale = gameObject().rect.CanvasScale().y;
    if (pixels <= 0 || viewportScale == 0) return 0;
    return world.screenSizeUI().y / static_cast<float>(pixels) / viewportScale;
}

// Past an end, finger travel d beyond it shows as s·d / (s + d), s the viewport's height:
// the content leaves the end at the finger's speed, slows down, and never gets a whole
// viewport away.
float ScrollView::Dragged(float y, float fingerTravel) const {
    if (movementType == MovementType::Unrestricted) return y + fingerTravel;
    const Range range = ScrollRange();
    const float s = gameObject().rect.LocalRect().height;
    if (s <= 0) return std::clamp(y + fingerTravel, range.min, range.max);
    const auto shown = [s](float travel) { return s * travel / (s + travel); };
    const auto travelled = [s](float shown) {
        shown = std::min(shown, 0.99f * s);  // set from outside farther than a drag gets
        return s * shown / (s - shown);
    };
    float finger = y;  // where the finger would have the content without resistance
    if (y > range.max) finger = range.max + travelled(y - range.max);
    if (y < range.min) finger = range.min - travelled(range.min - y);
    finger += fingerTravel;
    if (finger > range.max) return range.max + shown(finger - range.max);
    if (finger < range.min) return range.min - shown(range.min - finger);
    return finger;
}

void ScrollView::Coast(float y, float dt) {
    if (movementType == MovementType::Elastic) {
        const Range range = ScrollRange();
        const float end = std::clamp(y, range.min, range.max);
        if (y != end) {
            // One step of a critically damped spring: x(t) = (x0 + (v0 + w·x0)·t)·e^(-w·t).
            const float w = 1 / std::max(elasticity, 1e-3f);
            const float x = y - end;
            const float a = velocity_ + w * x;
            const float decay = std::exp(-w * dt);
            float next = (x + a * dt) * decay;
            velocity_ = (velocity_ - w * a * dt) * decay;
            if (std::abs(next) < kRestDistance && std::abs(velocity_) < kRestSpeed) {
                next = 0;
                velocity_ = 0;
            }
            MoveTo(end + next);
            return;
        }
    }
    if (velocity_ == 0) return;
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < kRestSpeed) {
        velocity_ = 0;
        return;
    }
    MoveTo(y + velocity_ * dt);
}

void ScrollView::MoveTo(float y) {
    RectTransform& rect = content->rect;
    if (y == rect.anchoredPosition.y) return;
    rect.anchoredPosition.y = y;
    if (onValueChanged) onValueChanged(rect.anchoredPosition);
}

}  // namespace engine
