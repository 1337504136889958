// A phone's notch and gesture bar: on the board, the library and the tutorial no button or
// label lies in the bands the system draws over, and the pictures start below the notch.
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

constexpr engine::Vec2i kScreen{1080, 2340};
constexpr engine::SafeInsets kInsets{120, 90, 40, 60};

class SafeArea : public library_test::LibraryTest {
protected:
    float Unit() const { return 1000.f / kScreen.y; }
    float Top() const { return 1000 - kInsets.top * Unit(); }
    // Checks every button and shown label on the screens the engine holds now, those
    // under `under` only when given; returns how many it checked.
    int CheckEverythingKeepsOut(const std::string& under = "") {
        const engine::Vec2 screen = engine().screenSizeUI();
        const float left = kInsets.left * Unit(), right = screen.x - kInsets.right * Unit();
        const float bottom = kInsets.bottom * Unit(), top = Top();
        auto inside = [&](const Rect& r) {
            constexpr float kSlack = 0.5f;  // rounding to whole pixels
            return r.x >= left - kSlack && r.x + r.width <= right + kSlack &&
                   r.y >= bottom - kSlack && r.y + r.height <= top + kSlack;
        };
        int checked = 0;
        for (const auto& root : engine().roots())
            Walk(*root, [&](const GameObject& o) {
                if (!Shown(o)) return;
                if (!under.empty()) {
                    bool found = false;
                    for (const GameObject* p = &o; p && !found; p = p->parent())
                        found = p->name == under;
                    if (!found) return;
                }
                const bool button = o.GetComponent<engine::Button>() != nullptr;
                const auto* label = o.GetComponent<engine::TextLabel>();
                if (!button && !(label && label->enabled() && !label->text->empty())) return;
                const Rect r = o.rect.CanvasBounds();
                if (r.width * r.height >= screen.x * screen.y * 0.8f) return;  // a backdrop
                ++checked;
                EXPECT_TRUE(inside(r))
                    << o.name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
            });
        return checked;
    }
    game::BoardManager* OpenBoard() {
        backend.SetSafeArea(kInsets);
        Player(30, std::vector<int>{1, 25, 30});
        Open(kScreen);
        game::StaticData::currentLevel = game::StaticData::unfinishedLevelData.at(1);
        engine().LoadScene("Board");
        engine().ApplyPendingSceneLoad();
        engine().RunFrames(2);
        return game::BoardManager::instance.get();
    }
};

TEST_F(SafeArea, TheBoardsButtonsLabelsAndPicturesKeepOutOfTheInsets) {
    game::BoardManager* board = OpenBoard();
    ASSERT_TRUE(board);
    EXPECT_GE(CheckEverythingKeepsOut(), 4);  // the back, settings and hint buttons, the lives

    const Rect upper = board->topScreenRect->rect.CanvasBounds();
    EXPECT_LE(upper.y + upper.height, Top() + 0.5f);
    EXPECT_GE(board->paddingBottom, kInsets.bottom * Unit());
}

// The library's header (filters, settings button) keeps out of the notch and the sides,
// and the grid's tiles stop above the gesture bar.
TEST_F(SafeArea, TheLibrarysButtonsAndLabelsKeepOutOfTheInsets) {
    backend.SetSafeArea(kInsets);
    Player(30, std::vector<int>{1, 25, 30});
    Open(kScreen);
    engine().RunFrames(2);
    const GameObject* grid = engine().Find("MenuCanvas")->Find("Levels");
    ASSERT_TRUE(grid);
    const Rect viewport = grid->rect.CanvasBounds();
    EXPECT_GE(viewport.y, kInsets.bottom * Unit() - 0.5f);
    EXPECT_LE(engine().Find("MenuCanvas")->Find("Header")->rect.CanvasBounds().Max().y,
              Top() + 0.5f);
    // Tiles hang in the grid, which clips them: only the grid's own box is held to the
    // insets' sides here, the buttons and labels above it wholly.
    EXPECT_GE(CheckEverythingKeepsOut("Header"), 4);  // three filters and the settings
}

// The tutorial's message and its tooltip (panel, button, tail's hint button) stand where
// the board's bar stands: above the gesture bar, clear of the sides.
TEST_F(SafeArea, TheTutorialsMessageAndTooltipKeepOutOfTheInsets) {
    game::BoardManager* board = OpenBoard();
    ASSERT_TRUE(board);
    GameObject& made = engine().Instantiate(board->tutoTemplate);
    engine().RunFrames(2);
    GameObject* tooltip = made.Find("HintTooltip");
    ASSERT_TRUE(tooltip);
    tooltip->SetActive(true);
    engine().RunFrames(2);
    EXPECT_GE(CheckEverythingKeepsOut("Tutorial"), 2);  // the message, the tooltip's buttons
    // The tooltip's hint button sits over the board's own.
    const Rect own = board->hintIconRect->rect.CanvasBounds();
    const Rect over = tooltip->Find("OverHint/HintButton")->rect.CanvasBounds();
    EXPECT_NEAR(own.x + own.width / 2, over.x + over.width / 2, 0.5f);
    EXPECT_NEAR(own.y + own.height / 2, over.y + over.height / 2, 0.5f);
}

}  // namespace
