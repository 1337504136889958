#pragma once
// A copy of a simple image object (its rectangle and its image), for the stars and icons
// that fly across the board.
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace game {

inline engine::GameObject& CopyImageObject(const engine::GameObject& source,
                                           engine::GameObject* parent) {
    engine::GameObject& copy = engine::Engine::Current().CreateObject(source.name, parent);
    copy.rect.anchorMin = source.rect.anchorMin;
    copy.rect.anchorMax = source.rect.anchorMax;
    copy.rect.pivot = source.rect.pivot;
    copy.rect.anchoredPosition = source.rect.anchoredPosition;
    copy.rect.sizeDelta = source.rect.sizeDelta;
    copy.rect.scale = source.rect.scale;
    copy.rect.rotation = source.rect.rotation;
    if (const auto* image = source.GetComponent<engine::Image>()) {
        auto& copied = copy.AddComponent<engine::Image>();
        copied.sprite = image->sprite;
        copied.color = image->color;
        copied.type = image->type;
        copied.preserveAspect = image->preserveAspect;
        copied.touchTarget = false;
    }
    return copy;
}

}  // namespace game
