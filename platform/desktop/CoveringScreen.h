#pragma once
// The root of a screen a desktop stand-in lays over the app where a phone shows another
// app's screen (an advert, the store's purchase dialogue): over every canvas of the game,
// kept across scene loads, and covering the game, which reads no touch and no back key
// while it is up (engine/input/CoversGame.h). Needs a current engine.
#include <string>
#include <utility>

#include "engine/input/CoversGame.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"

namespace platform::desktop {

inline constexpr int kCoveringSortingOrder = 30000;  // above any canvas of the game

inline engine::GameObject& CreateCoveringScreen(std::string name) {
    engine::GameObject& root = engine::Engine::Current().CreateObject(std::move(name));
    root.KeepAcrossScenes();
    root.AddComponent<engine::CoversGame>();
    root.AddComponent<engine::Canvas>().sortingOrder = kCoveringSortingOrder;
    return root;
}

}  // namespace platform::desktop
