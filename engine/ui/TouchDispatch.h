#pragma once
// Buttons clicked by touches: a touch that begins on a button and ends on it clicks it.
// "On a button" means the topmost graphic under the finger that takes touches (its
// touchTarget set, no canvas group above letting touches through, inside every mask
// above it) belongs to the button's object or one under it. Buttons under a canvas group
// that is not interactable take no clicks, nor does a button in a scroll view that the
// touch was dragging.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Button;
class GameObject;
class Graphic;
class World;
struct Touch;

// Runs once a frame, right after the frame's touches (all of them) are read.
void DispatchTouches(const World& world, const std::vector<Touch>& touches);

// The topmost graphic taking touches under a screen point (pixels, origin bottom-left).
Graphic* GraphicAtScreenPoint(const World& world, Vec2 screenPoint);

// Where the touch that is clicking a button right now was lifted (screen pixels, origin
// bottom-left); outside a click, where the last click was. A click handler uses it to find
// what part of its object was tapped (a link in a text label).
Vec2 ClickPosition();

// Screen pixels (origin bottom-left) to canvas units.
Vec2 ScreenToCanvas(const World& world, Vec2 screenPoint);

}  // namespace engine
