#include "game/scenes/BoardScene.h"

#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RowLayout.h"
#include "game/board/BoardManager.h"
#include "game/board/ErrorManager.h"
#include "game/board/GameParticle.h"
#include "game/board/LevelLoader.h"
#include "game/overlays/LifePopup.h"
#include "game/popups/PopupAnimator.h"
#include "game/scenes/Art.h"
#include "game/scenes/Curves.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/Services.h"
#include "game/scenes/WinScreen.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace board_layout;
namespace palette = art::palette;

namespace {

// The difference marker: a small anchor whose first child is the ring, sized by the board.
engine::ObjectTemplate MarkerTemplate() {
    return {"Marker", [](GameObject& marker) {
                marker.rect.sizeDelta = {0, 0};
                GameObject& ring = kit::At(&marker, "Ring", {0.5f, 0.5f}, {}, {40, 40});
                engine::Image& image = kit::AddImage(ring, art::board::kMarker, palette::kMarker);
                image.material["_BoundWidth"] = 1;
                image.touchTarget = false;
            }};
}

engine::ObjectTemplate SlotTemplate() {
    return {"Slot", [](GameObject& slot) {
                kit::AddImage(slot, art::board::kSlotEmpty).touchTarget = false;
            }};
}

// A particle effect that follows a marker: the found sparkle or the hint glow.
GameParticle& Effect(GameObject* parent, std::string name, bool hint) {
    GameObject& o = kit::At(parent, std::move(name), {0.5f, 0.5f}, {}, {0, 0});
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    if (hint) {
        ps.sprite = kit::Sprite(art::particles::kRing);
        ps.loop = true;
        ps.duration = 0.5f;
        ps.burst = 1;
        ps.rate = 6;
        ps.lifetime = {0.6f, 0.8f};
        ps.speed = {0, 10};
        ps.size = {50, 60};
        ps.endSize = 2.2f;
        ps.color = ps.color2 = palette::kGold;
    } else {
        ps.sprite = kit::Sprite(art::particles::kSparkle);
        ps.duration = 0.3f;
        ps.burst = 14;
        ps.rate = 0;
        ps.lifetime = {0.4f, 0.7f};
        ps.speed = {80, 220};
        ps.drag = 2;
        ps.size = {14, 26};
        ps.spin = {-180, 180};
        ps.endSize = 0.3f;
        ps.color = palette::kMarker;
        ps.color2 = palette::kGold;
    }
    return o.AddComponent<GameParticle>();
}

engine::ParticleSystem& BrokenHeart(GameObject& heart) {
    auto& ps = heart.AddComponent<engine::ParticleSystem>();
    ps.sprite = kit::Sprite(art::particles::kShard);
    ps.duration = 0.2f;
    ps.burst = 16;
    ps.rate = 0;
    ps.lifetime = {0.5f, 0.9f};
    ps.speed = {120, 280};
    ps.gravity = {0, -500};
    ps.size = {10, 20};
    ps.spin = {-360, 360};
    ps.color = palette::kCoral;
    ps.color2 = palette::kCoralLip;
    return ps;
}

// A button of the popups: a lipped sprite with two labels (a shadow under the text).
GameObject& LabelledButton(GameObject* parent, std::string name, Vec2 position, Vec2 size,
                           std::string_view sprite,
                           std::array<engine::Handle<engine::TextLabel>, 2>* labels,
                           std::array<ObjectRef, 2>* labelRects) {
    GameObject& button = kit::At(parent, std::move(name), {0.5f, 0.5f}, position, size);
    kit::AddSliced(button, sprite, art::common::kLippedBorder);
    for (int k = 0; k < 2; ++k) {
        GameObject& text = kit::Fill(&button, k == 0 ? "Shadow" : "Text");
        text.rect.anchoredPosition = {0, k == 0 ? 0.f : -2.f};
        auto& label = kit::AddLabel(text, "", 38, k == 0 ? palette::kWhite : palette::kWhite, true);
        label.color = k == 0 ? engine::Color{0, 0, 0, 0.25f} : palette::kWhite;
        if (labels) (*labels)[static_cast<std::size_t>(k)] = label.handle<engine::TextLabel>();
        if (labelRects) (*labelRects)[static_cast<std::size_t>(k)] = text.handle();
    }
    return button;
}

// The out-of-lives popup, hidden under the board's popup layer until the fifth wrong tap.
LifePopup& BuildLifePopup(GameObject& layer, engine::Canvas& canvas) {
    GameObject& root = kit::Fill(&layer, "LifePopup");
    engine::Image& dim = kit::AddImage(root, "", palette::kDim);
    GameObject& panel = kit::At(&root, "Panel", {0.5f, 0.5f}, {0, 0}, {460, 560});
    kit::AddSliced(panel, art::common::kPanel, art::common::kLippedBorder);
    LifePopup& popup = root.AddComponent<LifePopup>();
    popup.popup = panel.handle();

    popup.title = kit::AddLabel(kit::Box(&panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30},
                                         {-60, 90}),
                                "", 44, palette::kInk, true)
                      .handle<engine::TextLabel>();
    GameObject& heart = kit::At(&panel, "Heart", {0.5f, 0.5f}, {0, 80}, {150, 150});
    kit::AddImage(heart, art::board::kHeartBroken).touchTarget = false;

    GameObject& resume = LabelledButton(&panel, "Continue", {0, -70}, {380, 110},
                                        art::common::kButtonGreen, &popup.continueTxt,
                                        &popup.continueTxtRect);
    GameObject& video = kit::At(&resume, "Video", {0, 0.5f}, {60, 4}, {64, 64});
    popup.videoImg = kit::AddImage(video, art::common::kIconVideo).handle<engine::Image>();
    popup.videoImg->touchTarget = false;
    kit::AddButton(resume, [h = popup.handle<LifePopup>()] {
        if (h) h->ContinueBtn();
    });

    std::array<engine::Handle<engine::TextLabel>, 2> skipLabels;
    GameObject& skip = LabelledButton(&panel, "Skip", {0, -190}, {380, 96},
                                      art::common::kButtonCoral, &skipLabels, nullptr);
    popup.skipText = skipLabels[1];
    skipLabels[0]->SetEnabled(false);
    kit::AddButton(skip, [h = popup.handle<LifePopup>()] {
        if (h) h->Skip();
    });

    GameObject& close = kit::At(&panel, "Close", {1, 1}, {-20, -20}, {84, 84});
    kit::AddImage(close, art::common::kRoundCoral);
    kit::AddImage(kit::At(&close, "Icon", {0.5f, 0.5f}, {}, {50, 50}), art::common::kIconClose)
        .touchTarget = false;
    kit::AddButton(close, [h = popup.handle<LifePopup>()] {
        if (h) h->CloseBtn();
    });

    // Hearts and sparkles around the panel, replayed every few seconds.
    const Vec2 corners[] = {{-200, 250}, {200, 250}, {-200, -250}, {200, -250}};
    for (std::size_t i = 0; i < popup.ps.size(); ++i) {
        GameObject& spot = kit::At(&panel, "Sparkle", {0.5f, 0.5f}, corners[i], {0, 0});
        auto& ps = spot.AddComponent<engine::ParticleSystem>();
        ps.sprite = kit::Sprite(i % 2 ? art::particles::kSparkle : art::particles::kHeart);
        ps.duration = 0.3f;
        ps.burst = 8;
        ps.rate = 0;
        ps.lifetime = {0.6f, 1.1f};
        ps.speed = {40, 120};
        ps.size = {16, 30};
        ps.endSize = 0.4f;
        ps.color = palette::kCoral;
        ps.color2 = palette::kGold;
        popup.ps[i] = ps.handle<engine::ParticleSystem>();
    }

    PopupAnimator& animator = root.AddComponent<PopupAnimator>();
    animator.popupCanvas = canvas.handle<engine::Canvas>();
    animator.bg = dim.handle<engine::Image>();
    animator.popupRect = panel.handle();
    popup.animator = animator.handle<PopupAnimator>();
    return popup;
}

}  // namespace

void BuildBoardScene(engine::Engine& engine) {
    AddLongLivedServices(engine);

    GameObject& root = engine.CreateObject("BoardCanvas");
    root.AddComponent<engine::Canvas>();
    kit::AddImage(root, "", palette::kNight);

    BoardManager& board = root.AddComponent<BoardManager>();
    LevelLoader& loader = root.AddComponent<LevelLoader>();
    board.levelLoader = loader.handle<LevelLoader>();
    loader.bm = board.handle<BoardManager>();

    // The play area above the bar: two picture areas of equal height, each clipping its
    // picture; the upper one at the top of the screen.
    GameObject& play = kit::Box(&root, "GamePlay", {0, 0}, {1, 1}, {0.5f, 1}, {}, {0, -kBarHeight});
    GameObject& topScreen = kit::Box(&play, "TopScreen", {0, 0.5f}, {1, 1});
    topScreen.AddComponent<engine::RectMask>();
    GameObject& bottomScreen = kit::Box(&play, "BottomScreen", {0, 0}, {1, 0.5f});
    bottomScreen.AddComponent<engine::RectMask>();
    GameObject& topImage = kit::At(&topScreen, "TopImage", {0.5f, 0.5f}, {}, {100, 100});
    GameObject& bottomImage = kit::At(&bottomScreen, "BottomImage", {0.5f, 0.5f}, {}, {100, 100});
    GameObject& bottomDiff = kit::Fill(&bottomImage, "Differences");
    kit::Box(&play, "Divider", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, 4})
        .AddComponent<engine::Image>()
        .color = palette::kNight;

    board.gamePlayRect = play.handle();
    board.topScreenRect = topScreen.handle();
    board.topImageRect = topImage.handle();
    board.bottomImageRect = bottomImage.handle();
    loader.topImgRect = topImage.handle();
    loader.bottomImgRect = bottomImage.handle();
    loader.bottomScreenRect = bottomScreen.handle();
    for (auto [object, field] : {std::pair{&topImage, &loader.topImage},
                                 {&bottomImage, &loader.bottomImage},
                                 {&bottomDiff, &loader.bottomDiffImage}}) {
        auto& picture = object->AddComponent<engine::RawImage>();
        picture.touchTarget = false;
        *field = picture.handle<engine::RawImage>();
    }
    loader.diffMarkerTemplate = MarkerTemplate();
    loader.diffSlotTemplate = SlotTemplate();

    // The bottom bar: the row of progress slots over the back button, the hearts and the
    // hint button.
    GameObject& bar = kit::Box(&root, "BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, kBarHeight});
    kit::AddSliced(bar, art::board::kBarBottom, art::board::kBarBottomBorder, palette::kPaper);
    GameObject& slots =
        kit::Box(&bar, "Slots", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-40, kSlotRow - 8});
    slots.AddComponent<engine::RowLayout>().cell = kSlotSize;
    board.diffUIContainer = slots.handle();
    board.diffFoundSprite = kit::Sprite(art::board::kSlotFound);

    const float row = (kBarHeight - kSlotRow) / 2;  // centre of the buttons' row
    GameObject& back = kit::At(&bar, "Back", {0, 0}, {70, row}, {100, 100});
    kit::AddImage(back, art::common::kRoundBlue);
    kit::AddImage(kit::At(&back, "Icon", {0.5f, 0.5f}, {}, {60, 60}), art::common::kIconBack)
        .touchTarget = false;
    kit::AddButton(back, [h = board.handle<BoardManager>()] {
        if (h) h->BackToMenu();
    });

    GameObject& heart = kit::At(&bar, "Heart", {0, 0}, {190, row}, {90, 90});
    kit::AddImage(kit::Fill(&heart, "Empty"), art::board::kHeartEmpty).touchTarget = false;
    engine::Image& fullHeart = kit::AddImage(kit::Fill(&heart, "Full"), art::board::kHeartFull);
    fullHeart.type = engine::Image::Type::Filled;
    fullHeart.fillMethod = engine::Image::FillMethod::Horizontal;
    fullHeart.touchTarget = false;
    ErrorManager& lives = heart.AddComponent<ErrorManager>();
    lives.fullHeartImg = fullHeart.handle<engine::Image>();
    board.errorManager = lives.handle<ErrorManager>();
    board.heartIconRect = heart.handle();
    board.brokenHeart = BrokenHeart(heart).handle<engine::ParticleSystem>();

    GameObject& hint = kit::At(&bar, "Hint", {1, 0}, {-75, row}, {110, 110});
    kit::AddImage(hint, art::common::kRoundGrape);
    GameObject& hintIcon = kit::Fill(&hint, "IconHolder");
    GameObject& icon = kit::At(&hintIcon, "Icon", {0.5f, 0.5f}, {}, {66, 66});
    kit::AddImage(icon, art::common::kIconHint).touchTarget = false;
    GameObject& badge = kit::At(&hint, "Badge", {1, 1}, {-8, -8}, {48, 48});
    kit::AddImage(badge, art::board::kBadge, palette::kCoral).touchTarget = false;
    board.hintText =
        kit::AddLabel(kit::Fill(&badge, "Count"), "", 28, palette::kWhite, true).handle<engine::TextLabel>();
    board.hintIconRect = hintIcon.handle();
    board.hintBtnIconRect = icon.handle();
    kit::AddButton(hint, [h = board.handle<BoardManager>()] {
        if (h) h->UseHint();
    });

    // Effects over everything but popups: the wrong-tap mark (placed by tap position from
    // the screen's bottom-left), the surprise message, and the particle effects.
    GameObject& effects = engine.CreateObject("Effects");
    effects.AddComponent<engine::Canvas>().sortingOrder = 5;
    GameObject& mistake = kit::Box(&effects, "Mistake", {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 0});
    GameObject& mistakeMark = kit::At(&mistake, "Mark", {0.5f, 0.5f}, {}, {100, 100});
    engine::Image& mistakeImage = kit::AddImage(mistakeMark, art::board::kMistake, palette::kCoral);
    mistakeImage.touchTarget = false;
    board.mistakeRect = mistake.handle();
    board.mistakeRectImg = mistakeMark.handle();
    board.mistakeImg = mistakeImage.handle<engine::Image>();

    GameObject& surprise = kit::At(&effects, "Surprise", {0.5f, 0.5f}, {0, 60}, {440, 110});
    kit::AddSliced(surprise, art::common::kToast, art::common::kFlatBorder, palette::kToast)
        .touchTarget = false;
    auto& surpriseGroup = surprise.AddComponent<engine::CanvasGroup>();
    surpriseGroup.alpha = 0;
    surpriseGroup.blocksTouches = false;
    GameObject& shadow = kit::Fill(&surprise, "Shadow");
    shadow.rect.anchoredPosition = {2, -3};
    board.surpriseMsgTexts[0] =
        kit::AddLabel(shadow, "", 40, palette::kInk, true).handle<engine::TextLabel>();
    board.surpriseMsgTexts[1] =
        kit::AddLabel(kit::Fill(&surprise, "Text"), "", 40, palette::kGold, true)
            .handle<engine::TextLabel>();
    board.surpriseMsgRect = surprise.handle();
    board.surpriseMsgCG = surpriseGroup.handle<engine::CanvasGroup>();

    for (std::size_t k = 0; k < 2; ++k) {
        board.foundParticles[k] =
            Effect(&effects, "FoundEffect", false).handle<GameParticle>();
        board.hintParticles[k] = Effect(&effects, "HintEffect", true).handle<GameParticle>();
    }

    // The popup layer.
    GameObject& popups = engine.CreateObject("Popups");
    board.popupCanvas = popups.AddComponent<engine::Canvas>().handle<engine::Canvas>();
    board.popupCanvas->sortingOrder = 10;
    board.lifePopup = BuildLifePopup(popups, *board.popupCanvas).handle<LifePopup>();
    board.winCanvasTemplate = WinScreenTemplate();

    board.UIbumpAC = curves::UIbumpAC();
    board.smoothAC = curves::smoothAC();
    board.smoothBothAC = curves::smoothBothAC();
    board.bounceAC = curves::bounceAC();
}

}  // namespace game
