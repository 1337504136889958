#include "game/overlays/WinScreenLayout.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/kit/Art.h"
#include "game/kit/Curves.h"
#include "game/kit/SceneKit.h"
#include "game/overlays/WinScreenManager.h"

namespace game {

using engine::GameObject;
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
constexpr float kCoverPastPixels = 2;  // the cover's overhang at each edge of the picture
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
        auto& rotation = gameObject().rect.rotation;
        rotation = std::fmod(rotation + degreesPerSecond * engine::Time::deltaTime(), 360.f);
    }
};

// A lipped button of the column with an icon at its left end.
GameObject& IconButton(GameObject& root, std::string name, float y, Vec2 size,
                       std::string_view sprite, std::string_view icon, float iconSize) {
    GameObject& button = kit::LippedButton(&root, std::move(name), kCentre, {0, y}, size, sprite);
    kit::AddDecoration(kit::At(&button, "Icon", {0, 0.5f}, {58, 3}, {iconSize, iconSize}), icon);
    return button;
}

// A round white plate with the hint bulb: the bar's icon, and (faded) the place it lands.
void HintIcon(GameObject& object, float alpha) {
    kit::AddDecoration(object, art::common::kRoundWhite, palette::kWhite.WithAlpha(alpha));
    kit::AddDecoration(kit::At(&object, "Bulb", kCentre, {}, {56, 56}), art::common::kIconHint,
                       palette::kWhite.WithAlpha(alpha));
}

void BuildBackground(GameObject& root, WinScreenManager& m) {
    GameObject& bg = kit::Box(&root, "Background", {0, 0.5f}, {1, 0.5f}, kCentre, {}, {0, 1000});
    kit::AddDecoration(bg, "", palette::kNight);
    m.bgRect = bg.handle();
}

// The picture on a white frame, over slowly turning rays, covered until it is wiped.
void BuildPicture(GameObject& root, WinScreenManager& m) {
    GameObject& picture =
        kit::At(&root, "Picture", kCentre, {0, kPictureY}, {kPictureWidth, kPictureHeight});
    GameObject& rays =
        kit::At(&picture, "Rays", kCentre, {}, {art::win::kRaysSize, art::win::kRaysSize});
    kit::AddDecoration(rays, art::win::kRays);
    rays.AddComponent<TurnSlowly>();
    GameObject& frame = kit::Box(&picture, "Frame", {0, 0}, {1, 1}, kCentre, {0, -3}, {28, 34});
    kit::AddSliced(frame, art::common::kPanel, art::common::kLippedBorder).touchTarget = false;
    GameObject& photo = kit::At(&picture, "Photo", kCentre, {}, {kPictureWidth, kPictureHeight});
    auto& raw = photo.AddComponent<engine::RawImage>();
    raw.touchTarget = false;
    // The cover passes the picture's edges by two pixels: the picture is drawn on whole pixels
    // (rounded), the cover where its edges fall (a renderer may cut them short), and a
    // cover of the picture's size left a pixel's column of it showing at its side.
    const int high = engine::Engine::Current().screenSize().y;
    const float past = kCoverPastPixels * 1000.f / static_cast<float>(high > 0 ? high : 1000);
    GameObject& coverBox =
        kit::Box(&photo, "Cover", {0, 0}, {1, 1}, kCentre, {}, {2 * past, 2 * past});
    engine::Image& cover = kit::AddDecoration(coverBox, art::win::kCover);
    cover.type = engine::Image::Type::Filled;
    cover.fillMethod = engine::Image::FillMethod::Horizontal;
    cover.fillOrigin = 1;  // shrinks to the right: the picture shows from the left
    m.levelImgRect = picture.handle();
    m.levelRawImgRect = photo.handle();
    m.levelRawImg = raw.handle<engine::RawImage>();
    m.completionImg = cover.handle<engine::Image>();
}

// The congratulations ribbon at the top.
void BuildRibbon(GameObject& root, WinScreenManager& m) {
    GameObject& banner = kit::At(&root, "Banner", kCentre, {0, kBannerY}, {430, 100});
    kit::AddDecoration(banner, art::win::kRibbon);
    GameObject& text = kit::Box(&banner, "Text", {0, 0}, {1, 1}, kCentre, {0, 8}, {-110, -27});
    TextLabel& congrats = kit::AddLabel(text, "", 34, palette::kWhite, true);
    congrats.wrap = false;
    m.congratsTextRect = banner.handle();
    m.congratsText = congrats.handle<TextLabel>();
}

// The reward bar: its fill from the left, the count over it, the hint icon at its end.
// Shifted left by half the icon's overhang so bar and icon are centred together.
void BuildRewardBar(GameObject& root, WinScreenManager& m) {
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
}

// The won hints: where the bar's icon lands (faded until it does), and "+n".
void BuildWonHints(GameObject& root, WinScreenManager& m) {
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
}

// The two advert offers share a place: the doubling of the hints paid here, or the bonus
// level.
void BuildOffers(GameObject& root, WinScreenManager& m) {
    const auto screen = m.handle<WinScreenManager>();
    GameObject& collect = IconButton(root, "CollectDouble", kOfferY, {kOfferWidth, 100},
                                     art::common::kButtonOrange, art::common::kIconVideo, 66);
    m.collectTxts =
        kit::AddLabelPair(collect, {0, 0}, {1, 1}, {36, 3}, {-110, 0}, {.fontSize = 32}).labels;
    kit::AddButton(collect, [screen] {
        if (screen) screen->PlayRewarded();
    });
    m.rewardedBtnRect = collect.handle();

    GameObject& bonus = IconButton(root, "BonusLevel", kOfferY, {kOfferWidth, 110},
                                   art::common::kButtonGrape, art::common::kIconCrown, 70);
    m.bonusLevelTxt =
        kit::AddLabelPair(bonus, {0, 0.5f}, {1, 1}, {36, -2}, {-110, -4}, {.fontSize = 36}).labels;
    GameObject& hard = kit::Box(&bonus, "Hard", {0, 0}, {1, 0.5f}, kCentre, {36, 14}, {-110, -8});
    TextLabel& hardText = kit::AddLabel(hard, "", 26, palette::kWhite, true);
    hardText.wrap = false;
    m.hardLevelTxt = hardText.handle<TextLabel>();
    kit::AddButton(bonus, [screen] {
        if (screen) screen->PlayRewarded();
    });
    m.rewardedBonusLevelBtnRect = bonus.handle();
}

void BuildContinue(GameObject& root, WinScreenManager& m) {
    GameObject& next = kit::LippedButton(&root, "Continue", kCentre, {0, kContinueY}, {300, 80},
                                         art::common::kButtonGreen);
    GameObject& label = kit::Box(&next, "Text", {0, 0}, {1, 1}, kCentre, {0, 3}, {-30, 0});
    // Wrapped: the skip text of a long language takes two lines at the size it is given.
    m.continueText = kit::AddLabel(label, "", 34, palette::kWhite, true).handle<TextLabel>();
    kit::AddButton(next, [screen = m.handle<WinScreenManager>()] {
        if (screen) screen->NextLevel();
    });
    m.continueBtnRect = next.handle();
}

// Last, so the confetti flies over everything.
void BuildConfetti(GameObject& root, WinScreenManager& m) {
    GameObject& confetti = kit::At(&root, "Confetti", kCentre, {0, kPictureY}, {0, 0});
    m.levelImgPS =
        kit::AddParticles(confetti, kit::particles::kConfetti).handle<engine::ParticleSystem>();
}

void SetCurves(WinScreenManager& m) {
    m.smoothEnd = curves::smoothEnd();
    m.bump = curves::bump();
    m.gauss = curves::gauss();
    m.wave = curves::wave();
}

void BuildWinScreen(GameObject& root) {
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    // Nothing of the board beneath takes a touch while the screen is up.
    kit::AddImage(root, "", {0, 0, 0, 0});
    WinScreenManager& m = root.AddComponent<WinScreenManager>();
    BuildBackground(root, m);
    BuildPicture(root, m);
    BuildRibbon(root, m);
    BuildRewardBar(root, m);
    BuildWonHints(root, m);
    BuildOffers(root, m);
    BuildContinue(root, m);
    BuildConfetti(root, m);
    SetCurves(m);
}

}  // namespace

engine::ObjectTemplate WinScreenTemplate() {
    return {"WinCanvas", BuildWinScreen};
}

}  // namespace game
