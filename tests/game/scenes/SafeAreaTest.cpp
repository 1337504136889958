// A phone's notch and gesture bar: on the board no button or label of the bar lies in the
// bands the system draws over, and the pictures start below the notch.
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/board/BoardManager.h"
#include "tests/game/library/LibraryFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;

// Whether `object` and all above it are switched on (popups, closed, are left out).
bool Shown(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

void Walk(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
    visit(object);
    for (const auto& child : object.children()) Walk(*child, visit);
}

class SafeArea : public library_test::LibraryTest {};

TEST_F(SafeArea, TheBoardsButtonsLabelsAndPicturesKeepOutOfTheInsets) {
    constexpr engine::Vec2i kScreen{1080, 2340};
    constexpr engine::SafeInsets kInsets{120, 90, 40, 60};
    backend.SetSafeArea(kInsets);
    Player(30, std::vector<int>{1, 25, 30});
    Open(kScreen);
    game::StaticData::currentLevel = game::StaticData::unfinishedLevelData.at(1);
    engine().LoadScene("Board");
    engine().ApplyPendingSceneLoad();
    engine().RunFrames(2);
    game::BoardManager* board = game::BoardManager::instance.get();
    ASSERT_TRUE(board);

    const float unit = 1000.f / kScreen.y;
    const engine::Vec2 screen = engine().screenSizeUI();
    const float left = kInsets.left * unit, right = screen.x - kInsets.right * unit;
    const float bottom = kInsets.bottom * unit, top = 1000 - kInsets.top * unit;
    auto inside = [&](const Rect& r) {
        constexpr float kSlack = 0.5f;  // rounding to whole pixels
        return r.x >= left - kSlack && r.x + r.width <= right + kSlack && r.y >= bottom - kSlack &&
               r.y + r.height <= top + kSlack;
    };
    int checked = 0;
    for (const auto& root : engine().roots())
        Walk(*root, [&](const GameObject& o) {
            if (!Shown(o)) return;
            const bool button = o.GetComponent<engine::Button>() != nullptr;
            const auto* label = o.GetComponent<engine::TextLabel>();
            if (!button && !(label && label->enabled() && !label->text->empty())) return;
            const Rect r = o.rect.CanvasBounds();
            if (r.width * r.height >= screen.x * screen.y * 0.8f) return;  // a backdrop
            ++checked;
            EXPECT_TRUE(inside(r))
                << o.name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        });
    EXPECT_GE(checked, 4);  // the back, settings and hint buttons and the lives at least

    const Rect upper = board->topScreenRect->rect.CanvasBounds();
    EXPECT_LE(upper.y + upper.height, top + 0.5f);
    EXPECT_GE(board->paddingBottom, kInsets.bottom * unit);
}

}  // namespace
