#pragma once
// The "Menu" scene (list position 0, loaded at launch): the level library.
namespace engine {
class Engine;
}

namespace game {

void BuildMenuScene(engine::Engine& engine);

// Layout of the library, in UI units from the top of the screen down: the filter bar,
// then the daily banner and the grid, which share the rest.
namespace menu_layout {
inline constexpr float kHeaderHeight = 90;  // 1000 - the grid and banner's 910
inline constexpr float kGridHeight = 710;   // with the banner open
inline constexpr float kBannerHeight = 200;
}  // namespace menu_layout

}  // namespace game
