/*
 * Builds screen pieces by layering small calls. Box creates an object under a parent and sets its
 * rectangle; At and Fill only choose its anchors, and the simple Add functions put one component
 * on an object the caller already has. The larger pieces (toast, label pair, lipped button, popup
 * frame) are put together from these. A popup takes two steps in order: MakePopupFrame first, then
 * AddPopupAnimator with the frame it returned.
 */
#include "game/kit/SceneKit.h"

#include <algorithm>

#include "engine/core/Drawn.h"
#include "engine/media/Resources.h"
#include "engine/runtime/Engine.h"
#include "game/kit/Art.h"

namespace game::kit {

// `sizeDelta` counts from the span between the anchors: with anchors 0 to 1 on an axis, -80 makes
// the box 80 units narrower than its parent.
GameObject& Box(GameObject* parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                Vec2 position, Vec2 sizeDelta) {
    GameObject& o = engine::Engine::Current().CreateObject(std::move(name), parent);
    o.rect.SetAnchors(anchorMin, anchorMax);
    o.rect.pivot = pivot;
    o.rect.anchoredPosition = position;
    o.rect.sizeDelta = sizeDelta;
    return o;
}

// Both anchors are the same point, so their span is zero and `size` is the whole size.
GameObject& At(GameObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    return Box(parent, std::move(name), anchor, anchor, {0.5f, 0.5f}, position, size);
}

// Box's default position and size delta, both zero, leave the edges on the parent's own.
GameObject& Fill(GameObject* parent, std::string name) {
    return Box(parent, std::move(name), {0, 0}, {1, 1});
}

std::shared_ptr<engine::Sprite> Sprite(std::string_view name) {
    return name.empty() ? nullptr : engine::Resources::LoadSprite(name);
}

// The border and scale are written to the sprite, not to an image: whatever else holds the same
// sprite object gets them too, and the last border given wins.
std::shared_ptr<engine::Sprite> SlicedSprite(std::string_view name, engine::SpriteBorder border) {
    auto sprite = Sprite(name);
    if (sprite) {
        sprite->border = border;
        sprite->pixelsPerUnit = art::kPixelsPerUnit;
        engine::MarkSceneChanged();  // the sprite may be drawn already, unsliced
    }
    return sprite;
}

engine::Image& AddImage(GameObject& object, std::string_view sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = Sprite(sprite);
    image.color = color;
    return image;
}

engine::Image& AddDecoration(GameObject& object, std::string_view sprite, engine::Color color) {
    engine::Image& image = AddImage(object, sprite, color);
    image.touchTarget = false;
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
    // The floor never lies above the font size: 30 may shrink to 14, while 12 stays at 12.
    label.shrinkTo = std::min(fontSize, kSmallestText);
    label.color = color;
    label.bold = bold;
    return label;
}

// `engine` has to be the current engine: it makes the layer, but Box makes the panel and the text
// through Engine::Current().
ToastParts AddToast(engine::Engine& engine, std::string name) {
    GameObject& layer = engine.CreateObject("Toast");
    layer.AddComponent<engine::Canvas>().sortingOrder = 15;
    // Anchored along the whole bottom edge: -80 leaves 40 units free on each side, and a height of
    // 110 centred at 170 covers 115 to 225.
    GameObject& toast =
        Box(&layer, std::move(name), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 170}, {-80, 110});
    AddSliced(toast, art::common::kToast, art::common::kFlatBorder, art::palette::kToast)
        .touchTarget = false;
    // Showing the toast changes only alpha, so the two touch settings made here hold while it is
    // visible too.
    auto& group = toast.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksTouches = false;
    group.interactable = false;
    GameObject& text = Box(&toast, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -20});
    return {layer, AddLabel(text, "", 30, art::palette::kWhite, true), group};
}

engine::Button& AddButton(GameObject& object, std::function<void()> onClick) {
    auto& button = object.AddComponent<engine::Button>();
    button.onClick = std::move(onClick);
    return button;
}

// Makes only the sprite's object; the click handler and the content are for the caller to add to
// what it returns.
GameObject& LippedButton(GameObject* parent, std::string name, Vec2 anchor, Vec2 position,
                         Vec2 size, std::string_view sprite) {
    GameObject& button = At(parent, std::move(name), anchor, position, size);
    AddSliced(button, sprite, art::common::kLippedBorder);
    return button;
}

LabelPair AddLabelPair(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                       Vec2 sizeDelta, const PairLook& look) {
    LabelPair pair;
    for (std::size_t k = 0; k < 2; ++k) {
        // The shadow is created first so that the text lies over it. With position {0, 10} and the
        // default offset, the shadow sits at {0, 7}.
        const bool shadow = k == 0;
        GameObject& o = Box(&parent, shadow ? "Shadow" : "Text", anchorMin, anchorMax, {0.5f, 0.5f},
                            shadow ? position + look.shadowOffset : position, sizeDelta);
        engine::TextLabel& label =
            AddLabel(o, "", look.fontSize, shadow ? look.shadow : look.text, true);
        label.wrap = look.wrap;
        // Replaces the floor AddLabel worked out: the look's value is taken as it is, not capped
        // at its font size.
        label.shrinkTo = look.shrinkTo;
        pair.labels[k] = label.handle<engine::TextLabel>();
        pair.rects[k] = o.handle();
    }
    return pair;
}

// The canvas counts as 1000 units high, and the same scale serves both axes: on a screen 2000
// pixels high, an inset of 100 pixels gives 50 units.
Insets SafeInsets() {
    const engine::Engine& engine = engine::Engine::Current();
    const int high = engine.screenSize().y;
    // Without a height there is nothing to divide by, so the insets are zero.
    if (high <= 0) return {};
    const engine::SafeInsets px = engine.safeArea();
    const float unit = 1000.f / static_cast<float>(high);
    return {px.top * unit, px.bottom * unit, px.left * unit, px.right * unit};
}

// The limit takes over at 540 units: a screen of 400 gives 340, one of 600 gives 480.
float PanelWidth(float screenWidth) {
    return std::min(screenWidth - 60, 480.f);
}

// Writes the current height back with the new width, so the height MakePopupFrame chose is kept.
void FitsPanelWidth::Fit() {
    engine::RectTransform& rect = gameObject().rect;
    rect.SetSize({PanelWidth(engine::Engine::Current().screenSizeUI().x), rect.size().y});
}

PopupFrame MakePopupFrame(GameObject& root, float panelHeight) {
    engine::Image& dim = AddImage(root, "", art::palette::kDim);
    // 480 is only a starting width; FitsPanelWidth sets the one that suits the screen.
    GameObject& panel = At(&root, "Panel", {0.5f, 0.5f}, {0, 0}, {480, panelHeight});
    AddSliced(panel, art::common::kPanel, art::common::kLippedBorder);
    panel.AddComponent<FitsPanelWidth>();
    return {dim, panel};
}

PopupAnimator& AddPopupAnimator(GameObject& root, engine::Canvas& canvas, const PopupFrame& frame) {
    PopupAnimator& animator = root.AddComponent<PopupAnimator>();
    animator.popupCanvas = canvas.handle<engine::Canvas>();
    animator.bg = frame.dim.handle<engine::Image>();
    animator.popupRect = frame.panel.handle();
    return animator;
}

// Copies the look field by field: a field added to ParticleLook has no effect until it is copied
// here too.
engine::ParticleSystem& AddParticles(GameObject& object, const ParticleLook& look) {
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    ps.sprite = Sprite(look.sprite);
    ps.duration = look.duration;
    ps.loop = look.loop;
    ps.burst = look.burst;
    ps.rate = look.rate;
    ps.maxParticles = look.maxParticles;
    ps.lifetime = look.lifetime;
    ps.speed = look.speed;
    ps.direction = look.direction;
    ps.spread = look.spread;
    ps.size = look.size;
    ps.spin = look.spin;
    ps.gravity = look.gravity;
    ps.drag = look.drag;
    ps.color = look.color;
    ps.color2 = look.color2;
    ps.endSize = look.endSize;
    return ps;
}

}  // namespace game::kit
