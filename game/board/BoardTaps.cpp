// Deciding taps, marking differences found, wrong taps and the level's two outcomes.
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardManager.h"
#include "game/board/ErrorManager.h"
#include "game/board/GameParticle.h"
#include "game/board/ImageCopy.h"
#include "game/board/Tutorial.h"
#include "game/level/DailyManager.h"
#include "game/level/DownloadManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

using engine::Vec2;

namespace {
// Turns a tap into a hit, a miss or nothing, and carries out the result. TapAtPos maps the
// position to a point on one picture, looks for a difference near it, and hands over to OnHit or
// OnMiss, which may end in Win or Lose. The hits share differenceFound, which has to go up before
// the slots, the star and the win check read it. The flying star and the mistake mark are routines
// that run on over later frames, so they check that their objects still exist or are still theirs.
constexpr float kMinHitRadius = 22;
constexpr int kVibrationMs = 150;

}  // namespace

void BoardManager::SetDifferenceSizes() {
    for (Difference& d : differences) d.SetSize(scaleImage);
}

// Fills the slot of the latest find, so the count must be raised first: the third find fills slot
// 2, and a count of 0 gives slot -1 and changes nothing.
void BoardManager::SetDifferenceUI() {
    const int slot = differenceFound - 1;
    if (slot < 0 || slot >= static_cast<int>(diffUI.size())) return;
    if (engine::Image* image = diffUI[static_cast<std::size_t>(slot)].get())
        image->sprite = diffFoundSprite;
}

void BoardManager::TapAtPos(Vec2 pos) {
    mistakePos = pos;
    const std::optional<PictureTap> tap = PictureAt(pos);
    if (!tap) return;  // outside the picture: costs nothing
    const int hit = DifferenceAt(tap->point);
    if (hit >= 0)
        OnHit(hit, tap->upper);
    else
        OnMiss();
}

std::optional<BoardManager::PictureTap> BoardManager::PictureAt(Vec2 pos) const {
    // Which picture, and the tap's height within its area.
    const float areaHeight = topScreenRect->rect.size().y;
    const float upperBottom = screenSizeUI.y - paddingTop - areaHeight;
    const bool upper = pos.y > upperBottom;
    // A tap in a gap between the two areas counts as one on the lower area's top edge.
    const float localY = upper ? pos.y - upperBottom : std::min(pos.y - paddingBottom, areaHeight);
    const Vec2 anchored = (upper ? topImageRect : bottomImageRect)->rect.anchoredPosition;
    const Vec2 size = topImageRect->rect.size();
    // Measured from the picture's top-left corner with y downwards, to match percentPos. With area
    // and picture both 600 high and not moved, a localY of 450 is 150 above the middle and gives y
    // = 300 - 150 = 150.
    const Vec2 point{pos.x - screenSizeUI.x / 2 - anchored.x + size.x / 2,
                     size.y / 2 - (localY - areaHeight / 2 - anchored.y)};
    if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y) return std::nullopt;
    return PictureTap{upper, point};
}

int BoardManager::DifferenceAt(Vec2 point) {
    const Vec2 size = topImageRect->rect.size();
    for (std::size_t i = 0; i < differences.size(); ++i) {
        Difference& d = differences[i];
        d.canvasPos = d.percentPos * size;
        // The reach is 9 * radius * zoom, slightly beyond the circle's half side of 7.5 * radius *
        // zoom: at zoom 1, radius 5 gives 45 against 37.5. Radius 2.2 would give 19.8, so the
        // minimum of 22 applies.
        const float hitRadius = std::max(kMinHitRadius, d.radius * 18 * 0.5f * scaleImage);
        if (Vec2::Distance(point, d.canvasPos) < hitRadius) return static_cast<int>(i);
    }
    return -1;
}

void BoardManager::OnHit(int index, bool upper) {
    Difference& d = differences[static_cast<std::size_t>(index)];
    if (d.found) return;  // even when a later difference covers the point too
    Tutorial* tuto = tutorial.get();
    if (tuto) {
        // Steps 1 and 3 accept their target alone; any other hit is dropped before anything is
        // marked or counted.
        if ((tuto->step != 1 && tuto->step != 3) || tuto->targetDiff != index) return;
        tuto->StepCompleted();
    }
    const ObjectRef& tapped = d.rects[upper ? 0 : 1];
    d.Find();
    ++differenceFound;
    // In the tutorial the slot fills at once; otherwise the star fills it on landing.
    if (tuto)
        SetDifferenceUI();
    else
        StartRoutine(AnimateWonStar(tapped));
    for (std::size_t k = 0; k < 2; ++k)
        if (GameParticle* effect = foundParticles[k].get()) effect->PlayAtPosition(d.rects[k]);

    Level& level = *StaticData::currentLevel;
    // The count already includes this find, so the last difference never sets off a surprise.
    if (hasSurpriseHint && differenceFound < differenceCount &&
        engine::Random::Range(0, 100) < SurpriseProbability() && level.id != 1) {
        StartRoutine(FindSurpriseHint());
        StartRoutine(AnimateSurpriseHint(tapped));
    }
    // LoadSavedData adds one to the count for each valid entry without looking for repeats, so an
    // index stored twice would restore two finds for one difference.
    if (std::find(level.founds.begin(), level.founds.end(), index) == level.founds.end())
        level.founds.push_back(index);
    if (AudioManager::instance) AudioManager::instance->PlayDifference(differenceFound);
    if (level.countWon == 0) SendFoundEvent(index);
    if (!tuto && differenceFound == differenceCount) Win();
}

// The index is the difference's place in the level's list, not the order in which it was found.
void BoardManager::SendFoundEvent(int index) const {
    const std::string suffix = ":difference" + std::to_string(index);
    SkelvaneManager::GameAnalyticsDesign(
        StaticData::currentLevel->IsDaily()
            ? "puzzle_found_diff:daily:" + DailyManager::Today() + suffix
            : "puzzle_found_diff:quest:level" + StaticData::levelString + suffix,
        1);
}

void BoardManager::OnMiss() {
    if (tutorial) return;  // wrong taps cost nothing during the tutorial
    PlayerData& player = *StaticData::playerData;
    // The lives are explained once, at the first wrong tap of the player's life; the tap
    // still costs its heart.
    if (!player.lifeTutoDone) {
        player.lifeTutoDone = true;
        engine::Engine::Current().Instantiate(lifeTutorialTemplate);
        SkelvaneManager::GameAnalyticsDesign("tutorial:tuto_08_life", 1);
    }
    // With maxError at 5, the fifth wrong tap ends here and shows no mistake mark.
    if (errorManager->AddError()) {
        if (brokenHeart) brokenHeart->Play();
        Lose();
        return;
    }
    StartRoutine(ShowMistake(mistakePos));
    if (ErrorManager::OnLastLife(*StaticData::currentLevel)) StartRoutine(WarnLife());
}

// Setting gameEnded makes OnFrame ignore touches and the back key from then on. The events go out
// only while countWon is 0, tested before PlayerData::Win receives the level.
void BoardManager::Win() {
    gameEnded = true;
    Level& level = *StaticData::currentLevel;
    if (level.countWon == 0) {
        if (level.IsDaily()) {
            SkelvaneManager::GameAnalyticsDesign("puzzle_end:daily:" + DailyManager::Today(), 1);
        } else {
            SkelvaneManager::GameAnalyticsDesign("puzzle_end:quest:level" + StaticData::levelString,
                                                 1);
            SkelvaneManager::GameAnalyticsDesign(
                "player_level_complete:quest:played" + StaticData::levelPlayedString, 1);
        }
    }
    AudioManager::PlayInterfaceSound(Sounds::Victory);
    // Without a download manager the value is dropped, but the win is still saved and its screen
    // opened.
    if (const std::optional<int> unlocked = PlayerData::Win(level))
        if (DownloadManager* downloads = DownloadManager::instance.get())
            downloads->AddJob(*unlocked);
    PlayerData::Save();
    if (winCanvasTemplate) engine::Engine::Current().Instantiate(winCanvasTemplate);
}

// Pauses the board instead of marking it ended; OnFrame stops for either flag.
void BoardManager::Lose() {
    gamePaused = true;
    if (showOutOfLives) showOutOfLives();
    AudioManager::PlayInterfaceSound(Sounds::Popup);
}

engine::Routine BoardManager::AnimateWonStar(ObjectRef diffParent) {
    const int k = differenceFound - 1;
    if (k < 0 || k >= static_cast<int>(diffUIRect.size()) || !diffParent) co_return;
    engine::GameObject& slot = *diffUIRect[static_cast<std::size_t>(k)];
    engine::GameObject& star = CopyImageObject(slot, &*diffParent);
    if (auto* image = star.GetComponent<engine::Image>()) image->sprite = diffFoundSprite;
    star.rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    star.rect.anchoredPosition = {0, 0};
    star.rect.SetSize(slot.rect.size());
    // The star starts at the marker's centre. Moved under the slot with its place kept, its
    // anchored position becomes the offset from slot to marker, which the loop shrinks to zero:
    // from {-300, 800}, t = 0.25 gives {-225, 600}.
    star.SetParent(&slot, true);
    star.rect.scale = {1, 1};
    const Vec2 start = star.rect.anchoredPosition;
    // The star can be destroyed while the routine waits for a frame, so it is reached through a
    // handle tested after each wait.
    engine::Handle<engine::GameObject> starHandle = star.handle();

    for (float t = 0; t < 1; t += engine::Time::deltaTime() / kStarFlightSeconds) {
        if (!starHandle) co_return;
        starHandle->rect.anchoredPosition = start * (1 - t);
        co_await engine::WaitFrame{};
    }
    if (starHandle) engine::Engine::Current().Destroy(*starHandle);
    // The bounds check on diffUIRect serves here too, as ParseJson adds to both lists together.
    if (engine::Image* image = diffUI[static_cast<std::size_t>(k)].get())
        image->sprite = diffFoundSprite;
}

engine::Routine BoardManager::ShowMistake(Vec2 pos) {
    AudioManager::PlayInterfaceSound(Sounds::Mistake);
    if (StaticData::hasVibration) SkelvaneManager::Vibrate(kVibrationMs);
    // Each mistake takes a number. A newer one raises the count, which ends the older loop and
    // keeps the older routine from hiding the mark that the newer one is showing.
    const int mine = ++mistakeAnimCount;
    if (!mistakeImg) co_return;
    mistakeImg->SetEnabled(true);
    mistakeRect->rect.anchoredPosition = pos;
    engine::Color color = mistakeImg->color;
    for (float t = 0; t < 1 && mistakeAnimCount == mine; t += engine::Time::deltaTime()) {
        const float side = 100 - 40 * smoothAC.Evaluate(t);
        mistakeRectImg->rect.SetSize({side, side});
        color.a = 1 - t;
        mistakeImg->color = color;
        co_await engine::WaitFrame{};
    }
    if (mistakeAnimCount == mine) mistakeImg->SetEnabled(false);
}

}  // namespace game
