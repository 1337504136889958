#include "game/board/Tutorial.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardManager.h"
#include "game/kit/SceneKit.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/SkelvaneManager.h"
#include "game/state/StaticData.h"

namespace game {

using engine::Time;
using engine::Vec2;
using engine::WaitFrame;
using engine::WaitSeconds;

namespace {

constexpr float kTargetZoom = 3;
constexpr float kRingSide = 200;     // where the rings settle, UI units
constexpr float kRingShrink = 200;   // they start this much larger
constexpr float kHandSwing = 2;      // the hands' rhythm: up and down, per second
constexpr float kBlinkSpeed = 0.8f;  // blink periods per second
constexpr float kTooltipDim = 0.5f;  // the tooltip's backdrop, fully darkened
constexpr float kSmallestText = 20;  // UI units: texts of long languages still fit

// A value going up and down between 0 and 1, `speed` a second: the hands' rhythm.
class Swing {
public:
    explicit Swing(float speed) : speed_(speed) {}
    float Advance(float dt) {
        t_ += up_ ? speed_ * dt : -speed_ * dt;
        if (up_ && t_ > 1) t_ = 1, up_ = false;
        if (!up_ && t_ < 0) t_ = 0, up_ = true;
        return t_;
    }

private:
    float speed_;
    float t_ = 0;
    bool up_ = true;
};

// Moves `object` onto `marker`'s centre and back under its own parent, keeping that place
// on screen: it shows where the difference is now, and stays there if the pictures move.
void CentreOn(engine::GameObject& object, engine::GameObject& marker) {
    engine::GameObject* home = object.parent();
    object.SetParent(&marker, false);
    object.rect.anchoredPosition = {0, 0};
    object.SetParent(home, true);
}

void Send(const char* event) {
    SkelvaneManager::GameAnalyticsDesign(std::string("tutorial:") + event, 1);
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

}  // namespace

// --- when it runs ------------------------------------------------------------------------

bool Tutorial::IsDue(const PlayerData& player, const Level& level) {
    const auto ownFind = [](int i) { return i == kFirstTarget || i == kSecondTarget; };
    return !player.tutoDone && level.id == 1 && level.countWon == 0 && level.mistakes == 0 &&
           std::all_of(level.founds.begin(), level.founds.end(), ownFind);
}

void Tutorial::Restart(Level& level) {
    level.founds.clear();
    level.progress = 0;
}

// --- the steps ---------------------------------------------------------------------------

void Tutorial::Initialize() {
    if (msgTxt) messageSize_ = msgTxt->fontSize;
    if (hintTuto) hintTuto->SetActive(false);
    step = 0;
    NextStep();
    StartRoutine(BlinkMsg());
}

void Tutorial::NextStep() {
    canPlay = true;
    const LanguageManager* texts = LanguageManager::instance.get();
    switch (step++) {
        case 0:
            targetDiff = kFirstTarget;
            SetCirclesAtDiff(targetDiff);
            PointAt(handRects[0], targetDiff, 0);
            PointAt(handRects[1], targetDiff, 1);
            StartRoutine(AnimateClickHand());
            if (texts) SetMessage(texts->tuto_step1.text());
            break;
        case 1:
            targetDiff = kSecondTarget;
            SetCirclesAtDiff(targetDiff);
            PointAt(handRects[2], targetDiff, 0);
            PointAt(handRects[3], targetDiff, 1);
            StartRoutine(AnimateZoomHand());
            if (texts) SetMessage(texts->tuto_step2.text());
            break;
        case 2:  // the same difference, now zoomed in: the rings are already on it
            PointAt(handRects[0], targetDiff, 0);
            PointAt(handRects[1], targetDiff, 1);
            StartRoutine(AnimateClickHand());
            if (texts) SetMessage(texts->tuto_step_zoomed.text());
            break;
        case 3:
            if (msgGO) engine::Engine::Current().Destroy(*msgGO);
            canPlay = false;
            if (texts) {
                LanguageManager::SetLabel(hintTutoText, texts->tuto_hint.text());
                if (hintTutoText) hintTutoText->ShrinkToFit(kSmallestText);
                LanguageManager::SetLabel(gotItText, texts->ok.text());
            }
            if (const BoardManager* board = BoardManager::instance.get(); board && board->hintText)
                LanguageManager::SetLabel(hintCountText, board->hintText->text);
            if (hintTuto) hintTuto->SetActive(true);
            StartRoutine(ShowHint());
            Send("tuto_06_tooltiphint");
            break;
        default:
            break;
    }
}

void Tutorial::StepCompleted() {
    if (!canPlay) return;  // one report per step: the rest of a pinch comes too late
    canPlay = false;
    switch (step) {
        case 1:
            StartRoutine(NextStepAfterDelay());
            Send("tuto_02_tapdiff1");
            break;
        case 2:
            StartRoutine(AutoZoomAndCenter());
            Send("tuto_03_zoomin");
            break;
        case 3:
            Send("tuto_04_tapdiff2");
            StartRoutine(ZoomOut());
            break;
        default:
            break;
    }
}

void Tutorial::CloseHintTuto() {
    if (gameObject().destroyPending()) return;  // both controls in one frame
    AudioManager::PlayInterfaceSound(Sounds::Button);
    Send("tuto_07_endtuto");
    if (StaticData::playerData) StaticData::playerData->tutoDone = true;
    engine::Engine::Current().Destroy(gameObject());
    if (BoardManager* board = BoardManager::instance.get()) board->TutorialEnded();
}

void Tutorial::UseHintAndClose() {
    if (gameObject().destroyPending()) return;
    if (BoardManager* board = BoardManager::instance.get()) {
        board->tutorial = {};  // so that the board spends the hint
        board->UseHint();
    }
    CloseHintTuto();
}

// --- placing the pointers ------------------------------------------------------------------

void Tutorial::SetMessage(std::string_view text) {
    if (!msgTxt) return;
    msgTxt->text = std::string(text);
    msgTxt->fontSize = messageSize_;
    msgTxt->ShrinkToFit(kSmallestText);
}

void Tutorial::SetCirclesAtDiff(int diff) {
    PlaceRings(diff);
    StartRoutine(AnimateCircle());
}

// Each ring round the difference, settling as large as it can be without reaching past its
// picture's area (a difference near an edge would have its ring cut), but never smaller
// than the difference itself.
void Tutorial::PlaceRings(int diff) {
    const BoardManager* board = BoardManager::instance.get();
    if (!board || !circleContainer) return;
    const Difference& d = board->differences.at(static_cast<std::size_t>(diff));
    ringSide_ = kRingSide;
    for (std::size_t k = 0; k < circles.size(); ++k) {
        if (!circles[k] || !d.rects[k]) continue;
        CentreOn(*circles[k], *d.rects[k]);
        const engine::GameObject* area = circles[k]->parent();
        if (!area) continue;
        const engine::Rect room = area->rect.CanvasBounds();
        const Vec2 at = d.rects[k]->rect.CanvasBounds().Center();
        const float reach =
            std::min({at.x - room.x, room.Max().x - at.x, at.y - room.y, room.Max().y - at.y});
        const float own = d.circleRects[k] ? d.circleRects[k]->rect.CanvasBounds().width : 0;
        ringSide_ = std::min(ringSide_, std::max(2 * reach, own));
    }
}

void Tutorial::PointAt(const ObjectRef& hand, int diff, int k) {
    const BoardManager* board = BoardManager::instance.get();
    if (!board || !hand) return;
    const ObjectRef& marker =
        board->differences.at(static_cast<std::size_t>(diff)).rects[static_cast<std::size_t>(k)];
    if (!marker) return;
    hand->SetActive(true);
    CentreOn(*hand, *marker);
    // A hand hangs below the point it shows; near the lower picture's bottom it would lie
    // over the bar's buttons, so it turns over and reaches down from above the point.
    constexpr float kHandReach = 152;  // the tapping hand's sprite and its bob below the point
    const float barTop = board_layout::kBarHeight + kit::SafeInsets().bottom;
    const engine::Rect at = hand->rect.CanvasBounds();
    hand->rect.rotation = at.y + at.height / 2 - kHandReach < barTop ? 180.f : 0.f;
}

// --- the animations --------------------------------------------------------------------------

engine::Routine Tutorial::NextStepAfterDelay() {
    co_await WaitSeconds{1};
    NextStep();
}

engine::Routine Tutorial::AnimateCircle() {
    const auto side = [this](float s) {
        for (const ObjectRef& ring : circles)
            if (ring) ring->rect.SetSize({s, s});
    };
    for (float t = 0; t < 1; t += Time::deltaTime()) {
        if (!canPlay) co_return;  // the rings stay as they are
        side(ringSide_ + kRingShrink * (1 - circleAC.Evaluate(t)));
        co_await WaitFrame{};
    }
    if (canPlay) side(ringSide_);
}

engine::Routine Tutorial::AnimateClickHand() {
    if (!handClickRect[0]) co_return;
    const Vec2 rest = handClickRect[0]->rect.anchoredPosition;
    for (Swing swing(kHandSwing); canPlay;) {
        const float t = swing.Advance(Time::deltaTime());
        for (const ObjectRef& finger : handClickRect)
            if (finger) finger->rect.anchoredPosition = {rest.x, rest.y - (10 + 20 * t)};
        co_await WaitFrame{};
    }
    // Back to rest, so that the next tap step starts the finger where this one did.
    for (const ObjectRef& finger : handClickRect)
        if (finger) finger->rect.anchoredPosition = rest;
    for (std::size_t k : {0u, 1u})
        if (handRects[k]) handRects[k]->SetActive(false);
}

engine::Routine Tutorial::AnimateZoomHand() {
    for (Swing swing(kHandSwing); canPlay;) {
        const float out = 50 + 30 * swing.Advance(Time::deltaTime());
        for (std::size_t k = 0; k < arrows.size(); ++k)
            if (arrows[k]) arrows[k]->rect.anchoredPosition = {k % 2 == 0 ? out : -out, 0};
        co_await WaitFrame{};
    }
    for (std::size_t k : {2u, 3u})
        if (handRects[k]) handRects[k]->SetActive(false);
}

engine::Routine Tutorial::BlinkMsg() {
    for (float t = 0; msgGO && !msgGO->destroyPending();) {
        if (msgTxt) msgTxt->color = {1, 1, 1, 0.6f + 0.4f * wave.Evaluate(t)};
        t += kBlinkSpeed * Time::deltaTime();
        if (t > 1) t -= 1;
        co_await WaitFrame{};
    }
}

engine::Routine Tutorial::ShowHint() {
    for (float t = 0; t < 1; t += 2 * Time::deltaTime()) {
        if (hintTutoBackdrop) hintTutoBackdrop->color = {0, 0, 0, kTooltipDim * t};
        co_await WaitFrame{};
    }
    if (hintTutoBackdrop) hintTutoBackdrop->color = {0, 0, 0, kTooltipDim};
}

// Zooms to 3 on the target and brings it to the middle of both picture areas, as far as the
// pictures reach: no empty margin shows beside them. The board's pan follows, so that
// zooming back out later starts from where the pictures are.
engine::Routine Tutorial::AutoZoomAndCenter() {
    BoardManager* board = BoardManager::instance.get();
    if (!board) co_return;
    const float z0 = board->scaleImage;
    const Difference& d = board->differences.at(static_cast<std::size_t>(targetDiff));
    // The target's place in a picture at zoom 1, from its centre (y up).
    const Vec2 h = Vec2{d.percentPos.x - 0.5f, 0.5f - d.percentPos.y} * board->sizeImage;
    const Vec2 limit = board->PanLimit(kTargetZoom);
    const Vec2 centred = h * -kTargetZoom;
    const Vec2 end{std::clamp(centred.x, -limit.x, limit.x),
                   std::clamp(centred.y, -limit.y, limit.y)};
    const Vec2 start = board->posImg;

    for (float t = 0; t < 1; t += 2 * Time::deltaTime()) {
        board = BoardManager::instance.get();
        if (!board) co_return;
        board->posImg = start + (end - start) * t;
        board->ZoomTo(z0 + t * (kTargetZoom - z0));
        PlaceRings(targetDiff);
        co_await WaitFrame{};
    }
    board = BoardManager::instance.get();
    if (!board) co_return;
    board->posImg = end;
    board->ZoomTo(kTargetZoom);
    PlaceRings(targetDiff);
    NextStep();
}

// Back to zoom 1 while the backdrop, and the rings with it, fade away.
engine::Routine Tutorial::ZoomOut() {
    co_await WaitSeconds{1};
    BoardManager* board = BoardManager::instance.get();
    if (!board) co_return;
    const float z0 = board->scaleImage;
    const float a0 = bg ? bg->color.a.value() : 0;
    const auto fade = [this, a0](float left) {
        SetAlpha(bg.get(), a0 * left);
        for (const ObjectRef& ring : circles)
            if (ring) SetAlpha(ring->GetComponent<engine::Image>(), left);
    };
    for (float t = 0; t < 1; t += 1.5f * Time::deltaTime()) {
        board = BoardManager::instance.get();
        if (!board) co_return;
        board->ZoomTo(z0 + t * (1 - z0));
        fade(1 - t);
        co_await WaitFrame{};
    }
    board = BoardManager::instance.get();
    if (!board) co_return;
    board->ZoomTo(1);
    fade(0);
    co_await WaitSeconds{0.5f};
    Send("tuto_05_zoomout");
    NextStep();
}

}  // namespace game
