/*
 * Keeps the open page reachable through one shared handle, closes it on the back key, and stacks
 * its visible labels from the top down.
 */
#include "game/popups/CreditsPage.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace game {

void CreditsPage::OnCreate() {
    instance = handle<CreditsPage>();
    Layout();
}

void CreditsPage::OnFrame() {
    if (engine::Input::BackKeyDown()) Close();
}

void CreditsPage::Close() {
    // A newer page may already have taken the handle, and an older one closing must leave it
    // alone.
    if (instance.get() == this) instance.reset();
    engine::Engine::Current().Destroy(gameObject());
}

void CreditsPage::Layout() {
    engine::GameObject* list = content.get();
    if (!list) return;
    float y = 0;
    for (const auto& entry : entries) {
        engine::TextLabel* label = entry.get();
        if (!label || !label->gameObject().activeSelf()) continue;
        engine::RectTransform& rect = label->gameObject().rect;
        rect.anchoredPosition = {0, -y};
        rect.SetSize({rect.size().x, label->preferredHeight()});
        y += rect.size().y + kEntryGap;
    }
    list->rect.SetSize({list->rect.size().x, y});
}

}  // namespace game
