#include "game/scenes/BoardScene.h"

#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RowLayout.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardManager.h"
#include "game/board/ErrorManager.h"
#include "game/board/GameParticle.h"
#include "game/board/LevelLoader.h"
#include "game/board/TutorialLayout.h"
#include "game/kit/Art.h"
#include "game/kit/Curves.h"
#include "game/kit/PopupAnimator.h"
#include "game/kit/SceneKit.h"
#include "game/kit/Toast.h"
#include "game/overlays/LevelTitleLayout.h"
#include "game/overlays/LifePopup.h"
#include "game/overlays/WinScreenLayout.h"
#include "game/popups/RateManager.h"
#include "game/scenes/Services.h"
#include "game/settings/SettingsPopup.h"
#include "game/settings/SettingsPopupLayout.h"
#include "game/shop/HintPopupLayout.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using namespace board_layout;
namespace palette = art::palette;

namespace {

// The difference marker: a small anchor whose first child is the ring, sized by the board.
engine::ObjectTemplate MarkerTemplate() {
    // Nothing is created here: the template carries a name and a function that furnishes an object
    // made from it later.
    return {"Marker", [](GameObject& marker) {
                // With no size of its own the marker is a single point, so placing it places the
                // centre of the ring, whatever size the ring is given.
                marker.rect.sizeDelta = {0, 0};
                GameObject& ring = kit::At(&marker, "Ring", {0.5f, 0.5f}, {}, {40, 40});
                engine::Image& image =
                    kit::AddDecoration(ring, art::board::kMarker, palette::kMarker);
                // The ring's thickness follows this material value, so it needs a starting value
                // here.
                image.material["_BoundWidth"] = 1;
            }};
}

// The slot sets no size itself; the row it is put in has a fixed cell size (see BuildSlots). It
// starts out empty, and the board is given the found sprite to show instead.
engine::ObjectTemplate SlotTemplate() {
    return {"Slot", [](GameObject& slot) { kit::AddDecoration(slot, art::board::kSlotEmpty); }};
}

// A particle effect that follows a marker: the found sparkle or the hint glow.
engine::Handle<GameParticle> MarkerEffect(GameObject& layer, std::string name,
                                          const kit::ParticleLook& look) {
    // The object has no size and serves as a point for the particles to come from. The returned
    // handle is to the follower component, not to the particle system beside it.
    GameObject& o = kit::At(&layer, std::move(name), {0.5f, 0.5f}, {}, {0, 0});
    kit::AddParticles(o, look);
    return o.AddComponent<GameParticle>().handle<GameParticle>();
}

// --- the play area: two picture areas of equal height, each clipping its picture, apart
// by the divider's height so that the divider covers neither -------------------------

void BuildPictures(GameObject& root, BoardManager& board, LevelLoader& loader) {
    // Below the notch and above the bar; the board reads both insets back from this box.
    const kit::Insets safe = kit::SafeInsets();
    GameObject& play = kit::Box(&root, "GamePlay", {0, 0}, {1, 1}, {0.5f, 1}, {0, -safe.top},
                                {0, -kBarHeight - safe.bottom - safe.top});
    GameObject& topScreen =
        kit::Box(&play, "TopScreen", {0, 0.5f}, {1, 1}, {0.5f, 1}, {}, {0, -kDivider / 2});
    topScreen.AddComponent<engine::RectMask>();
    GameObject& bottomScreen =
        kit::Box(&play, "BottomScreen", {0, 0}, {1, 0.5f}, {0.5f, 0}, {}, {0, -kDivider / 2});
    bottomScreen.AddComponent<engine::RectMask>();
    GameObject& topImage = kit::At(&topScreen, "TopImage", {0.5f, 0.5f}, {}, {100, 100});
    GameObject& bottomImage = kit::At(&bottomScreen, "BottomImage", {0.5f, 0.5f}, {}, {100, 100});
    kit::AddDecoration(
        kit::Box(&play, "Divider", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, kDivider}), "",
        palette::kNight);

    board.gamePlayRect = play.handle();
    board.topScreenRect = topScreen.handle();
    board.topImageRect = topImage.handle();
    board.bottomImageRect = bottomImage.handle();
    loader.topImgRect = topImage.handle();
    loader.bottomImgRect = bottomImage.handle();
    loader.bottomScreenRect = bottomScreen.handle();
    for (auto [object, field] :
         {std::pair{&topImage, &loader.topImage}, {&bottomImage, &loader.bottomImage}}) {
        auto& picture = object->AddComponent<engine::RawImage>();
        picture.touchTarget = false;
        *field = picture.handle<engine::RawImage>();
    }
    loader.diffMarkerTemplate = MarkerTemplate();
    loader.diffSlotTemplate = SlotTemplate();
}

// --- the bottom bar: the row of progress slots over the back button, the hearts and the
// hint button -------------------------------------------------------------------------

constexpr float kButtonRowY = (kBarHeight - kSlotRow) / 2;  // centre of the buttons' row

// The bar's contents span the screen's width on a phone and no more than the pictures' on
// a tablet, whose bar would otherwise reach past them on either side.
class HudWidth : public engine::Component {
public:
    engine::Handle<BoardManager> board;
    kit::Insets safe;  // the contents keep clear of the screen's side insets

protected:
    void OnFrame() override {
        const engine::GameObject* bar = gameObject().parent();
        if (!board || !bar) return;
        // The hint count's badge overhangs its button: a side inset keeps it clear too.
        constexpr float kBadge = 8;
        const float left = safe.left > 0 ? safe.left + kBadge : 0;
        const float right = safe.right > 0 ? safe.right + kBadge : 0;
        const float whole = bar->rect.size().x;
        const float room = whole - left - right;
        const float pictures = board->sizeImage.x;
        gameObject().rect.sizeDelta.x = (pictures > 0 && pictures < room ? pictures : room) - whole;
        gameObject().rect.anchoredPosition.x = (left - right) / 2;
    }
};

// The row starts 8 units below the bar's top and is kSlotRow - 8 high, so it ends exactly kSlotRow
// below the top. kButtonRowY is the middle of what remains underneath, so changing either offset
// here shifts the row against the buttons. The width leaves 20 units free on each side.
void BuildSlots(GameObject& bar, BoardManager& board) {
    GameObject& slots =
        kit::Box(&bar, "Slots", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-40, kSlotRow - 8});
    slots.AddComponent<engine::RowLayout>().cell = kSlotSize;
    board.diffUIContainer = slots.handle();
    board.diffFoundSprite = kit::Sprite(art::board::kSlotFound);
}

void BuildBackButton(GameObject& bar, BoardManager& board) {
    GameObject& back = kit::At(&bar, "Back", {0, 0}, {0, kButtonRowY}, {96, 96});
    kit::AddImage(back, art::common::kRoundBlue);
    kit::AddDecoration(kit::At(&back, "Icon", {0.5f, 0.5f}, {}, {60, 60}), art::common::kIconBack);
    kit::AddButton(back, [h = board.handle<BoardManager>()] {
        if (h) h->BackToMenu();
    });
}

// The lives: a full heart drawn over an empty one, filled by the lives left.
void BuildLives(GameObject& bar, BoardManager& board) {
    GameObject& heart = kit::At(&bar, "Heart", {0, 0}, {0, kButtonRowY}, {90, 90});
    kit::AddDecoration(kit::Fill(&heart, "Empty"), art::board::kHeartEmpty);
    engine::Image& fullHeart =
        kit::AddDecoration(kit::Fill(&heart, "Full"), art::board::kHeartFull);
    fullHeart.type = engine::Image::Type::Filled;
    fullHeart.fillMethod = engine::Image::FillMethod::Horizontal;
    ErrorManager& lives = heart.AddComponent<ErrorManager>();
    lives.fullHeartImg = fullHeart.handle<engine::Image>();
    board.errorManager = lives.handle<ErrorManager>();
    board.heartIconRect = heart.handle();
    board.brokenHeart =
        kit::AddParticles(heart, kit::particles::kBrokenHeart).handle<engine::ParticleSystem>();
}

void BuildHintButton(GameObject& bar, BoardManager& board) {
    GameObject& hint = kit::At(&bar, "Hint", {0, 0}, {0, kButtonRowY}, {104, 104});
    kit::AddImage(hint, art::common::kRoundGrape);
    GameObject& holder = kit::Fill(&hint, "IconHolder");
    GameObject& icon = kit::At(&holder, "Icon", {0.5f, 0.5f}, {}, {66, 66});
    kit::AddDecoration(icon, art::common::kIconHint);
    GameObject& badge = kit::At(&hint, "Badge", {1, 1}, {-14, -12}, {48, 48});
    kit::AddDecoration(badge, art::board::kBadge, palette::kCoral);
    board.hintText = kit::AddLabel(kit::Fill(&badge, "Count"), "", 28, palette::kWhite, true)
                         .handle<engine::TextLabel>();
    board.hintIconRect = holder.handle();
    board.hintBtnIconRect = icon.handle();
    kit::AddButton(hint, [h = board.handle<BoardManager>()] {
        if (h) h->UseHint();
    });
}

void BuildBottomBar(GameObject& root, BoardManager& board) {
    // The bar's paper reaches the screen's edge; its contents stand above the gesture bar.
    const kit::Insets safe = kit::SafeInsets();
    GameObject& bar =
        kit::Box(&root, "BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, kBarHeight + safe.bottom});
    kit::AddSliced(bar, art::board::kBarBottom, art::board::kBarBottomBorder, palette::kPaper);
    GameObject& hud = kit::Box(&bar, "Hud", {0, 0}, {1, 1}, {0.5f, 1}, {}, {0, -safe.bottom});
    HudWidth& width = hud.AddComponent<HudWidth>();
    width.board = board.handle<BoardManager>();
    width.safe = safe;
    BuildSlots(hud, board);
    // The back button, the lives, the settings button (added with its popup) and the hint
    // button, spread evenly: on the narrowest phones (21:9) they still stand apart.
    GameObject& buttons = kit::Box(&hud, "Buttons", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-8, 0});
    buttons.AddComponent<engine::SpreadRow>();
    BuildBackButton(buttons, board);
    BuildLives(buttons, board);
    BuildHintButton(buttons, board);
}

// --- effects over everything but popups ------------------------------------------------

// The wrong-tap mark, placed by tap position from the screen's bottom-left.
void BuildMistakeMark(GameObject& layer, BoardManager& board) {
    // Two nested objects keep place and size apart: the outer point is moved to the tap, while the
    // inner mark can change size around its own centre.
    GameObject& mistake = kit::Box(&layer, "Mistake", {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 0});
    GameObject& mark = kit::At(&mistake, "Mark", {0.5f, 0.5f}, {}, {100, 100});
    engine::Image& image = kit::AddDecoration(mark, art::board::kMistake, palette::kCoral);
    board.mistakeRect = mistake.handle();
    board.mistakeRectImg = mark.handle();
    board.mistakeImg = image.handle<engine::Image>();
}

void BuildSurpriseMessage(GameObject& layer, BoardManager& board) {
    GameObject& surprise = kit::At(&layer, "Surprise", {0.5f, 0.5f}, {0, 60}, {440, 110});
    kit::AddSliced(surprise, art::common::kToast, art::common::kFlatBorder, palette::kToast)
        .touchTarget = false;
    // Invisible until its alpha is raised. It must not block touches, or the unseen box would
    // swallow taps in the middle of the pictures.
    auto& group = surprise.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksTouches = false;
    board.surpriseMsgTexts = kit::AddLabelPair(surprise, {0, 0}, {1, 1}, {}, {},
                                               {.fontSize = 40,
                                                .text = palette::kGold,
                                                .shadow = palette::kInk,
                                                .shadowOffset = {2, -3},
                                                .wrap = true})
                                 .labels;
    board.surpriseMsgRect = surprise.handle();
    board.surpriseMsgCG = group.handle<engine::CanvasGroup>();
}

// The board's toast, over its popups: a popup's button may have a message to give.
void BuildToast(engine::Engine& engine) {
    const kit::ToastParts parts = kit::AddToast(engine, "Note");
    Toast& toast = parts.layer.AddComponent<Toast>();
    toast.text = parts.text.handle<engine::TextLabel>();
    toast.group = parts.group.handle<engine::CanvasGroup>();
}

void BuildEffects(engine::Engine& engine, BoardManager& board) {
    GameObject& layer = engine.CreateObject("Effects");
    // Must stay below the popup layer's order of 10, or marks and sparkles would be drawn over an
    // open popup.
    layer.AddComponent<engine::Canvas>().sortingOrder = 5;
    BuildMistakeMark(layer, board);
    BuildSurpriseMessage(layer, board);
    // One found and one hint effect share each index, so both arrays in the board need room for
    // two.
    for (std::size_t k = 0; k < 2; ++k) {
        board.foundParticles[k] = MarkerEffect(layer, "FoundEffect", kit::particles::kFound);
        board.hintParticles[k] = MarkerEffect(layer, "HintEffect", kit::particles::kHint);
    }
}

// --- the out-of-lives popup, hidden under the popup layer until the fifth wrong tap ----

void BuildLifePopupButtons(GameObject& panel, LifePopup& popup) {
    // One handle, copied into the callbacks of the three buttons below.
    const auto self = popup.handle<LifePopup>();
    // The continue labels sit as the popup moves them: the text 2 units below its shadow.
    constexpr kit::PairLook kButtonText{
        .fontSize = 34, .shadowOffset = {0, 2}, .wrap = true, .shrinkTo = kit::kSmallestFittedText};
    // Both buttons as wide as the panel less 40 units each side.
    GameObject& resume =
        kit::Box(&panel, "Continue", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -70}, {-80, 110});
    kit::AddSliced(resume, art::common::kButtonGreen, art::common::kLippedBorder);
    const kit::LabelPair resumeText =
        kit::AddLabelPair(resume, {0, 0}, {1, 1}, {0, -2}, {-40, 0}, kButtonText);
    popup.continueTxt = resumeText.labels;
    popup.continueTxtRect = resumeText.rects;
    GameObject& video = kit::At(&resume, "Video", {0, 0.5f}, {60, 4}, {64, 64});
    popup.videoImg = kit::AddDecoration(video, art::common::kIconVideo).handle<engine::Image>();
    kit::AddButton(resume, [self] {
        if (self) self->ContinueBtn();
    });

    // Offsets count from the panel's middle, up being positive. The broken heart spans 141 to -9,
    // Continue -15 to -125 and Skip -142 to -238, so making one of them taller means moving its
    // neighbours.
    GameObject& skip =
        kit::Box(&panel, "Skip", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -190}, {-80, 96});
    kit::AddSliced(skip, art::common::kButtonCoral, art::common::kLippedBorder);
    engine::TextLabel& skipText =
        kit::AddLabel(kit::Box(&skip, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -2}, {-40, 0}), "",
                      34, palette::kWhite, true);
    skipText.shrinkTo = kit::kSmallestFittedText;
    popup.skipText = skipText.handle<engine::TextLabel>();
    kit::AddButton(skip, [self] {
        if (self) self->Skip();
    });

    // Centred 20 units in from the corner and 84 wide, the button reaches 62 units into the panel.
    // The title in BuildLifePopup is 124 units narrower than the panel, 62 on each side, and so
    // just clears it.
    GameObject& close = kit::At(&panel, "Close", {1, 1}, {-20, -20}, {84, 84});
    kit::AddImage(close, art::common::kRoundCoral);
    kit::AddDecoration(kit::At(&close, "Icon", {0.5f, 0.5f}, {}, {50, 50}),
                       art::common::kIconClose);
    kit::AddButton(close, [self] {
        if (self) self->CloseBtn();
    });
}

// Hearts and sparkles at the panel's corners.
void BuildLifePopupSparkles(GameObject& panel, LifePopup& popup) {
    // Top left, top right, bottom left, bottom right. The loop runs over the popup's own array,
    // which must therefore hold no more than four entries.
    const Vec2 corners[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (std::size_t i = 0; i < popup.ps.size(); ++i) {
        // Moves each spot 30 units inwards on both axes: the bottom right corner {1, 0} gets {-30,
        // 30}.
        const Vec2 inset{corners[i].x == 0 ? 30.f : -30.f, corners[i].y == 0 ? 30.f : -30.f};
        GameObject& spot = kit::At(&panel, "Sparkle", corners[i], inset, {0, 0});
        // Even indices are the left corners and odd ones the right, so hearts come from the left
        // side and sparkles from the right. Reordering the corners changes that.
        popup.ps[i] = kit::AddParticles(spot, i % 2 ? kit::particles::kPopupSparkles
                                                    : kit::particles::kPopupHearts)
                          .handle<engine::ParticleSystem>();
    }
}

// The popup component and its animator both sit on the root, while the visible parts hang from the
// frame's panel. The texts start empty and are reached through the handles stored in the popup.
LifePopup& BuildLifePopup(GameObject& layer, engine::Canvas& canvas) {
    GameObject& root = kit::Fill(&layer, "LifePopup");
    const kit::PopupFrame frame = kit::MakePopupFrame(root, 560);
    LifePopup& popup = root.AddComponent<LifePopup>();
    popup.popup = frame.panel.handle();
    // Room for a title of two lines over the broken heart, clear of the close button.
    engine::TextLabel& title = kit::AddLabel(
        kit::Box(&frame.panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-124, 110}), "", 36,
        palette::kInk, true);
    title.shrinkTo = kit::kSmallestFittedText;
    popup.title = title.handle<engine::TextLabel>();
    kit::AddDecoration(kit::At(&frame.panel, "Heart", {0.5f, 0.5f}, {0, 66}, {150, 150}),
                       art::board::kHeartBroken);
    BuildLifePopupButtons(frame.panel, popup);
    BuildLifePopupSparkles(frame.panel, popup);

    PopupAnimator& animator = kit::AddPopupAnimator(root, canvas, frame);
    popup.animator = animator.handle<PopupAnimator>();
    return popup;
}

void BuildPopupLayer(engine::Engine& engine, BoardManager& board) {
    GameObject& popups = engine.CreateObject("Popups");
    board.popupCanvas = popups.AddComponent<engine::Canvas>().handle<engine::Canvas>();
    board.popupCanvas->sortingOrder = 10;
    board.showOutOfLives = [popup =
                                BuildLifePopup(popups, *board.popupCanvas).handle<LifePopup>()] {
        if (popup) popup->Show();
    };
    board.rateManager = BuildRatingPopup(popups, *board.popupCanvas).handle<RateManager>();
}

// The settings popup on the board's popup layer, and its button in the bar between the
// hearts and the hint button.
void BuildSettings(GameObject& root, BoardManager& board) {
    GameObject& popups = board.popupCanvas->gameObject();
    SettingsPopup& settings = BuildSettingsPopup(popups, *board.popupCanvas, {.menu = true});
    GameObject& buttons = *root.Find("BottomBar/Hud/Buttons");
    BuildSettingsButton(buttons, {0, 0}, {0, kButtonRowY}, 96, settings);
    buttons.Find("Hint")->SetAsLastSibling();
}

void SetCurves(BoardManager& board) {
    board.UIbumpAC = curves::UIbumpAC();
    board.smoothAC = curves::smoothAC();
    board.smoothBothAC = curves::smoothBothAC();
    board.bounceAC = curves::bounceAC();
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

    BuildPictures(root, board, loader);
    BuildBottomBar(root, board);
    BuildEffects(engine, board);
    BuildLevelTitle(engine);
    BuildPopupLayer(engine, board);
    BuildSettings(root, board);
    BuildToast(engine);
    board.winCanvasTemplate = WinScreenTemplate();
    board.tutoTemplate = TutorialTemplate();
    board.lifeTutorialTemplate = LifeTutorialTemplate();
    board.hintCanvasTemplate = HintPopupTemplate();
    SetCurves(board);
}

}  // namespace game
