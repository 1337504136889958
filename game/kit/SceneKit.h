#pragma once
// Small helpers for building screens in code, in the game's look: objects with a rectangle,
// images, labels and buttons; the pieces several screens share (a decoration, a shadowed
// pair of labels, a lipped button, a popup's dimmed frame and its width); particle effects
// made from constant presets.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/Art.h"
#include "game/kit/PopupAnimator.h"

namespace engine {
class Engine;
}

namespace game::kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// --- objects with a rectangle ----------------------------------------------------------
// An object under `parent` with its anchors, pivot, position and size.
GameObject& Box(GameObject* parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 pivot = {0.5f, 0.5f}, Vec2 position = {}, Vec2 sizeDelta = {});
// An object centred on one anchor point, of a fixed size.
GameObject& At(GameObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// An object that fills its parent.
GameObject& Fill(GameObject* parent, std::string name);

// --- sprites, images, labels, buttons ----------------------------------------------------
// A built-in sprite ("Sprites/panel"), nullptr when missing; sliced sprites get the art's
// borders.
std::shared_ptr<engine::Sprite> Sprite(std::string_view name);
std::shared_ptr<engine::Sprite> SlicedSprite(std::string_view name, engine::SpriteBorder border);

engine::Image& AddImage(GameObject& object, std::string_view sprite, Color color = {1, 1, 1, 1});
// An image that only decorates: touches go through it to what lies beneath.
engine::Image& AddDecoration(GameObject& object, std::string_view sprite,
                             Color color = {1, 1, 1, 1});
engine::Image& AddSliced(GameObject& object, std::string_view sprite, engine::SpriteBorder border,
                         Color color = {1, 1, 1, 1});
// A label drawn smaller, down to kSmallestText, where its text would not fit its box at
// `fontSize` (TextLabel::shrinkTo): texts change with the language and boxes with the
// screen, and a text is never to spill out of its box or be cut inside a word.
engine::TextLabel& AddLabel(GameObject& object, std::string text, float fontSize, Color color,
                            bool bold = false);
inline constexpr float kSmallestText = 14;  // canvas units: still clear on a phone
engine::Button& AddButton(GameObject& object, std::function<void()> onClick);

// A button of the game's look: a lipped sprite centred on `anchor`; its content sits over
// the lip, 3 units up.
GameObject& LippedButton(GameObject* parent, std::string name, Vec2 anchor, Vec2 position,
                         Vec2 size, std::string_view sprite);

// Two bold labels that always get the same text (LanguageManager::SetText): entry 0 is the
// shadow, drawn first, `shadowOffset` away from entry 1, the text. Both are boxes with the
// given anchors and size; the text's box sits at `position`.
struct LabelPair {
    std::array<engine::Handle<engine::TextLabel>, 2> labels;
    std::array<engine::Handle<GameObject>, 2> rects;
};
struct PairLook {
    float fontSize = 32;
    Color text = art::palette::kWhite;
    Color shadow = {0, 0, 0, 0.25f};
    Vec2 shadowOffset = {0, -3};
    bool wrap = false;
    float shrinkTo = kSmallestText;  // TextLabel::shrinkTo
};
LabelPair AddLabelPair(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                       Vec2 sizeDelta, const PairLook& look);

// A toast on a layer of its own over the screen and its popups (sorting order 15): a message
// panel near the bottom, hidden (alpha 0) and letting touches through; `name` names the
// panel. Its layer, its label and its group, which the screen's controller fades.
struct ToastParts {
    GameObject& layer;
    engine::TextLabel& text;
    engine::CanvasGroup& group;
};
ToastParts AddToast(engine::Engine& engine, std::string name);

// The screen's safe-area insets in canvas units: buttons and text stay inside them.
struct Insets {
    float top = 0, bottom = 0, left = 0, right = 0;
};
Insets SafeInsets();

// --- popups ----------------------------------------------------------------------------

// The smallest size a popup's title or a button's label is drawn at where a word of a long
// language would not fit its line (TextLabel::shrinkTo): still clear on a phone.
inline constexpr float kSmallestFittedText = 20;  // canvas units
// The width of a popup's panel on a screen `screenWidth` UI units wide: 30 units clear of
// each edge, at most 480.
float PanelWidth(float screenWidth);
// Keeps its object's width at PanelWidth of the screen, as the screen changes.
class FitsPanelWidth : public engine::Component {
protected:
    void OnCreate() override { Fit(); }
    void OnScreenResize() override { Fit(); }

private:
    void Fit();
};
// A popup's layout on `root`: a dimmed screen that takes the touches beneath, and a white
// panel in its middle, `panelHeight` high and as wide as PanelWidth. What the panel holds is
// laid out against its edges, so that it follows the panel's width.
struct PopupFrame {
    engine::Image& dim;
    GameObject& panel;
};
PopupFrame MakePopupFrame(GameObject& root, float panelHeight);
// The animator that shows the popup on `root`, drawn on `canvas` (the screen's popup layer,
// or the popup's own canvas), with its frame's dimming and panel.
PopupAnimator& AddPopupAnimator(GameObject& root, engine::Canvas& canvas, const PopupFrame& frame);

// --- particle effects ------------------------------------------------------------------
// How an effect looks and moves, as constant data (the fields of engine::ParticleSystem).
struct ParticleLook {
    std::string_view sprite;
    float duration = 1;
    bool loop = false;
    int burst = 0;
    float rate = 0;
    int maxParticles = 200;
    engine::ParticleSystem::Range lifetime{0.5f, 1};
    engine::ParticleSystem::Range speed{50, 150};
    float direction = 90;
    float spread = 360;
    engine::ParticleSystem::Range size{8, 16};
    engine::ParticleSystem::Range spin{0, 0};
    Vec2 gravity{0, 0};
    float drag = 0;
    Color color{1, 1, 1, 1};
    Color color2{1, 1, 1, 1};
    float endSize = 1;
};
engine::ParticleSystem& AddParticles(GameObject& object, const ParticleLook& look);

namespace particles {
namespace palette = art::palette;
// The sparkle on both markers of a found difference.
inline constexpr ParticleLook kFound{.sprite = art::particles::kSparkle,
                                     .duration = 0.3f,
                                     .burst = 14,
                                     .lifetime = {0.4f, 0.7f},
                                     .speed = {80, 220},
                                     .size = {14, 26},
                                     .spin = {-180, 180},
                                     .drag = 2,
                                     .color = palette::kMarker,
                                     .color2 = palette::kGold,
                                     .endSize = 0.3f};
// The glow on both markers of a hinted difference, until it is found or the hint ends.
inline constexpr ParticleLook kHint{.sprite = art::particles::kRing,
                                    .duration = 0.5f,
                                    .loop = true,
                                    .burst = 1,
                                    .rate = 6,
                                    .lifetime = {0.6f, 0.8f},
                                    .speed = {0, 10},
                                    .size = {50, 60},
                                    .color = palette::kGold,
                                    .color2 = palette::kGold,
                                    .endSize = 2.2f};
// Shards of the heart when the last life is lost.
inline constexpr ParticleLook kBrokenHeart{.sprite = art::particles::kShard,
                                           .duration = 0.2f,
                                           .burst = 16,
                                           .lifetime = {0.5f, 0.9f},
                                           .speed = {120, 280},
                                           .size = {10, 20},
                                           .spin = {-360, 360},
                                           .gravity = {0, -500},
                                           .color = palette::kCoral,
                                           .color2 = palette::kCoralLip};
// Hearts and sparkles around the out-of-lives panel, replayed every few seconds.
inline constexpr ParticleLook kPopupHearts{.sprite = art::particles::kHeart,
                                           .duration = 0.3f,
                                           .burst = 8,
                                           .lifetime = {0.6f, 1.1f},
                                           .speed = {40, 120},
                                           .size = {16, 30},
                                           .color = palette::kCoral,
                                           .color2 = palette::kGold,
                                           .endSize = 0.4f};
inline constexpr ParticleLook kPopupSparkles = [] {
    ParticleLook look = kPopupHearts;
    look.sprite = art::particles::kSparkle;
    return look;
}();
// The burst of confetti over the won level's picture.
inline constexpr ParticleLook kConfetti{.sprite = art::particles::kConfetti,
                                        .duration = 0.4f,
                                        .burst = 70,
                                        .rate = 40,
                                        .maxParticles = 160,
                                        .lifetime = {1.4f, 2.2f},
                                        .speed = {300, 650},
                                        .spread = 150,
                                        .size = {14, 26},
                                        .spin = {-400, 400},
                                        .gravity = {0, -700},
                                        .drag = 1.2f,
                                        .color = palette::kCoral,
                                        .color2 = palette::kGold,
                                        .endSize = 0.8f};
}  // namespace particles

}  // namespace game::kit
