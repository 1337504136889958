#pragma once
// The level's title banner of the board scene: its own canvas over the pictures, a white
// plate on the seam between them.
namespace engine {
class Engine;
}

namespace game {

void BuildLevelTitle(engine::Engine& engine);

}  // namespace game
