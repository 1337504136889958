/*
 * Creates interface objects and attaches images, labels and buttons to them. Placement funnels
 * through Box: At and Fill only choose anchors for it, and it asks the current engine for the
 * object, so an engine must be current first. The Add functions each put one component on an
 * existing object and return a reference, so the caller can keep adjusting it.
 */
#include "game/scenes/SceneKit.h"

#include "engine/io/Resources.h"
#include "game/scenes/Art.h"

namespace game::kit {

GameObject& Box(GameObject* parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                Vec2 position, Vec2 sizeDelta) {
    GameObject& o = engine::Engine::Current().CreateObject(std::move(name), parent);
    o.rect.SetAnchors(anchorMin, anchorMax);
    o.rect.pivot = pivot;
    o.rect.anchoredPosition = position;
    o.rect.sizeDelta = sizeDelta;
    return o;
}

GameObject& At(GameObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    // Both anchors are the same point, so the size delta is the full size, independent of the
    // parent's.
    return Box(parent, std::move(name), anchor, anchor, {0.5f, 0.5f}, position, size);
}

GameObject& Fill(GameObject* parent, std::string name) {
    return Box(parent, std::move(name), {0, 0}, {1, 1});
}

// An empty name skips the lookup and yields null; the win screen's backdrop uses this to get an
// image with a colour and no sprite.
std::shared_ptr<engine::Sprite> Sprite(std::string_view name) {
    return name.empty() ? nullptr : engine::Resources::LoadSprite(name);
}

std::shared_ptr<engine::Sprite> SlicedSprite(std::string_view name, engine::SpriteBorder border) {
    auto sprite = Sprite(name);
    // Border and scale are written to the loaded sprite itself, so every holder of that object
    // sees them.
    if (sprite) {
        sprite->border = border;
        sprite->pixelsPerUnit = art::kPixelsPerUnit;
    }
    return sprite;
}

engine::Image& AddImage(GameObject& object, std::string_view sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = Sprite(sprite);
    image.color = color;
    return image;
}

engine::Image& AddSliced(GameObject& object, std::string_view sprite, engine::SpriteBorder border,
                         engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = SlicedSprite(sprite, border);
    image.type = engine::Image::Type::Sliced;
    image.color = color;
    return image;
}

engine::TextLabel& AddLabel(GameObject& object, std::string text, float fontSize,
                            engine::Color color, bool bold) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    return label;
}

engine::Button& AddButton(GameObject& object, std::function<void()> onClick) {
    auto& button = object.AddComponent<engine::Button>();
    button.onClick = std::move(onClick);
    return button;
}

}  // namespace game::kit
