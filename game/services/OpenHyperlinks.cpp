/*
 * Turns the click being dispatched into a link of the label, then either hands that link to the
 * platform's page opener or shows a notice in its place.
 */
#include "game/services/OpenHyperlinks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TouchDispatch.h"
#include "game/services/LanguageManager.h"
#include "platform/WebPages.h"

namespace game {

void OpenHyperlinks::Open() {
    const engine::TextLabel* text =
        label ? label.get() : gameObject().GetComponent<engine::TextLabel>();
    if (!text) return;
    const std::string link = text->LinkAt(engine::ClickPosition());
    if (link.empty()) return;
    if (platform::WebPages::HasPages()) {
        platform::WebPages::Open(link);  // refuses whatever is not one of the game's pages
        return;
    }
    if (engine::TextLabel* notice = unavailableNotice.get()) {
        // Without a live LanguageManager the notice keeps the text it already has, and is shown
        // all the same.
        if (const LanguageManager* texts = LanguageManager::instance.get())
            notice->text = texts->page_not_available.text();
        notice->gameObject().SetActive(true);
    }
}

}  // namespace game
