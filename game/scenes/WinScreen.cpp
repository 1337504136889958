#include "game/scenes/WinScreen.h"

#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/overlays/WinScreenManager.h"
#include "game/scenes/Art.h"
#include "game/scenes/Curves.h"
#include "game/scenes/SceneKit.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::TextLabel;
using engine::Vec2;
using namespace win_layout;
namespace palette = art::palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kPictureWidth = kPictureHeight * 1080.f / 765.f;
// Heights of the pieces' centres above (or below) the middle of the screen.
constexpr float kBannerY = 395;
constexpr float kPictureY = 180;
constexpr float kBarY = -20;
constexpr float kWonHintsY = -120;
constexpr float kOfferY = -235;  // the collect-double and the bonus button never show together
constexpr float kContinueY = -365;
constexpr float kOfferWidth = 400;  // the advert buttons, an icon and a label

// Turns its rectangle slowly: the sun rays behind the picture.
class TurnSlowly : public engine::Component {
public:
    float degreesPerSecond = 12;

protected:
    void OnFrame() override {
        float& rotation = gameObject().rect.rotation;
        rotation = std::fmod(rotation + degreesPerSecond * engine::Time::deltaTime(), 360.f);
    }
};

engine::Image& Decoration(GameObject& object, std::string_view sprite,
                          engine::Color color = palette::kWhite) {
    engine::Image& image = kit::AddImage(object, sprite, color);
    image.touchTarget = false;
    return image;
}

// Two labels that always get the same text: a soft shadow, and the text over it.
std::array<Handle<TextLabel>, 2> LabelPair(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                                           Vec2 position, Vec2 sizeDelta, float fontSize) {
    std::array<Handle<TextLabel>, 2> labels;
    for (int k = 0; k < 2; ++k) {
        GameObject& o = kit::Box(&parent, k == 0 ? "Shadow" : "Text", anchorMin, anchorMax, kCentre,
                                 position + Vec2{0, k == 0 ? -3.f : 0.f}, sizeDelta);
        TextLabel& label = kit::AddLabel(o, "", fontSize, palette::kWhite, true);
        if (k == 0) label.color = {0, 0, 0, 0.25f};
        label.wrap = false;
        labels[static_cast<std::size_t>(k)] = label.handle<TextLabel>();
    }
    return labels;
}

// A lipped button of the column with an icon at its left end.
GameObject& IconButton(GameObject& root, std::string name, float y, Vec2 size,
                       std::string_view sprite, std::string_view icon, float iconSize) {
    GameObject& button = kit::At(&root, std::move(name), kCentre, {0, y}, size);
    kit::AddSliced(button, sprite, art::common::kLippedBorder);
    Decoration(kit::At(&button, "Icon", {0, 0.5f}, {58, 3}, {iconSize, iconSize}), icon);
    return button;
}

// A round white plate with the hint bulb: the bar's icon, and (faded) the place it lands.
void HintIcon(GameObject& object, float alpha) {
    Decoration(object, art::common::kRoundWhite, palette::kWhite.WithAlpha(alpha));
    Decoration(kit::At(&object, "Bulb", kCentre, {}, {56, 56}), art::common::kIconHint,
               palette::kWhite.WithAlpha(alpha));
}

void BuildConfetti(engine::ParticleSystem& ps) {
    ps.sprite = kit::Sprite(art::particles::kConfetti);
    ps.duration = 0.4f;
    ps.burst = 70;
    ps.rate = 40;
    ps.maxParticles = 160;
    ps.lifetime = {1.4f, 2.2f};
    ps.speed = {300, 650};
    ps.direction = 90;
    ps.spread = 150;
    ps.gravity = {0, -700};
    ps.drag = 1.2f;
    ps.size = {14, 26};
    ps.spin = {-400, 400};
    ps.color = palette::kCoral;
    ps.color2 = palette::kGold;
    ps.endSize = 0.8f;
}

void BuildWinScreen(GameObject& root) {
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    // Nothing of the board beneath takes a touch while the screen is up.
    kit::AddImage(root, "", {0, 0, 0, 0});
    WinScreenManager& m = root.AddComponent<WinScreenManager>();
    const auto screen = m.handle<WinScreenManager>();

    GameObject& bg = kit::Box(&root, "Background", {0, 0.5f}, {1, 0.5f}, kCentre, {}, {0, 1000});
    Decoration(bg, "", palette::kNight);
    m.bgRect = bg.handle();

    // The picture on a white frame, over slowly turning rays, covered until it is wiped.
    GameObject& picture =
        kit::At(&root, "Picture", kCentre, {0, kPictureY}, {kPictureWidth, kPictureHeight});
    GameObject& rays = kit::At(&picture, "Rays", kCentre, {}, {640, 640});
    Decoration(rays, art::win::kRays);
    rays.AddComponent<TurnSlowly>();
    GameObject& frame = kit::Box(&picture, "Frame", {0, 0}, {1, 1}, kCentre, {0, -3}, {28, 34});
    kit::AddSliced(frame, art::common::kPanel, art::common::kLippedBorder).touchTarget = false;
    GameObject& photo = kit::At(&picture, "Photo", kCentre, {}, {kPictureWidth, kPictureHeight});
    auto& raw = photo.AddComponent<engine::RawImage>();
    raw.touchTarget = false;
    engine::Image& cover = Decoration(kit::Fill(&photo, "Cover"), art::win::kCover);
    cover.type = engine::Image::Type::Filled;
    cover.fillMethod = engine::Image::FillMethod::Horizontal;
    cover.fillOrigin = 1;  // shrinks to the right: the picture shows from the left
    m.levelImgRect = picture.handle();
    m.levelRawImgRect = photo.handle();
    m.levelRawImg = raw.handle<engine::RawImage>();
    m.completionImg = cover.handle<engine::Image>();

    GameObject& banner = kit::At(&root, "Banner", kCentre, {0, kBannerY}, {430, 100});
    Decoration(banner, art::win::kRibbon);
    GameObject& bannerText =
        kit::Box(&banner, "Text", {0, 0}, {1, 1}, kCentre, {0, 8}, {-110, -27});
    TextLabel& congrats = kit::AddLabel(bannerText, "", 34, palette::kWhite, true);
    congrats.wrap = false;
    m.congratsTextRect = banner.handle();
    m.congratsText = congrats.handle<TextLabel>();

    // The reward bar: its fill from the left, the count over it, the hint icon at its end.
    // Shifted left by half the icon's overhang so bar and icon are centred together.
    GameObject& bar = kit::At(&root, "RewardBar", kCentre, {-21, kBarY}, {kBarWidth, 48});
    kit::AddSliced(bar, art::win::kBarTrack, art::win::kBarBorder).touchTarget = false;
    GameObject& fill = kit::Box(&bar, "Fill", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {0, 48});
    kit::AddSliced(fill, art::win::kBarFill, art::win::kBarBorder).touchTarget = false;
    GameObject& count = kit::Box(&bar, "Count", {0, 0}, {1, 1}, kCentre, {0, 2}, {});
    m.progressBarText = kit::AddLabel(count, "", 30, palette::kInk, true).handle<TextLabel>();
    // Centre-anchored, so that once it has moved under the counter it lands on its centre.
    GameObject& barHint = kit::At(&bar, "HintIcon", kCentre, {kBarWidth / 2, 0}, {84, 84});
    HintIcon(barHint, 1);
    m.progressBarRect = bar.handle();
    m.barRect = fill.handle();
    m.progressBarTextRect = count.handle();
    m.progressBarHint = barHint.handle();

    // The won hints: where the bar's icon lands (faded until it does), and "+n".
    GameObject& wonHints = kit::At(&root, "WonHints", kCentre, {0, kWonHintsY}, {240, 100});
    GameObject& slot = kit::At(&wonHints, "Slot", kCentre, {-60, 0}, {90, 90});
    HintIcon(slot, 0.3f);
    GameObject& amount = kit::At(&wonHints, "Amount", kCentre, {50, 0}, {130, 90});
    TextLabel& amountText = kit::AddLabel(amount, "+0", 60, palette::kWhite, true);
    amountText.alignment = engine::TextAlign::Left;
    amountText.wrap = false;
    m.hintsWonTextRect = wonHints.handle();
    m.hintsWonImg = slot.handle();
    m.hintsWonText = amountText.handle<TextLabel>();

    GameObject& collect = IconButton(root, "CollectDouble", kOfferY, {kOfferWidth, 100},
                                     art::common::kButtonOrange, art::common::kIconVideo, 66);
    m.collectTxts = LabelPair(collect, {0, 0}, {1, 1}, {36, 3}, {-110, 0}, 32);
    kit::AddButton(collect, [screen] {
        if (screen) screen->PlayRewarded();
    });
    m.rewardedBtnRect = collect.handle();

    GameObject& bonus = IconButton(root, "BonusLevel", kOfferY, {kOfferWidth, 110},
                                   art::common::kButtonGrape, art::common::kIconCrown, 70);
    m.bonusLevelTxt = LabelPair(bonus, {0, 0.5f}, {1, 1}, {36, -2}, {-110, -4}, 36);
    GameObject& hard = kit::Box(&bonus, "Hard", {0, 0}, {1, 0.5f}, kCentre, {36, 14}, {-110, -8});
    TextLabel& hardText = kit::AddLabel(hard, "", 26, palette::kWhite, true);
    hardText.wrap = false;
    m.hardLevelTxt = hardText.handle<TextLabel>();
    kit::AddButton(bonus, [screen] {
        if (screen) screen->PlayRewarded();
    });
    m.rewardedBonusLevelBtnRect = bonus.handle();

    GameObject& next = kit::At(&root, "Continue", kCentre, {0, kContinueY}, {300, 80});
    kit::AddSliced(next, art::common::kButtonGreen, art::common::kLippedBorder);
    GameObject& nextLabel = kit::Box(&next, "Text", {0, 0}, {1, 1}, kCentre, {0, 3}, {-30, 0});
    // Wrapped: the skip text of a long language takes two lines at the size it is given.
    m.continueText = kit::AddLabel(nextLabel, "", 34, palette::kWhite, true).handle<TextLabel>();
    kit::AddButton(next, [screen] {
        if (screen) screen->NextLevel();
    });
    m.continueBtnRect = next.handle();

    // Last, so the confetti flies over everything.
    GameObject& confetti = kit::At(&root, "Confetti", kCentre, {0, kPictureY}, {0, 0});
    auto& ps = confetti.AddComponent<engine::ParticleSystem>();
    BuildConfetti(ps);
    m.levelImgPS = ps.handle<engine::ParticleSystem>();

    m.smoothEnd = curves::smoothEnd();
    m.bump = curves::bump();
    m.gauss = curves::gauss();
    m.wave = curves::wave();
}

}  // namespace

engine::ObjectTemplate WinScreenTemplate() {
    return {"WinCanvas", BuildWinScreen};
}

}  // namespace game
