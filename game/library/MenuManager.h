#pragma once
// The level library screen's controller, created with the "Menu" scene: every level as a
// square tile in a three-column grid that scrolls on up to the last level there can be
// (PlayerData::kMostLevels), filtered as all levels, unsolved or solved; the daily level's
// banner above the grid, which folds away as the grid scrolls; a message toast; the quit
// popup on the back key.
//
// The grid is virtual: one pool of tiles, enough rows for the viewport at its tallest plus
// two, is made when the grid is built; as the list scrolls, the row leaving one edge moves
// to the other and shows the next levels. Tiles are made only by a build and never while
// scrolling, so any number of levels scrolls with the same few tiles.
//
// Member definitions: MenuManager.cpp (creation, start, filters, toast, back key, daily
// banner), MenuGrid.cpp (the grid's build and its recycling on scroll).
#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/media/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"

namespace game {

class LevelBlock;
class RetryLevelBtn;

class MenuManager : public engine::Component {
public:
    enum class Filter { Library = 0, Unsolved = 1, Solved = 2 };
    using ObjectRef = engine::Handle<engine::GameObject>;

    // The grid's viewport and the banner share this height: the banner is open at 200 (the
    // grid at 710) and folded away at 0 (the grid at 910).
    static constexpr float kGridAndBannerHeight = 910;
    static constexpr float kBannerHeight = 200;
    // kGridAndBannerHeight less the phone's notch and gesture bar, which the header and
    // the grid keep clear of (set by the scene's builder).
    float gridAndBannerHeight = kGridAndBannerHeight;

    static inline engine::Handle<MenuManager> instance;

    engine::Handle<RetryLevelBtn> retryLevelBtn;
    ObjectRef levelContainer;  // the grid's viewport, 710 to 910 high
    ObjectRef scrollContent;   // the scroll view's content; every tile is a child of it
    ObjectRef dailyContainer;  // the daily banner, 0 to 200 high
    engine::Vec2 screenSizeUI;
    float scrollPosY = 0;         // content position at this scroll event
    float lastFrameScrollY = 0;   // at the previous one
    float deltaFrameScrollY = 0;  // scrollPosY - lastFrameScrollY
    int lineScrollChange = 0;     // rows to recycle now: positive forward, negative back
    engine::Handle<engine::ScrollView> scrollRect;
    bool scrollIsElastic = false;  // switched on while the list is pulled past its top
    float lastScrollY = 0;         // where the pool's first row lies at the viewport's top
    float deltaScrollY = 0;        // scrollPosY - lastScrollY
    engine::Vec2 dailyContainerSize;
    engine::Vec2 levelContainerSize;
    float widthBlock = 0;  // a tile's edge and a row's height
    int columns = 3;
    engine::ObjectTemplate levelBlockTemplate;
    std::deque<engine::Handle<LevelBlock>> levelBlocks;  // display order: top-left first
    int listSize = 0;  // tiles of the last build; 0: scroll events are ignored
    float fillAmount = 0;
    int onlyBringUpLine = -1;  // in one step back: the row moving up (-1: not chosen yet)
    Filter filter = Filter::Library;
    engine::Color onFilterColor, offFilterColor, onFilterTxtColor, offFilterTxtColor;
    // Per filter button, in Filter order.
    std::array<ObjectRef, 3> filterRects;
    std::array<engine::Handle<engine::Image>, 3> filterBtnImgs;
    std::array<engine::Handle<engine::TextLabel>, 3> filterBtnTxts;
    std::array<engine::Handle<engine::Image>, 3> filterShadows;
    engine::AnimationCurve UIbumpAC;  // the bump popups open with on this screen
    engine::Handle<engine::Canvas> popupCanvas;
    engine::Handle<engine::CanvasGroup> errorCG;  // the toast
    engine::Handle<engine::TextLabel> errorTxt;
    bool showingError = false;
    engine::Handle<engine::RawImage> dailyRaw;
    engine::Handle<engine::Image> loadingDaily;  // radial spinner while the daily loads
    ObjectRef dailyBtn;
    ObjectRef dailyTitle;       // the plate behind the title
    ObjectRef dailyTitleCheck;  // shown on a completed daily
    engine::Handle<engine::TextLabel> dailyTitleText;
    int tmpId = 0;
    bool dailyFailed = false;             // the banner is closed on this screen
    engine::ObjectTemplate exitTemplate;  // the quit popup
    ObjectRef exitGO;
    std::array<engine::Handle<engine::TextLabel>, 2> dailyBtnText;
    engine::Handle<engine::TextLabel> libraryText, unsolvedText, solvedText;

    // --- the filter buttons -------------------------------------------------------------
    void ShowLibrary();
    void ShowUnsolved();
    void ShowSolved();
    // The scroll view's value-changed event: folds the banner and recycles tiles.
    void OnScrollMove(engine::Vec2 position);
    // --- from the tiles -----------------------------------------------------------------
    void ShowRetryLevel(int id);
    // The toast, fully shown for `seconds`; nothing (false) while another is up.
    bool ShowErrorMsg(std::string txt, float seconds = 1.5f);
    // --- the daily banner ---------------------------------------------------------------
    void ShowDailyLevel(bool fromStart);
    void PlayDailyLevel();
    void OnDailyFailedToLoad();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnScreenResize() override;

private:
    void LoadPlayerData();
    void InstantiateLevelBlocks();
    void SetFilterButton(int active);
    void ApplyProgress(LevelBlock& tile);
    void SelectFilter(Filter selected);

    // The grid.
    int StartingRow();
    // The first level the filter lists from `id` on, upwards; for Solved past the last
    // solved level it is above maxUnlockedLevel.
    int ShownFrom(int id) const;
    // The first level the filter lists from `id` down; 0 when there is none.
    int ShownBefore(int id) const;
    void Place(LevelBlock& tile, int column, int line, int id);
    void RecycleForward(int rows);
    void RecycleBack(int rows);
    // One step back; false at the top of the list.
    bool BringUpBottomRow();
    void SetGridHeight(float height);

    engine::Routine ShowingErrorMsg(float seconds);
    void TellOfDamagedLevel();
    engine::Routine RotateLoadingDaily();
    engine::Routine FadeInDaily();
    engine::Routine CloseDailyLevel();
    engine::RoutineHandle spinner_;

    void FitLabels();
    void ShareFilterRow();
    void FitDailyPicture();
    bool laidOut_ = false;       // the grid was built: the screen follows its size from now
    float filterFontSize_ = 26;  // the filter labels' size as authored, before fitting
    float dailyFontSize_ = 30;   // the daily button's labels' size as authored
    std::uint64_t startedInFrame_ = 0;

public:
    // The daily picture in by this many frames after the library started (a fifth of a
    // second: the spinner has hardly begun its ring) shows at once; a later one fades in.
    static constexpr std::uint64_t kDailyFramesWithoutFade = 12;
    std::uint64_t dailyFramesWithoutFade = kDailyFramesWithoutFade;
};

}  // namespace game
