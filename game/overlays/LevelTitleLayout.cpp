#include "game/overlays/LevelTitleLayout.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/board/BoardLayout.h"
#include "game/kit/Art.h"
#include "game/kit/Curves.h"
#include "game/kit/SceneKit.h"
#include "game/kit/ZoomInOut.h"
#include "game/overlays/LevelTitle.h"

namespace game {

namespace {
// Over the board's effects (5), under the win screen (8) and the popups (10).
constexpr int kSortingOrder = 6;
// The seam between the two pictures, in UI units from the bottom: halfway between the bar
// and the screen's top inset.
float SeamY() {
    const kit::Insets safe = kit::SafeInsets();
    const float bottom = board_layout::kBarHeight + safe.bottom;
    return bottom + (1000 - safe.top - bottom) / 2;
}
}  // namespace

void BuildLevelTitle(engine::Engine& engine) {
    engine::GameObject& root = engine.CreateObject("LevelTitle");
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksTouches = false;
    LevelTitle& title = root.AddComponent<LevelTitle>();

    engine::GameObject& box = kit::At(&root, "Box", {0.5f, 0}, {0, SeamY()}, {240, 60});
    kit::AddSliced(box, art::common::kPlate, art::common::kLippedBorder).touchTarget = false;
    box.AddComponent<ZoomInOut>().gauss = curves::gauss();
    engine::GameObject& text = kit::At(&box, "Text", {0.5f, 0.5f}, {0, 2}, {220, 54});
    engine::TextLabel& label = kit::AddLabel(text, "", 32, art::palette::kInk, true);
    label.wrap = false;

    title.cg = group.handle<engine::CanvasGroup>();
    title.text = label.handle<engine::TextLabel>();
    title.container = box.handle();
}

}  // namespace game
