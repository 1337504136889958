#pragma once
// The long-lived services every scene carries (sound, texts, the level download queue,
// the store). Each exists once per process: a scene load after the first finds them alive
// and adds nothing.
namespace engine {
class Engine;
}

namespace game {

void AddLongLivedServices(engine::Engine& engine);

}  // namespace game
