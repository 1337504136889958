/*
 * Hands a message to the library's menu when there is one, otherwise to the scene's toast, whose
 * routine holds it and fades it out.
 */
#include "game/popups/Toast.h"

#include "engine/core/Time.h"
#include "game/library/MenuManager.h"
#include "game/services/AudioManager.h"

namespace game {

void Toast::Show(std::string message) {
    if (MenuManager* menu = MenuManager::instance.get()) {
        menu->ShowErrorMsg(std::move(message));
        return;
    }
    Toast* toast = instance.get();
    if (!toast || !toast->text) return;
    toast->text->text = std::move(message);
    // An earlier routine left running would go on lowering the alpha under the new message.
    toast->showing_.Stop();
    toast->showing_ = toast->StartRoutine(toast->Showing());
    AudioManager::PlayInterfaceSound(Sounds::Mistake);
}

engine::Routine Toast::Showing() {
    if (group) group->alpha = 1;
    co_await engine::WaitSeconds{1.5f};
    for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
        if (group) group->alpha = 1 - t;
        co_await engine::WaitFrame{};
    }
    if (group) group->alpha = 0;
}

}  // namespace game
