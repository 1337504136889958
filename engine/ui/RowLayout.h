#pragma once
// Lays its active children out in one centred row, left to right, each `cell` units square
// or smaller when the row would not fit its rectangle. SpreadRow keeps its children's own
// sizes and spreads them across its width, the gaps between them and at both ends equal.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class RowLayout : public Component {
public:
    float cell = 40;
    float spacing = 8;

    void Arrange();

protected:
    void OnFrame() override { Arrange(); }
};

inline void RowLayout::Arrange() {
    std::vector<GameObject*> items;
    for (auto& child : gameObject().children())
        if (child->activeSelf()) items.push_back(child.get());
    if (items.empty()) return;
    const float n = static_cast<float>(items.size());
    const float width = gameObject().rect.size().x;
    const float side = std::max(0.f, std::min(cell, (width - spacing * (n - 1)) / n));
    const float start = -(side * n + spacing * (n - 1)) / 2 + side / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        RectTransform& r = items[i]->rect;
        r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r.sizeDelta = {side, side};
        r.anchoredPosition = {start + static_cast<float>(i) * (side + spacing), 0};
    }
}

class SpreadRow : public Component {
public:
    void Arrange();

protected:
    void OnFrame() override { Arrange(); }
};

inline void SpreadRow::Arrange() {
    std::vector<GameObject*> items;
    float taken = 0;
    for (auto& child : gameObject().children())
        if (child->activeSelf()) {
            items.push_back(child.get());
            taken += child->rect.size().x;
        }
    if (items.empty()) return;
    const float width = gameObject().rect.size().x;
    const float gap = std::max(0.f, (width - taken) / static_cast<float>(items.size() + 1));
    float left = -width / 2 + gap;
    for (GameObject* item : items) {
        RectTransform& r = item->rect;
        const float side = r.size().x;
        r.anchorMin.x = r.anchorMax.x = 0.5f;
        r.anchoredPosition.x = left + side * (r.pivot.x);
        left += side + gap;
    }
}

}  // namespace engine
