/*
 * Sends a message to the screen that claims it or else to the live toast, and reports failing
 * saves by the same way.
 */
#include "game/kit/Toast.h"

#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageManager.h"
#include "game/state/StaticData.h"

namespace game {

bool Toast::Show(std::string message, float seconds) {
    if (shownByScreen)
        if (const std::optional<bool> shown = shownByScreen(message, seconds)) return *shown;
    Toast* toast = instance.get();
    if (!toast || !toast->text) return false;
    toast->text->text = std::move(message);
    // The earlier routine would otherwise go on fading the same group under the new message.
    toast->showing_.Stop();
    toast->showing_ = toast->StartRoutine(ShowThenFade(toast->group, seconds));
    AudioManager::PlayInterfaceSound(Sounds::Mistake);
    return true;
}

void Toast::TellWhenSavesFail() {
    if (!engine::Preferences::SavesFailing()) {
        StaticData::toldSavesFailing = false;
        return;
    }
    const LanguageManager* texts = LanguageManager::instance.get();
    if (StaticData::toldSavesFailing || !texts) return;
    // Keeps Show's result, so a warning that found no place is tried again next frame.
    StaticData::toldSavesFailing = Show(texts->cannot_save.text(), kLongSeconds);
}

engine::Routine Toast::ShowThenFade(engine::Handle<engine::CanvasGroup> group, float seconds) {
    if (group) group->alpha = 1;
    co_await engine::WaitSeconds{seconds};
    for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
        if (group) group->alpha = 1 - t;
        co_await engine::WaitFrame{};
    }
    // The loop ends before alpha reaches exactly 0.
    if (group) group->alpha = 0;
}

}  // namespace game
