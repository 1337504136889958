#pragma once
// Small helpers for building screens in code: objects with a rectangle, images, labels and
// buttons, in the game's look.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game::kit {

using engine::GameObject;
using engine::Vec2;

// An object under `parent` with its anchors, pivot, position and size.
GameObject& Box(GameObject* parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 pivot = {0.5f, 0.5f}, Vec2 position = {}, Vec2 sizeDelta = {});
// An object centred on one anchor point, of a fixed size.
GameObject& At(GameObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// An object that fills its parent.
GameObject& Fill(GameObject* parent, std::string name);

// A built-in sprite ("Sprites/panel"), nullptr when missing; sliced sprites get the art's
// borders.
std::shared_ptr<engine::Sprite> Sprite(std::string_view name);
std::shared_ptr<engine::Sprite> SlicedSprite(std::string_view name, engine::SpriteBorder border);

engine::Image& AddImage(GameObject& object, std::string_view sprite,
                        engine::Color color = {1, 1, 1, 1});
engine::Image& AddSliced(GameObject& object, std::string_view sprite, engine::SpriteBorder border,
                         engine::Color color = {1, 1, 1, 1});
engine::TextLabel& AddLabel(GameObject& object, std::string text, float fontSize,
                            engine::Color color, bool bold = false);
engine::Button& AddButton(GameObject& object, std::function<void()> onClick);

}  // namespace game::kit
