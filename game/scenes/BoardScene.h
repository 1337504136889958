#pragma once
// The "Board" scene: the play screen of one level.
namespace engine {
class Engine;
}

namespace game {

void BuildBoardScene(engine::Engine& engine);

}  // namespace game
