#pragma once
// The "FirstOpen" scene: the game's title, shown from its very first frame while the
// remote configuration is awaited on the way to level 1's tutorial.
namespace engine {
class Engine;
}

namespace game {

void BuildTitleScreen(engine::Engine& engine);

}  // namespace game
