#include "game/scenes/FirstOpenLayout.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/media/AnimationCurve.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/kit/Art.h"
#include "game/kit/Curves.h"
#include "game/kit/SceneKit.h"
#include "game/scenes/FirstOpen.h"
#include "game/scenes/Services.h"
#include "game/services/LanguageManager.h"
#include "platform/AppInfo.h"

namespace game {

using engine::GameObject;
namespace palette = art::palette;

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// Brightens and dims its image along a bell, one breath every `period` seconds, `phase`
// (0 to 1) of a breath after the others: the waiting dots, one after another.
class Breathe : public engine::Component {
public:
    engine::AnimationCurve bell = curves::gauss();
    float period = 1.4f;
    float phase = 0;

    // The look of the breath's present moment. Called once when the dot is made too: the
    // scene's first frame is drawn before any frame handler runs.
    void Show() {
        const float v = bell.Evaluate(std::fmod(t_ + 1 - phase, 1.f));
        if (auto* image = gameObject().GetComponent<engine::Image>())
            image->color.a = 0.25f + 0.75f * v;
        gameObject().rect.scale = engine::Vec2{1, 1} * (0.8f + 0.3f * v);
    }

protected:
    void OnFrame() override {
        t_ = std::fmod(t_ + engine::Time::deltaTime() / period, 1.f);
        Show();
    }

private:
    float t_ = 0;
};

// The game's name, its last word in gold.
void BuildName(GameObject& root) {
    std::string name = platform::AppInfo::Get().productName;
    if (const std::size_t space = name.rfind(' '); space != std::string::npos)
        name = name.substr(0, space + 1) + "<color=#FFC02E>" + name.substr(space + 1) + "</color>";
    GameObject& box = kit::Box(&root, "Name", {0, 0.5f}, {1, 0.5f}, kCentre, {0, 70}, {-40, 120});
    // On one line even on the narrowest phones (about 450 units wide).
    kit::AddLabel(box, name, 64, palette::kWhite, true).wrap = false;
}

void BuildTagline(GameObject& root) {
    GameObject& box =
        kit::Box(&root, "Tagline", {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 0}, {-60, 90});
    std::string text;
    if (const LanguageManager* texts = LanguageManager::instance.get())
        text = texts->title_tagline.text();
    kit::AddLabel(box, std::move(text), 34, palette::kCloudDark).alignment = engine::TextAlign::Top;
}

// Three dots breathing in turn: something is on its way.
void BuildWaitingDots(GameObject& root) {
    for (int i = 0; i < 3; ++i) {
        GameObject& dot =
            kit::At(&root, "Dot", kCentre, {static_cast<float>(i - 1) * 44, -110}, {24, 24});
        kit::AddDecoration(dot, art::particles::kDot, palette::kGold);
        Breathe& breathe = dot.AddComponent<Breathe>();
        breathe.phase = static_cast<float>(i) / 6;
        breathe.Show();
    }
}

}  // namespace

void BuildTitleScreen(engine::Engine& engine) {
    AddLongLivedServices(engine);
    GameObject& root = engine.CreateObject("FirstOpen");
    root.AddComponent<engine::Canvas>();
    kit::AddImage(root, "", palette::kNight);
    root.AddComponent<FirstOpen>();
    BuildName(root);
    BuildTagline(root);
    BuildWaitingDots(root);
}

}  // namespace game
