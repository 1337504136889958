/*
 * Builds the level library: a header with three filters and the settings button, a daily banner, a
 * scrolling grid of tiles, and the popups and toast over them. MenuManager is the hub: the
 * builders store handles to their widgets in it, and the filters, the play button and the scroll
 * view call back into it. Tiles and the quit popup are templates to be made later, while the retry
 * and settings popups are made once on a shared layer. Within a canvas the order of creation is
 * the drawing order, so moving a block changes what covers what.
 */
#include "game/scenes/MenuScene.h"

#include <algorithm>
#include <array>

#include "engine/media/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "game/kit/Art.h"
#include "game/kit/Curves.h"
#include "game/kit/PopupAnimator.h"
#include "game/kit/SceneKit.h"
#include "game/library/LevelBlock.h"
#include "game/library/MenuManager.h"
#include "game/library/RetryLevelBtn.h"
#include "game/library/ThumbnailManager.h"
#include "game/popups/QuitPopup.h"
#include "game/scenes/Services.h"
#include "game/services/LanguageManager.h"
#include "game/settings/SettingsPopup.h"
#include "game/settings/SettingsPopupLayout.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using namespace menu_layout;
namespace palette = art::palette;
namespace library = art::library;

namespace {

// The settings button's room at the right of the filter bar.
constexpr float kSettingsRoom = 84;

// The banner hangs from the top of the screen and the grid stands on the bottom, so their heights
// must add up for the edges to meet. These checks stop the build when a height is changed here but
// not in MenuManager, or when header, banner and grid no longer fill 1000 units.
static_assert(kGridHeight + kBannerHeight == MenuManager::kGridAndBannerHeight);
static_assert(kHeaderHeight + MenuManager::kGridAndBannerHeight == 1000);

// The entry is named by a pointer to member, so one helper serves every text. Without a
// LanguageManager the result is an empty string and the popup is still built.
std::string Text(LanguageManager::Entry LanguageManager::*entry) {
    const LanguageManager* texts = LanguageManager::instance.get();
    return texts ? (texts->*entry).text() : std::string();
}

// A label over a lipped button's face, clicking it does `onClick`.
engine::TextLabel& ButtonLabel(GameObject& button, float fontSize, std::function<void()> onClick) {
    // The text is lifted 3 units to sit on the button's face above its lip. The action belongs to
    // the button itself, not to the label, and the label is returned empty for the caller to fill
    // or keep.
    GameObject& text = kit::Fill(&button, "Text");
    text.rect.anchoredPosition = {0, 3};
    kit::AddButton(button, std::move(onClick));
    engine::TextLabel& label = kit::AddLabel(text, "", fontSize, palette::kWhite, true);
    label.shrinkTo = kit::kSmallestFittedText;
    return label;
}

// Two buttons side by side at the bottom of a popup's panel, 30 units apart and from its
// edges, each as wide as half the panel leaves them.
struct ButtonRow {
    GameObject& left;
    GameObject& right;
};
ButtonRow SideBySide(GameObject& panel, std::string leftName, std::string_view leftSprite,
                     std::string rightName, std::string_view rightSprite) {
    // Each button is anchored to one half of the panel, 45 units narrower than that half and moved
    // 7.5 towards the middle. The left one therefore starts 30 units from the panel's edge and
    // ends 15 short of the middle; the right one mirrors it, which makes the gap 30.
    GameObject& left = kit::Box(&panel, std::move(leftName), {0, 0}, {0.5f, 0}, {0.5f, 0.5f},
                                {7.5f, 80}, {-45, 90});
    kit::AddSliced(left, leftSprite, art::common::kLippedBorder);
    GameObject& right = kit::Box(&panel, std::move(rightName), {0.5f, 0}, {1, 0}, {0.5f, 0.5f},
                                 {-7.5f, 80}, {-45, 90});
    kit::AddSliced(right, rightSprite, art::common::kLippedBorder);
    return {left, right};
}

// A dark disc a little above the tile's middle, clear of the number plate, hidden until the
// tile's level calls for it.
GameObject& TileMark(GameObject& parent, std::string name) {
    // These are fractions of the parent, so the disc scales with the tile: it spans 0.34 to 0.66
    // across and 0.40 to 0.72 up, which is 64 by 64 units on a tile of 200.
    const Vec2 middle{0.5f, 0.56f}, half{0.16f, 0.16f};
    GameObject& disc = kit::Box(&parent, std::move(name), middle - half, middle + half);
    kit::AddDecoration(disc, library::kMarkDisc);
    return disc;
}

// A locked level's tile is washed out under its frame and carries a lock: it must not look
// more inviting than the levels the player can open.
void AddLockMark(GameObject& tile, LevelBlock& block) {
    // The wash and the lock share one parent, so a single switch shows or hides both. The wash
    // covers the same 0.04 to 0.96 window as the thumbnail and stays inside the frame.
    GameObject& lock = kit::Fill(&tile, "Locked");
    kit::AddDecoration(kit::Box(&lock, "Wash", {0.04f, 0.04f}, {0.96f, 0.96f}), "",
                       library::kLockedWash);
    GameObject& disc = TileMark(lock, "Lock");
    kit::AddDecoration(kit::Box(&disc, "Icon", {0.18f, 0.18f}, {0.82f, 0.82f}),
                       art::common::kIconLock);
    lock.SetActive(false);
    block.lockMark = lock.handle();
}

// A ring that fills as the level's files arrive, over the frame.
void AddDownloadMark(GameObject& tile, LevelBlock& block) {
    GameObject& download = TileMark(tile, "Download");
    // The track is the same ring at a quarter of its opacity. It lies under the gold fill and
    // shows how much is still to come.
    kit::AddDecoration(kit::Fill(&download, "Track"), library::kDownloadRing, {1, 1, 1, 0.25f});
    engine::Image& fill =
        kit::AddDecoration(kit::Fill(&download, "Fill"), library::kDownloadRing, palette::kGold);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Radial360;
    fill.fillOrigin = 2;  // from the top, clockwise
    fill.fillAmount = 0;
    kit::AddDecoration(kit::Box(&download, "Arrow", {0.3f, 0.3f}, {0.7f, 0.7f}),
                       library::kIconDownload);
    // The disc is the parent of the track, the fill and the arrow, so hiding it hides the whole
    // mark.
    download.SetActive(false);
    block.downloadMark = download.handle();
    block.downloadFill = fill.handle<engine::Image>();
}

engine::ObjectTemplate LevelBlockTemplate() {
    return {
        "LevelBlock", [](GameObject& tile) {
            // Anchors and pivot are both the top-left corner, so a tile's position is that of its
            // own top-left corner, measured from the container's: x grows to the right and y goes
            // negative downwards.
            tile.rect.SetAnchors({0, 1}, {0, 1});
            tile.rect.pivot = {0, 1};
            tile.rect.sizeDelta = {200, 200};
            LevelBlock& block = tile.AddComponent<LevelBlock>();
            block.rect = tile.handle();

            // The frame paints the page colour outside its rounded window, so the
            // thumbnail under it needs no mask of its own.
            GameObject& picture = kit::Box(&tile, "Thumbnail", {0.04f, 0.04f}, {0.96f, 0.96f});
            block.levelImg = picture.AddComponent<engine::RawImage>().handle<engine::RawImage>();

            // The veil lies over the thumbnail but is added before the frame, so the frame's
            // painted corners cover the veil's corners too.
            engine::Image& veil =
                kit::AddDecoration(kit::Fill(&tile, "Progress"), library::kTileVeil);
            veil.type = engine::Image::Type::Filled;
            veil.fillMethod = engine::Image::FillMethod::Vertical;
            veil.fillOrigin = 0;  // from the bottom: the part still to find
            veil.fillAmount = 0;
            block.progressMask = veil.handle<engine::Image>();

            // The place in this sequence matters: the lock must come before the frame, which
            // covers the edges of its wash, while the number and the download mark come after it
            // to stay readable on top.
            AddLockMark(tile, block);
            block.maskImg = kit::AddImage(kit::Fill(&tile, "Frame"), library::kTileNormal)
                                .handle<engine::Image>();

            // The plate is given as a corner and a size in fractions of the tile, so the far
            // anchors are the sum of the two.
            const engine::Rect plate = library::kTileNumberPlate;
            GameObject& number = kit::Box(&tile, "Number", {plate.x, plate.y},
                                          {plate.x + plate.width, plate.y + plate.height});
            block.levelText =
                kit::AddLabel(number, "", 26, palette::kWhite, true).handle<engine::TextLabel>();
            block.levelText->wrap = false;
            AddDownloadMark(tile, block);

            // Tiles come from a template and may be destroyed while the menu lives on, so the tap
            // checks its handle first.
            kit::AddButton(tile, [h = block.handle<LevelBlock>()] {
                if (h) h->LoadLevel();
            });
        }};
}

// The quit popup: its own canvas over everything, quit or stay.
engine::ObjectTemplate QuitTemplate() {
    return {
        "QuitPopup", [](GameObject& root) {
            auto& canvas = root.AddComponent<engine::Canvas>();
            // Above the menu's popup layer, whose order is 10, so the question covers a retry or
            // settings popup that is still open.
            canvas.sortingOrder = 20;
            const kit::PopupFrame frame = kit::MakePopupFrame(root, 420);
            // The words are read while the popup is being built, so they follow the language in
            // force at that moment. The retry popup instead starts with empty labels and hands
            // them to its component.
            kit::AddLabel(
                kit::Box(&frame.panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-60, 100}),
                Text(&LanguageManager::quit_title), 36, palette::kInk, true)
                .shrinkTo = kit::kSmallestFittedText;
            kit::AddLabel(kit::Box(&frame.panel, "Question", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f},
                                   {0, 20}, {-60, 100}),
                          Text(&LanguageManager::quit_confirm), 30, palette::kInkSoft);
            // Added ahead of the buttons because their actions capture its handle. Its canvas and
            // animator are filled in at the end, once both exist.
            auto& popup = root.AddComponent<QuitPopup>();
            const ButtonRow buttons = SideBySide(frame.panel, "Cancel", art::common::kButtonBlue,
                                                 "Quit", art::common::kButtonCoral);
            ButtonLabel(buttons.left, 32, [h = popup.handle<QuitPopup>()] {
                if (h) h->CancelQuit();
            }).text = Text(&LanguageManager::cancel);
            ButtonLabel(buttons.right, 32, [h = popup.handle<QuitPopup>()] {
                if (h) h->Quitgame();
            }).text = Text(&LanguageManager::quit_button);

            auto& animator = kit::AddPopupAnimator(root, canvas, frame);
            popup.canvas = canvas.handle<engine::Canvas>();
            popup.animator = animator.handle<PopupAnimator>();
        }};
}

// The replay popup of a solved level, hidden under the popup layer until a solved tile is
// tapped.
RetryLevelBtn& BuildRetryPopup(GameObject& layer, engine::Canvas& canvas) {
    GameObject& root = kit::Fill(&layer, "RetryPopup");
    const kit::PopupFrame frame = kit::MakePopupFrame(root, 520);
    RetryLevelBtn& popup = root.AddComponent<RetryLevelBtn>();
    // The animator works on the canvas of the shared layer, not on one of this popup's own. It is
    // made before the buttons because Cancel captures its handle.
    auto& animator = kit::AddPopupAnimator(root, canvas, frame);

    // Room for a title of two lines, the replay icon, a question of two lines, the buttons.
    engine::TextLabel& title = kit::AddLabel(
        kit::Box(&frame.panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-60, 100}), "", 36,
        palette::kInk, true);
    title.shrinkTo = kit::kSmallestFittedText;
    popup.levelAlreadyCompleted = title.handle<engine::TextLabel>();
    GameObject& icon = kit::At(&frame.panel, "Icon", {0.5f, 0.5f}, {0, 70}, {90, 90});
    kit::AddDecoration(icon, art::common::kRoundGreen);
    kit::AddDecoration(kit::At(&icon, "Glyph", {0.5f, 0.5f}, {}, {54, 54}),
                       art::settings::kRestore);
    popup.doyouWish = kit::AddLabel(kit::Box(&frame.panel, "Question", {0, 0.5f}, {1, 0.5f},
                                             {0.5f, 0.5f}, {0, -52}, {-60, 90}),
                                    "", 28, palette::kInkSoft)
                          .handle<engine::TextLabel>();

    const ButtonRow buttons = SideBySide(frame.panel, "Cancel", art::common::kButtonBlue, "Restart",
                                         art::common::kButtonGreen);
    // Cancel only has to close the popup, so it calls the animator directly. Restart goes through
    // RetryLevelBtn.
    popup.cancel = ButtonLabel(buttons.left, 32, [h = animator.handle<PopupAnimator>()] {
                       if (h) h->Close();
                   }).handle<engine::TextLabel>();
    popup.restart = ButtonLabel(buttons.right, 32, [h = popup.handle<RetryLevelBtn>()] {
                        if (h) h->ConfirmRetry();
                    }).handle<engine::TextLabel>();
    return popup;
}

// The three filters in the bar at the top: a white face lifted over its shadow when chosen.
void BuildFilters(GameObject& bar, MenuManager& menu) {
    // Narrowing the box by 84 units and moving its centre 42 to the left keeps its left edge on
    // the bar's and leaves the whole 84 free on the right for the settings button.
    GameObject& header = kit::Box(&bar, "Filters", {0, 0}, {1, 1}, {0.5f, 0.5f},
                                  {-kSettingsRoom / 2, 0}, {-kSettingsRoom, 0});
    // The position in this list is the filter's identity: the names below, the arrays filled in
    // the loop and the three text handles set after it all use the same order. A new order has to
    // be applied to all of them.
    const std::array<void (MenuManager::*)(), 3> actions = {
        &MenuManager::ShowLibrary, &MenuManager::ShowUnsolved, &MenuManager::ShowSolved};
    const char* names[] = {"Library", "Unsolved", "Solved"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each slot takes a third of the header, less 8 units on either side, so neighbouring
        // faces stand 16 apart. The middle one, for example, is anchored from 1/3 to 2/3.
        const float from = static_cast<float>(i) / 3, to = static_cast<float>(i + 1) / 3;
        GameObject& slot =
            kit::Box(&header, names[i], {from, 0}, {to, 1}, {0.5f, 0.5f}, {0, 6}, {-16, -32});
        // The first filter, the library, starts as the chosen one: its shadow is on, its face is
        // raised 2 units and it has the chosen colours. The other two get a shadow as well,
        // switched off, so that choosing them later needs no new object.
        const bool on = i == 0;
        GameObject& shadow = kit::Fill(&slot, "Shadow");
        shadow.rect.anchoredPosition = {0, -4};
        engine::Image& shade =
            kit::AddSliced(shadow, art::common::kShadow, art::common::kShadowBorder);
        shade.touchTarget = false;
        shade.SetEnabled(on);
        GameObject& face = kit::Fill(&slot, "Face");
        face.rect.anchoredPosition = {0, on ? 2.f : 0.f};
        engine::Image& image =
            kit::AddSliced(face, art::common::kButtonWhite, art::common::kLippedBorder,
                           on ? library::kFilterOn : library::kFilterOff);
        GameObject& text = kit::Fill(&face, "Text");
        text.rect.anchoredPosition = {0, 3};
        engine::TextLabel& label = kit::AddLabel(
            text, names[i], 26, on ? library::kFilterTextOn : library::kFilterTextOff, true);
        label.wrap = false;
        label.shrinkTo = 0;  // the three share one size, which the library fits
        // The method is copied into the action along with the handle, so each button keeps its own
        // after the loop and the local array have ended.
        kit::AddButton(slot, [h = menu.handle<MenuManager>(), action = actions[i]] {
            if (MenuManager* m = h.get()) (m->*action)();
        });
        menu.filterRects[i] = face.handle();
        menu.filterBtnImgs[i] = image.handle<engine::Image>();
        menu.filterBtnTxts[i] = label.handle<engine::TextLabel>();
        menu.filterShadows[i] = shade.handle<engine::Image>();
    }
    menu.libraryText = menu.filterBtnTxts[0];
    menu.unsolvedText = menu.filterBtnTxts[1];
    menu.solvedText = menu.filterBtnTxts[2];
}

// The daily banner: the day's picture, its title plate and its play button, and the
// spinner while it loads. It clips what it shows as it folds.
void BuildDailyBanner(GameObject& root, MenuManager& menu, const kit::Insets& safe) {
    // The pivot is on the top edge, so a change of height moves only the bottom edge and the
    // banner stays attached to the header.
    GameObject& daily = kit::Box(&root, "Daily", {0, 1}, {1, 1}, {0.5f, 1},
                                 {0, -kHeaderHeight - safe.top}, {0, kBannerHeight});
    daily.AddComponent<engine::RectMask>();
    kit::AddDecoration(daily, "", palette::kCloud);
    menu.dailyContainer = daily.handle();

    // The picture is anchored to the banner's middle line with a fixed height. As the banner
    // folds, the mask cuts the picture evenly at top and bottom instead of squashing it.
    GameObject& picture =
        kit::Box(&daily, "Picture", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, kBannerHeight});
    auto& raw = picture.AddComponent<engine::RawImage>();
    raw.touchTarget = false;
    menu.dailyRaw = raw.handle<engine::RawImage>();

    engine::Image& ring = kit::AddDecoration(kit::At(&daily, "Loading", {0.5f, 0.5f}, {}, {80, 80}),
                                             library::kSpinnerRing);
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;  // from the top
    // An empty fill draws nothing, so the spinner stays unseen until its amount is raised.
    ring.fillAmount = 0;
    menu.loadingDaily = ring.handle<engine::Image>();

    // The 62 units on the left make room for the calendar, which overhangs the plate: it is 52
    // wide and centred 22 units outside, so it starts 14 units from the inset.
    GameObject& plate =
        kit::Box(&daily, "Title", {0, 1}, {0, 1}, {0, 0.5f}, {62 + safe.left, -44}, {240, 56});
    kit::AddSliced(plate, art::common::kPlate, art::common::kLippedBorder).touchTarget = false;
    kit::AddDecoration(kit::At(&plate, "Calendar", {0, 0.5f}, {-22, 2}, {52, 52}),
                       library::kCalendar);
    // The text box is 600 units wide whatever the plate's width of the moment, so a long title on
    // its single line is not limited by the plate's starting 240.
    GameObject& text = kit::Box(&plate, "Text", {0, 0}, {0, 1}, {0, 0.5f}, {10, 3}, {600, 0});
    engine::TextLabel& title = kit::AddLabel(text, "", 26, palette::kInk, true);
    title.alignment = engine::TextAlign::Left;
    title.wrap = false;
    menu.dailyTitleText = title.handle<engine::TextLabel>();
    // Anchored to the plate's right edge, so the check mark follows when the plate's width
    // changes.
    GameObject& check = kit::At(&plate, "Check", {1, 0.5f}, {-24, 3}, {34, 34});
    kit::AddDecoration(check, art::common::kIconCheck, palette::kGreen);
    menu.dailyTitle = plate.handle();
    menu.dailyTitleCheck = check.handle();

    // Anchor and pivot are both the bottom-right corner, which keeps the button 16 units from the
    // banner's bottom and from the screen's right inset.
    GameObject& play =
        kit::Box(&daily, "Play", {1, 0}, {1, 0}, {1, 0}, {-16 - safe.right, 16}, {180, 80});
    kit::AddSliced(play, art::common::kButtonGreen, art::common::kLippedBorder);
    kit::AddDecoration(kit::At(&play, "Icon", {0, 0.5f}, {40, 3}, {46, 46}),
                       art::common::kIconPlay);
    // The label is 64 units narrower than the button and moved 30 to the right, so it runs from 62
    // to 178 of the 180 units and begins about where the icon ends, at 63.
    menu.dailyBtnText = kit::AddLabelPair(play, {0, 0}, {1, 1}, {30, 3}, {-64, 0},
                                          {.fontSize = 30, .shadowOffset = {0, -2}, .wrap = true})
                            .labels;
    kit::AddButton(play, [h = menu.handle<MenuManager>()] {
        if (h) h->PlayDailyLevel();
    });
    menu.dailyBtn = play.handle();
}

void AddThumbnailManager(engine::Engine& engine) {
    // The menu scene can be built again while a manager already exists. That one is then kept, and
    // no second object is made.
    if (ThumbnailManager::instance) return;
    auto& thumbs = engine.CreateObject("ThumbnailManager").AddComponent<ThumbnailManager>();
    thumbs.lockTexture = engine::Resources::LoadTexture(library::kTilePlaceholder);
    thumbs.normalSprite = kit::Sprite(library::kTileNormal);
    thumbs.wonLevel = kit::Sprite(library::kTileSolved);
    thumbs.specialSprite = kit::Sprite(library::kTileBonus);
    thumbs.specialSpriteDone = kit::Sprite(library::kTileBonusOpen);
}

}  // namespace

void BuildMenuScene(engine::Engine& engine) {
    AddLongLivedServices(engine);
    AddThumbnailManager(engine);

    GameObject& root = engine.CreateObject("MenuCanvas");
    root.AddComponent<engine::Canvas>();
    kit::AddDecoration(root, "", palette::kCream);
    MenuManager& menu = root.AddComponent<MenuManager>();
    menu.UIbumpAC = curves::UIbumpAC();

    // The header's paper reaches up under the notch, the grid's tiles stop above the
    // gesture bar: both stand the insets' height less apart.
    const kit::Insets safe = kit::SafeInsets();
    // The constant assumes a screen without insets. The manager gets what is left between the
    // notch and the gesture bar, matching the grid below, whose height is reduced by the same two
    // insets.
    menu.gridAndBannerHeight = MenuManager::kGridAndBannerHeight - safe.top - safe.bottom;
    BuildDailyBanner(root, menu, safe);

    // The grid, drawn over the banner: when the banner closes for good the grid grows over it.
    GameObject& grid = kit::Box(&root, "Levels", {0, 0}, {1, 0}, {0.5f, 0}, {0, safe.bottom},
                                {0, kGridHeight - safe.top - safe.bottom});
    // Tiles scrolled past the grid's edges are cut off here, so they show neither over the banner
    // nor under the gesture bar.
    grid.AddComponent<engine::RectMask>();
    kit::AddImage(grid, "", palette::kCream);
    // The content starts with no height, hanging from the grid's top edge. With its pivot there,
    // added height extends it downwards and leaves the first row in place.
    GameObject& content = kit::Box(&grid, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& scroll = grid.AddComponent<engine::ScrollView>();
    scroll.content = content.handle();
    // In this mode the scroll view sets no bounds on the content itself; its position is reported
    // to OnScrollMove.
    scroll.movementType = engine::ScrollView::MovementType::Unrestricted;
    scroll.onValueChanged = [h = menu.handle<MenuManager>()](Vec2 position) {
        if (h) h->OnScrollMove(position);
    };
    menu.levelContainer = grid.handle();
    menu.scrollContent = content.handle();
    menu.scrollRect = scroll.handle<engine::ScrollView>();
    menu.levelBlockTemplate = LevelBlockTemplate();

    // Paper and header are separate boxes because only the contents respect the side insets. With
    // 40 units on the left and none on the right, the header is 40 narrower and its centre moves
    // 20 to the right, so it starts at 40 and still ends at the screen's edge.
    GameObject& paper = kit::Box(&root, "HeaderPaper", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                 {0, kHeaderHeight + safe.top});
    kit::AddSliced(paper, library::kBarTop, library::kBarTopBorder);
    GameObject& header = kit::Box(&root, "Header", {0, 1}, {1, 1}, {0.5f, 1},
                                  {(safe.left - safe.right) / 2, -safe.top},
                                  {-safe.left - safe.right, kHeaderHeight});
    BuildFilters(header, menu);

    // The toast, over the grid and the popups (a popup's button may have a message to
    // give).
    const kit::ToastParts toast = kit::AddToast(engine, "Message");
    menu.errorTxt = toast.text.handle<engine::TextLabel>();
    menu.errorCG = toast.group.handle<engine::CanvasGroup>();

    // The popup layer.
    GameObject& popups = engine.CreateObject("Popups");
    auto& popupCanvas = popups.AddComponent<engine::Canvas>();
    // The retry and settings popups share this canvas, above the menu's own and below the quit
    // popup's 20.
    popupCanvas.sortingOrder = 10;
    menu.popupCanvas = popupCanvas.handle<engine::Canvas>();
    menu.retryLevelBtn = BuildRetryPopup(popups, popupCanvas).handle<RetryLevelBtn>();
    menu.exitTemplate = QuitTemplate();
    SettingsPopup& settings =
        BuildSettingsPopup(popups, popupCanvas, {.privacy = true, .credits = true});
    // The settings popup has to exist before its button, which is given a reference to it. The
    // button's centre is 38 units from the header's right edge and it is 66 wide, so it spans 5 to
    // 71 of the 84 units kept free beside the filters.
    BuildSettingsButton(header, {1, 0.5f}, {-kSettingsRoom / 2 + 4, 6}, 66, settings);
}

}  // namespace game
