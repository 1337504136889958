/*
 * Picks the banner's text at start and runs one routine that carries it to its removal. A plain
 * title is shown at once and goes straight to DestroyLevelTitle. The tutorial and level 6 routines
 * start at alpha 0, set look and text, then await FadeIn and the same DestroyLevelTitle. SetLook
 * comes before ShrinkToFit, so that shrinking starts from the new font size and box.
 */
#include "game/overlays/LevelTitle.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardManager.h"
#include "game/board/Tutorial.h"
#include "game/services/LanguageManager.h"
#include "game/state/StaticData.h"

namespace game {

using engine::Time;
using engine::WaitFrame;

namespace {

constexpr float kSmallestFont = 14;  // UI units: still clear on a phone

// "\n" written as two characters in the text tables becomes a line break.
std::string WithLineBreaks(std::string text) {
    // Two characters become one, so ++at steps just past the new break: a match at 1 is replaced
    // and the search resumes at 2.
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos; ++at)
        text.replace(at, 2, "\n");
    return text;
}

bool TutorialRunning() {
    const BoardManager* board = BoardManager::instance.get();
    return board && board->TutorialRunning();
}

}  // namespace

void LevelTitle::OnStart() {
    const LanguageManager* texts = LanguageManager::instance.get();
    const Level* level = StaticData::currentLevel.get();
    if (!texts || !level || !text) return;
    // Tested before the level's id, so a running tutorial takes the banner whatever the level.
    if (TutorialRunning()) {
        StartRoutine(TutorialTitle());
    } else if (level->id == 6) {
        StartRoutine(FiveDiffTitle());
    } else {
        if (level->IsDaily()) {
            text->text = texts->daily.text();
        } else if (StaticData::IsBonusLevel(level->id)) {
            text->text = WithLineBreaks(texts->bonus_level_title.text());
            SetLook({22, {300, 65}, {280, 60}, true, -5});
        } else {
            text->text = texts->Level(level->id);
        }
        text->ShrinkToFit(kSmallestFont);
        SetAlpha(1);  // shown at once, as the template has it
        StartRoutine(DestroyLevelTitle());
    }
}

void LevelTitle::SetLook(const Look& look) {
    text->fontSize = look.fontSize;
    if (container) container->rect.SetSize(look.box);
    text->gameObject().rect.SetSize(look.textBox);
    text->wrap = look.wrap;
    // Hundredths become a factor: -5 gives 0.95, 0 leaves 1.
    text->lineSpacing = 1 + look.lineSpacing / 100;
}

void LevelTitle::SetAlpha(float alpha) {
    if (cg) cg->alpha = alpha;
}

engine::Routine LevelTitle::DestroyLevelTitle() {
    co_await engine::WaitSeconds{kHold};
    for (float a = 1; a > 0;) {
        a -= Time::deltaTime();
        SetAlpha(a);
        co_await WaitFrame{};
    }
    engine::Engine::Current().Destroy(gameObject());
}

engine::Routine LevelTitle::FadeIn() {
    for (float a = 0; a < 1; a += kFadeInSpeed * Time::deltaTime()) {
        SetAlpha(a);
        co_await WaitFrame{};
    }
    // The loop ends before it shows full alpha: at 0.1 s a frame it sets 0, 0.3, 0.6 and 0.9.
    SetAlpha(1);
}

engine::Routine LevelTitle::FiveDiffTitle() {
    SetAlpha(0);
    SetLook({22, {400, 65}, {380, 60}, true, -10});
    text->text = LanguageManager::instance->five_diff.text();
    text->ShrinkToFit(kSmallestFont);
    co_await FadeIn();
    co_await DestroyLevelTitle();
}

engine::Routine LevelTitle::TutorialTitle() {
    SetAlpha(0);
    while (TutorialRunning()) co_await WaitFrame{};
    SetLook({26, {400, 50}, {380, 46}, false, 0});
    // Looked up after the wait, which can last many frames; without a manager the label keeps the
    // text it had.
    if (const LanguageManager* texts = LanguageManager::instance.get())
        text->text = texts->tuto_step3.text();
    text->ShrinkToFit(kSmallestFont);
    co_await FadeIn();
    co_await DestroyLevelTitle();
}

}  // namespace game
