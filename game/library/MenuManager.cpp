#include "game/library/MenuManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Engine.h"
#include "game/board/Tutorial.h"
#include "game/kit/PopupAnimator.h"
#include "game/kit/Toast.h"
#include "game/level/DailyManager.h"
#include "game/level/DownloadManager.h"
#include "game/level/PlayLevel.h"
#include "game/library/RetryLevelBtn.h"
#include "game/popups/CreditsPage.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

constexpr float kSmallestLabelSize = 12;  // still clear on a phone 1000 units high

// Some languages' words would run out of their buttons: labels that must look alike (the
// three filters, a label and its shadow) come down together from `fontSize` to the largest
// size at which each of them fits.
template <std::size_t N>
void FitTogether(const std::array<engine::Handle<engine::TextLabel>, N>& labels, float fontSize) {
    const auto oneTooWide = [&] {
        for (const auto& label : labels)
            if (label && label->preferredWidth() > label->gameObject().rect.size().x) return true;
        return false;
    };
    for (float size = fontSize;; size -= 1) {
        for (const auto& label : labels)
            if (label) label->fontSize = size;
        if (size <= kSmallestLabelSize || !oneTooWide()) return;
    }
}

void SetHeight(MenuManager::ObjectRef& object, engine::Vec2& size, float height) {
    size.y = height;
    if (object) object->rect.SetSize(size);
}

}  // namespace

// --- creation and start ------------------------------------------------------------------

void MenuManager::OnCreate() {
    screenSizeUI = engine::Engine::Current().screenSizeUI();
    if (levelContainer) levelContainerSize = levelContainer->rect.size();
    if (dailyContainer) dailyContainerSize = dailyContainer->rect.size();
    // The scene is authored with the first filter selected and the others not.
    if (filterBtnImgs[0] && filterBtnImgs[1]) {
        onFilterColor = filterBtnImgs[0]->color;
        offFilterColor = filterBtnImgs[1]->color;
    }
    if (filterBtnTxts[0] && filterBtnTxts[1]) {
        onFilterTxtColor = filterBtnTxts[0]->color;
        offFilterTxtColor = filterBtnTxts[1]->color;
        filterFontSize_ = filterBtnTxts[0]->fontSize;
    }
    if (dailyBtnText[1]) dailyFontSize_ = dailyBtnText[1]->fontSize;
    for (ObjectRef* hidden : {&dailyBtn, &dailyTitle, &dailyTitleCheck})
        if (*hidden) (*hidden)->SetActive(false);
    if (popupCanvas) {
        popupCanvas->SetEnabled(false);
        popupCanvas->gameObject().SetActive(true);
        for (PopupAnimator* popup :
             popupCanvas->gameObject().GetComponentsInChildren<PopupAnimator>(true))
            popup->gameObject().SetActive(false);
    }
    LoadPlayerData();
    instance = handle<MenuManager>();
    // The daily level may arrive, or fail, while the library is up: the banner follows.
    if (DailyManager* daily = DailyManager::instance.get()) {
        daily->whenLoaded = [] {
            if (MenuManager* menu = instance.get()) menu->ShowDailyLevel(false);
        };
        daily->whenFailed = [] {
            if (MenuManager* menu = instance.get()) menu->OnDailyFailedToLoad();
        };
    }
    Toast::shownByScreen = [](std::string text, float seconds) -> std::optional<bool> {
        if (MenuManager* menu = instance.get()) return menu->ShowErrorMsg(std::move(text), seconds);
        return std::nullopt;
    };
    SkelvaneManager::Initialize();
}

void MenuManager::LoadPlayerData() {
    PlayerData::LoadPlayerData();
}

void MenuManager::OnStart() {
    // A player not taught yet goes to the first level's tutorial instead of the library.
    const auto first = StaticData::unfinishedLevelData.find(1);
    if (first != StaticData::unfinishedLevelData.end() && first->second &&
        Tutorial::IsDue(*StaticData::playerData, *first->second)) {
        StaticData::currentLevel = first->second;
        engine::Engine::Current().LoadScene(scene_names::kFirstOpen);
        return;
    }
    InstantiateLevelBlocks();
    startedInFrame_ = engine::Time::frameCount();
    ShowDailyLevel(true);
    dailyFailed = DailyManager::instance && DailyManager::instance->dailyFailed;

    if (dailyFailed) SetGridHeight(gridAndBannerHeight);
    SkelvaneManager::GA("Menu", "", "", 0);
    SkelvaneManager::ShowInterstitial();
    if (LanguageManager::instance) LanguageManager::instance->SetMenu(*this);
    laidOut_ = true;
    FitLabels();
}

void MenuManager::FitLabels() {
    ShareFilterRow();
    FitTogether(filterBtnTxts, filterFontSize_);
    FitTogether(dailyBtnText, dailyFontSize_);
}

// Each filter takes the share of the row its word needs at the authored size (with the
// room round a label on its face): a short first word leaves room to two long ones, which
// then shrink less, or not at all.
void MenuManager::ShareFilterRow() {
    constexpr float kRoomRoundLabel = 40;    // the gap between filters and the face's margin
    constexpr float kNarrowestFilter = 110;  // a short word's pill still wider than high
    std::array<float, 3> need{};
    float total = 0;
    for (std::size_t i = 0; i < need.size(); ++i) {
        engine::TextLabel* label = filterBtnTxts[i].get();
        engine::GameObject* face = filterRects[i].get();
        if (!label || !face || !face->parent()) return;
        label->fontSize = filterFontSize_;
        need[i] = std::max(label->preferredWidth() + kRoomRoundLabel, kNarrowestFilter);
        total += need[i];
    }
    if (!(total > 0)) return;
    float from = 0;
    for (std::size_t i = 0; i < need.size(); ++i) {
        const float to = i + 1 == need.size() ? 1.f : from + need[i] / total;
        filterRects[i]->parent()->rect.SetAnchors({from, 0}, {to, 1});
        from = to;
    }
}

// A new screen size: the tiles of the new width (the grid built again, opening where a new
// visit would), the daily picture and the labels.
void MenuManager::OnScreenResize() {
    screenSizeUI = engine::Engine::Current().screenSizeUI();
    if (!laidOut_) return;
    InstantiateLevelBlocks();
    FitDailyPicture();
    FitLabels();
}

// The back key opens the quit popup, and closes it again; over the credits page it closes
// the page instead (CreditsPage).
void MenuManager::OnFrame() {
    Toast::TellWhenSavesFail();
    TellOfDamagedLevel();
    if (!engine::Input::BackKeyDown() || CreditsPage::instance) return;
    engine::Engine& engine = engine::Engine::Current();
    if (engine::GameObject* open = exitGO.get()) {
        engine.Destroy(*open);
        exitGO.reset();
    } else if (exitTemplate) {
        exitGO = engine.Instantiate(exitTemplate).handle();
    }
}

// --- filters -----------------------------------------------------------------------------

void MenuManager::ShowLibrary() {
    SelectFilter(Filter::Library);
}
void MenuManager::ShowUnsolved() {
    SelectFilter(Filter::Unsolved);
}
void MenuManager::ShowSolved() {
    SelectFilter(Filter::Solved);
}

void MenuManager::SelectFilter(Filter selected) {
    SetFilterButton(static_cast<int>(selected));
    filter = selected;
    InstantiateLevelBlocks();
    AudioManager::PlayInterfaceSound(Sounds::Button);
}

void MenuManager::SetFilterButton(int active) {
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool on = i == active;
        if (filterRects[k]) filterRects[k]->rect.anchoredPosition = {0, on ? 2.f : 0.f};
        if (filterBtnImgs[k]) filterBtnImgs[k]->color = on ? onFilterColor : offFilterColor;
        if (filterBtnTxts[k]) filterBtnTxts[k]->color = on ? onFilterTxtColor : offFilterTxtColor;
        if (filterShadows[k]) filterShadows[k]->SetEnabled(on);
    }
}

// --- from the tiles ----------------------------------------------------------------------

void MenuManager::ShowRetryLevel(int id) {
    if (retryLevelBtn) retryLevelBtn->ShowPopup(id);
    AudioManager::PlayInterfaceSound(Sounds::Popup);
}

bool MenuManager::ShowErrorMsg(std::string txt, float seconds) {
    if (showingError) return false;
    if (errorTxt) errorTxt->text = std::move(txt);
    showingError = true;
    StartRoutine(ShowingErrorMsg(seconds));
    AudioManager::PlayInterfaceSound(Sounds::Mistake);
    return true;
}

// The level the player tapped would not open: it is on its way again.
void MenuManager::TellOfDamagedLevel() {
    DownloadManager* downloads = DownloadManager::instance.get();
    const LanguageManager* texts = LanguageManager::instance.get();
    if (!downloads || !downloads->damagedToTell || showingError || !texts) return;
    downloads->damagedToTell = 0;
    ShowErrorMsg(texts->level_damaged.text(), Toast::kLongSeconds);
}

engine::Routine MenuManager::ShowingErrorMsg(float seconds) {
    co_await Toast::ShowThenFade(errorCG, seconds);
    showingError = false;
}

// --- the daily banner --------------------------------------------------------------------

// The daily picture at the screen's full width, in the pictures' aspect.
void MenuManager::FitDailyPicture() {
    if (!dailyRaw) return;
    const engine::Vec2 ratio = StaticData::mainRatio;
    dailyRaw->gameObject().rect.SetSize({screenSizeUI.x, ratio.y / ratio.x * screenSizeUI.x});
}

void MenuManager::ShowDailyLevel(bool fromStart) {
    DailyManager* daily = DailyManager::instance.get();
    if (!daily || !daily->dailyLoaded) {
        if (!spinner_.IsRunning()) spinner_ = StartRoutine(RotateLoadingDaily());
        return;
    }
    engine::Engine& engine = engine::Engine::Current();
    if (loadingDaily) engine.Destroy(loadingDaily->gameObject());
    if (engine::RawImage* picture = dailyRaw.get()) {
        picture->texture = daily->dailyJpg;
        FitDailyPicture();
        const bool soon = engine::Time::frameCount() <= startedInFrame_ + dailyFramesWithoutFade;
        if (!fromStart && !soon) StartRoutine(FadeInDaily());
        if (!fromStart && soon) picture->color = engine::Color{1, 1, 1, 1};
    }
    std::string title;
    float margin = 0;
    const LanguageManager* texts = LanguageManager::instance.get();
    if (daily->dailyPlayed) {
        if (dailyBtn) dailyBtn->SetActive(false);
        if (dailyTitleCheck) dailyTitleCheck->SetActive(true);
        if (dailyTitle) dailyTitle->SetActive(true);
        title = texts ? texts->daily_completed.text() : "";
        margin = 50;  // room for the check mark
    } else {
        if (dailyBtn) dailyBtn->SetActive(true);
        if (dailyTitle) dailyTitle->SetActive(true);
        if (dailyTitleCheck) dailyTitleCheck->SetActive(false);
        title = (texts ? texts->daily.text() : "") + " - " + daily->localizedDate;
        margin = 20;
    }
    if (engine::TextLabel* label = dailyTitleText.get()) {
        label->text = title;
        if (dailyTitle) {
            engine::RectTransform& plate = dailyTitle->rect;
            plate.SetSize({label->preferredWidth() + margin, plate.size().y});
        }
    }
}

// The ring fills clockwise in 1 s and empties counter-clockwise in the next.
engine::Routine MenuManager::RotateLoadingDaily() {
    float t = 0;
    while (engine::Image* ring = loadingDaily.get()) {
        ring->fillClockwise = t < 1;
        ring->fillAmount = t < 1 ? t : 2 - t;
        t += engine::Time::deltaTime();
        if (t > 2) t -= 2;
        co_await engine::WaitFrame{};
    }
}

engine::Routine MenuManager::FadeInDaily() {
    for (float t = 0; dailyRaw && t < 1; t += 2 * engine::Time::deltaTime()) {
        dailyRaw->color = engine::Color{1, 1, 1, t};
        co_await engine::WaitFrame{};
    }
    if (dailyRaw) dailyRaw->color = engine::Color{1, 1, 1, 1};
}

void MenuManager::OnDailyFailedToLoad() {
    if (dailyFailed) return;
    dailyFailed = true;
    StartRoutine(CloseDailyLevel());
}

// The grid grows over the banner at 800 units a second.
engine::Routine MenuManager::CloseDailyLevel() {
    while (levelContainerSize.y < gridAndBannerHeight) {
        SetGridHeight(
            std::min(gridAndBannerHeight, levelContainerSize.y + engine::Time::deltaTime() * 800));
        co_await engine::WaitFrame{};
    }
}

void MenuManager::PlayDailyLevel() {
    AudioManager::PlayInterfaceSound(Sounds::Button);
    DailyManager* daily = DailyManager::instance.get();
    if (!daily || !daily->dailyLevel) return;
    PlayLevel(daily->dailyLevel);
}

void MenuManager::SetGridHeight(float height) {
    SetHeight(levelContainer, levelContainerSize, height);
}

}  // namespace game
