/*
 * Finds the topmost touchable graphic under a point and turns finger presses and lifts into button
 * clicks. DispatchTouches remembers, per finger, the button a touch began on; when the touch ends
 * it looks up the button again and clicks only if it is the same one, still interactable and not
 * in a list the finger was dragging. Both lookups go through GraphicAtScreenPoint, which replays
 * the drawing order and keeps the last hit. The presses and the last click position outlive a
 * single call, held in static storage.
 */
#include "engine/ui/TouchDispatch.h"

#include <map>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

struct Presses {
    const World* world = nullptr;
    std::map<int, Handle<Button>> byFinger;  // the button each finger went down on
};

Presses& CurrentPresses(const World& world) {
    static Presses presses;
    // Called with another world, this drops the old presses, so a touch begun in one world cannot
    // end as a click in the next.
    if (presses.world != &world) presses = {&world, {}};
    return presses;
}

Vec2 g_clickPosition;

bool Interactable(const Button& button) {
    if (!button.interactable || !button.IsActiveAndEnabled()) return false;
    for (const GameObject* o = &button.gameObject(); o; o = o->parent())
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>();
            g && g->enabled() && !g->interactable)
            return false;
    return true;
}

// A finger that dragged a list scrolled it: lifting it over a button in the list is no click.
bool ScrolledByFinger(const Button& button, int fingerId) {
    for (const GameObject* o = &button.gameObject(); o; o = o->parent())
        if (const ScrollView* list = o->GetComponent<ScrollView>();
            list && list->IsActiveAndEnabled() && list->ClaimsTouch(fingerId))
            return true;
    return false;
}

Button* ButtonAt(const World& world, Vec2 screenPoint) {
    Graphic* hit = GraphicAtScreenPoint(world, screenPoint);
    return hit ? hit->gameObject().GetComponentInParent<Button>() : nullptr;
}

}  // namespace

Vec2 ScreenToCanvas(const World& world, Vec2 screenPoint) {
    const int height = world.screenSize().y;
    // Both axes scale by the height, so units stay square: on a screen 2000 pixels high, pixel
    // (300, 500) becomes (150, 250). Without a height every point maps to the origin.
    return height > 0 ? screenPoint * (1000.f / static_cast<float>(height)) : Vec2{};
}

Graphic* GraphicAtScreenPoint(const World& world, Vec2 screenPoint) {
    const Vec2 p = ScreenToCanvas(world, screenPoint);
    Graphic* top = nullptr;
    VisitInDrawOrder(world, [&](GameObject& object, const DrawState& state) {
        // Returning rejects this object alone; the walk still visits its children, which are
        // tested against their own state.
        if (!state.blocksTouches || (state.clip && !state.clip->Contains(p))) return;
        // An object scaled to nothing (or under one) covers no point.
        const std::optional<Affine> canvasToLocal = state.toCanvas.Inverse();
        if (!canvasToLocal || !object.rect.LocalRect().Contains(canvasToLocal->Apply(p))) return;
        for (const auto& c : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            // Later objects are drawn on top, so each hit replaces the one before; on one object
            // the last matching component wins.
            if (graphic && graphic->enabled() && graphic->touchTarget) top = graphic;
        }
    });
    return top;
}

void DispatchTouches(const World& world, const std::vector<Touch>& touches) {
    Presses& presses = CurrentPresses(world);
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                // A press that lands on no usable button also clears whatever this finger id had
                // left from an earlier touch.
                if (Button* b = ButtonAt(world, touch.position); b && Interactable(*b))
                    presses.byFinger[touch.fingerId] = b->handle<Button>();
                else
                    presses.byFinger.erase(touch.fingerId);
                break;
            case TouchPhase::Ended: {
                auto it = presses.byFinger.find(touch.fingerId);
                if (it == presses.byFinger.end()) break;
                Handle<Button> pressed = it->second;
                // The handle is copied out first because erasing invalidates the iterator; the
                // entry goes whether or not a click follows.
                presses.byFinger.erase(it);
                Button* b = pressed.get();
                if (b && Interactable(*b) && !ScrolledByFinger(*b, touch.fingerId) &&
                    ButtonAt(world, touch.position) == b) {
                    // Set before Click, so that the handler can already read it through
                    // ClickPosition.
                    g_clickPosition = touch.position;
                    b->Click();
                }
                break;
            }
            case TouchPhase::Canceled:
                presses.byFinger.erase(touch.fingerId);
                break;
            // Moving does not cancel a press: a finger may slide off the button and back, and
            // still click it.
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
}

Vec2 ClickPosition() {
    return g_clickPosition;
}

}  // namespace engine
