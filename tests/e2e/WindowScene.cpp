// A small scene for the end-to-end test of the window: the app's own runner and flags,
// with pieces of every kind drawn at known places, and indicators that the scripted input
// switches from grey to green (a button tap, the back key, focus loss) or moves (a drag, a
// pinch). WindowE2ETest.cpp knows the places; canvas units below.
#include <cstdio>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "engine/input/Input.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const Color kGrey{0.2f, 0.2f, 0.2f, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1},
    kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1}, kYellow{1, 1, 0, 1}, kMagenta{1, 0, 1, 1},
    kCyan{0, 1, 1, 1}, kOrange{1, 0.5f, 0, 1};

float UnitsPerPixel() {
    return 1000.f / static_cast<float>(engine::Input::screenSize().y);
}

// Follows the first finger's movement.
class DragFollow : public engine::Component {
protected:
    void OnFrame() override {
        if (engine::Input::touchCount() != 1) return;
        const engine::Touch& t = engine::Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Moved)
            gameObject().rect.anchoredPosition += t.deltaPosition * UnitsPerPixel();
    }
};

// Grows wide as two fingers spread.
class PinchWidth : public engine::Component {
protected:
    void OnFrame() override {
        if (engine::Input::touchCount() != 2) return;
        const engine::Touch& a = engine::Input::GetTouch(0);
        const engine::Touch& b = engine::Input::GetTouch(1);
        const float now = Vec2::Distance(a.position, b.position);
        const float before =
            Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        if (before > 0) gameObject().rect.sizeDelta.x *= now / before;
    }
};

// Turns its image green on the back key or when focus is lost.
class Indicator : public engine::Component {
public:
    bool onBack = false;

protected:
    void OnFrame() override {
        if (onBack && engine::Input::BackKeyDown()) Light();
    }
    void OnFocus(bool hasFocus) override {
        if (!onBack && !hasFocus) Light();
    }

private:
    void Light() { gameObject().GetComponent<engine::Image>()->color = kGreen; }
};

GameObject& Box(engine::Engine& e, GameObject* parent, Vec2 centre, Vec2 size) {
    GameObject& o = e.CreateObject("box", parent);
    o.rect.SetSize(size);
    o.rect.SetCanvasPosition(centre);
    return o;
}

engine::Image& Fill(engine::Engine& e, GameObject* parent, Vec2 centre, Vec2 size, Color c) {
    auto& image = Box(e, parent, centre, size).AddComponent<engine::Image>();
    image.color = c;
    return image;
}

std::shared_ptr<engine::Texture> Texels(int w, int h, std::initializer_list<Color> colors) {
    auto t = std::make_shared<engine::Texture>(w, h);
    int i = 0;
    for (const Color& c : colors) {
        std::uint8_t* p = t->pixels() + 4 * i++;
        p[0] = static_cast<std::uint8_t>(c.r * 255);
        p[1] = static_cast<std::uint8_t>(c.g * 255);
        p[2] = static_cast<std::uint8_t>(c.b * 255);
        p[3] = 255;
    }
    t->filter = engine::FilterMode::Point;
    return t;
}

void Label(engine::Engine& e, GameObject* canvas, Vec2 centre, const char* text) {
    Fill(e, canvas, centre, {260, 100}, kBlack);
    auto& label = Box(e, canvas, centre, {260, 100}).AddComponent<engine::TextLabel>();
    label.text = text;
    label.fontSize = 48;
    label.color = kWhite;
    label.wrap = false;
}

void BuildScene(engine::Engine& e) {
    // A canvas drawn over everything, first in the hierarchy; and one switched off.
    GameObject& top = e.CreateObject("top");
    top.AddComponent<engine::Canvas>().sortingOrder = 10;
    GameObject& hidden = e.CreateObject("hidden");
    hidden.AddComponent<engine::Canvas>().sortingOrder = 20;
    Fill(e, &hidden, {500, 500}, {2000, 2000}, kRed);
    hidden.GetComponent<engine::Canvas>()->SetEnabled(false);

    GameObject& canvas = e.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    Fill(e, &canvas, {500, 500}, {2000, 2000}, kGrey);

    // A sprite: its left texel red, its right one blue.
    Fill(e, &canvas, {150, 880}, {200, 100}, kWhite).sprite =
        engine::Sprite::Whole(Texels(2, 1, {kRed, kBlue}));
    // A raw image larger than the mask it sits in.
    GameObject& mask = Box(e, &canvas, {420, 880}, {160, 160});
    mask.AddComponent<engine::RectMask>();
    auto& raw = Box(e, &mask, {420, 880}, {300, 300}).AddComponent<engine::RawImage>();
    raw.texture = Texels(1, 1, {kGreen});

    Label(e, &canvas, {150, 700}, "Hello");
    Label(e, &canvas, {420, 700}, "안녕하세요");

    // White at half alpha over black.
    Fill(e, &canvas, {150, 520}, {200, 100}, kBlack);
    GameObject& group = Box(e, &canvas, {150, 520}, {200, 100});
    group.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    Fill(e, &group, {150, 520}, {160, 60}, kWhite);
    // Half a pie swept clockwise from the bottom: the left half.
    engine::Image& pie = Fill(e, &canvas, {420, 520}, {120, 120}, kWhite);
    pie.type = engine::Image::Type::Filled;
    pie.fillMethod = engine::Image::FillMethod::Radial360;
    pie.fillAmount = 0.5f;

    // Input: a button, a drag, a pinch, the back key, focus.
    engine::Image& button = Fill(e, &canvas, {100, 350}, {120, 80}, kRed);
    button.gameObject().AddComponent<engine::Button>().onClick = [&button] {
        button.color = kGreen;
    };
    Fill(e, &canvas, {250, 350}, {60, 60}, kYellow).gameObject().AddComponent<DragFollow>();
    Fill(e, &canvas, {450, 350}, {50, 50}, kMagenta).gameObject().AddComponent<PinchWidth>();
    Fill(e, &canvas, {100, 200}, {60, 60}, kGrey).gameObject().AddComponent<Indicator>().onBack =
        true;
    Fill(e, &canvas, {250, 200}, {60, 60}, kGrey).gameObject().AddComponent<Indicator>();

    // Sorting: the top canvas's cyan over this orange.
    Fill(e, &canvas, {420, 200}, {120, 120}, kOrange);
    Fill(e, &top, {420, 200}, {60, 60}, kCyan);

    // One large particle, still.
    auto& sparkle = Box(e, &canvas, {150, 80}, {10, 10}).AddComponent<engine::ParticleSystem>();
    sparkle.burst = 1;
    sparkle.rate = 0;
    sparkle.speed = {0, 0};
    sparkle.size = {60, 60};
    sparkle.lifetime = {100, 100};
    sparkle.fadeOut = false;
    sparkle.playOnStart = true;
}

}  // namespace

int main(int argc, char** argv) {
    const app::AppOptions options = app::ParseOptions({argv + 1, argv + argc});
    if (!options.error.empty()) {
        std::fprintf(stderr, "window_scene: %s\n", options.error.c_str());
        return 2;
    }
    app::AppSetup setup;
    setup.name = "secondlook-window-scene";
    setup.assetRoots = {SECONDLOOK_GENERATED_ASSETS_DIR};
    setup.start = [](engine::Engine& e) {
        e.RegisterScene("Window", BuildScene);
        e.LoadScene(0);
        e.ApplyPendingSceneLoad();
    };
    return app::RunApp(options, setup);
}
