// The library's grid: where it opens, what each filter lists, the fixed tile pool and its
// recycling as the list scrolls either way, the banner folding, the pull past the top.
#include <cmath>
#include <limits>

#include "engine/ui/ScrollView.h"
#include "tests/game/library/LibraryFixture.h"

namespace library_test {
namespace {

// 540 x 960 pixels: the screen is 562.5 units wide, a tile 187.5; the grid at its tallest
// (910) shows five rows, so the pool holds seven rows of three.
constexpr float kTile = 562.5f / 3;
constexpr std::size_t kPool = 21;

using Movement = engine::ScrollView::MovementType;

class LibraryGridTest : public LibraryTest {
public:
    // The levels the filter lists, in order, as many as `count`.
    std::vector<int> Listed(Filter filter, std::size_t count) {
        const auto& unfinished = game::StaticData::unfinishedLevelData;
        const int max = game::StaticData::playerData->maxUnlockedLevel;
        std::vector<int> ids;
        for (int id = 1; ids.size() < count && (filter != Filter::Solved || id <= max); ++id) {
            const bool open = unfinished.contains(id);
            if (filter == Filter::Library || (filter == Filter::Unsolved && (open || id > max)) ||
                (filter == Filter::Solved && !open && id <= max))
                ids.push_back(id);
        }
        return ids;
    }

    // The pool in order: consecutive places of the list, each tile where its place is and
    // showing that place's level, and rows enough to fill the viewport (but past the end of
    // a list that ends).
    void ExpectConsistentGrid(Filter filter) {
        const float kTile = menu().widthBlock;
        const std::vector<LevelBlock*> tiles = Tiles();
        ASSERT_FALSE(tiles.empty());
        const int first = tiles.front()->line * 3 + tiles.front()->column;
        const std::vector<int> listed =
            Listed(filter, static_cast<std::size_t>(first) + tiles.size());
        for (std::size_t k = 0; k < tiles.size(); ++k) {
            const LevelBlock& t = *tiles[k];
            const int place = t.line * 3 + t.column;
            ASSERT_EQ(place, first + static_cast<int>(k)) << "tile " << k;
            ASSERT_LT(static_cast<std::size_t>(place), listed.size());
            EXPECT_EQ(t.id, listed[static_cast<std::size_t>(place)]) << "place " << place;
            EXPECT_EQ(t.levelText->text, std::to_string(t.id));
            EXPECT_EQ(
                t.gameObject().rect.anchoredPosition,
                (Vec2{kTile * static_cast<float>(t.column), -kTile * static_cast<float>(t.line)}));
        }
        const float top = static_cast<float>(tiles.front()->line) * kTile;
        const float bottom = static_cast<float>(tiles.back()->line + 1) * kTile;
        EXPECT_LE(top, std::max(y(), 0.f));
        const bool ended =
            filter == Filter::Solved && tiles.back()->id == Listed(filter, 100000).back();
        if (!ended) {
            EXPECT_GE(bottom, y() + GridHeight()) << "a gap under the grid at " << y();
        }
    }
};

TEST_F(LibraryGridTest, AllLevelsOpenTwoRowsAboveThePlayersPlace) {
    const struct {
        std::vector<int> unfinished;
        int firstId;
        int row;
    } cases[] = {
        {{5, 12, 30}, 22, 7},  // 30 - 6 = 24, back to the start of its row
        {{5, 6, 30}, 1, 0},    // 5 has an unfinished successor; 5 - 6 is raised to 1
        {{}, 94, 31},          // nothing unfinished: the server's last level, 100
        {{40, 41}, 34, 11},
    };
    for (const auto& c : cases) {
        Fresh();
        Player(40, c.unfinished);
        Open();
        EXPECT_EQ(Ids().front(), c.firstId);
        EXPECT_EQ(Tiles().front()->line, c.row);
        EXPECT_FLOAT_EQ(y(), kTile * static_cast<float>(c.row));
        EXPECT_EQ(Tiles().size(), kPool);
        EXPECT_EQ(menu().listSize, static_cast<int>(kPool));
        ExpectConsistentGrid(Filter::Library);
    }
}

TEST_F(LibraryGridTest, EachFilterListsItsLevelsAndUnsolvedRunsOnIntoLockedLevels) {
    Player(30, std::vector<int>{3, 8, 25, 29});
    Open();
    menu().ShowUnsolved();
    EXPECT_EQ(menu().filter, Filter::Unsolved);
    const std::vector<int> ids = Ids();
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 7),
              (std::vector<int>{3, 8, 25, 29, 31, 32, 33}));
    EXPECT_EQ(Tiles().size(), kPool);
    EXPECT_EQ(menu().scrollRect->movementType, Movement::Unrestricted);

    menu().ShowSolved();
    EXPECT_EQ(Ids(), Listed(Filter::Solved, kPool));
    EXPECT_EQ(Ids().front(), 1);
    EXPECT_EQ(menu().scrollRect->movementType, Movement::Elastic);
    // 26 solved levels: nine rows.
    EXPECT_FLOAT_EQ(menu().scrollContent->rect.size().y, 9 * kTile);

    menu().ShowLibrary();
    EXPECT_EQ(Ids().front(), 22);  // back on the player's place: 29 - 6, from its row's start
    EXPECT_EQ(menu().scrollRect->movementType, Movement::Unrestricted);
    EXPECT_EQ(Sounds(), (std::vector<std::string>(3, "Sounds/Button")));
}

TEST_F(LibraryGridTest, SolvedWithNothingSolvedMakesNoTilesAndIgnoresScrolling) {
    Player(20, Range(1, 20));
    Open();
    menu().ShowSolved();
    engine().RunFrame();
    EXPECT_TRUE(menu().levelBlocks.empty());
    EXPECT_EQ(menu().listSize, 0);
    EXPECT_TRUE(menu().scrollContent->children().empty());
    ScrollTo(-50);
    ScrollTo(400);
    EXPECT_FLOAT_EQ(GridHeight(), 710);  // the event was ignored: nothing folded or opened
    EXPECT_TRUE(menu().levelBlocks.empty());
}

TEST_F(LibraryGridTest, ScrollingRecyclesTheSamePoolBothWaysForEveryFilter) {
    // Solved and unfinished levels mixed, runs of both, a bonus level, and locked levels after.
    std::vector<int> unfinished = {2, 3, 9, 10, 11, 12, 13, 40, 41, 77};
    for (int id = 120; id <= 150; ++id) unfinished.push_back(id);
    // A common phone, and a tall one whose rows are lower than the banner's fold.
    for (const engine::Vec2i screen : {engine::Vec2i{540, 960}, engine::Vec2i{432, 960}}) {
        SCOPED_TRACE(screen.x);
        Fresh();
        Player(150, unfinished);
        Open(screen);
        const float kTile = menu().widthBlock;
        const struct {
            Filter filter;
            void (MenuManager::*show)();
            float farthest;  // how far the path goes, in tiles
        } filters[] = {
            {Filter::Library, &MenuManager::ShowLibrary, 60},
            {Filter::Unsolved, &MenuManager::ShowUnsolved, 60},
            {Filter::Solved, &MenuManager::ShowSolved, 40},
        };
        // Small and large moves, a jump of several rows at once, and back.
        const float steps[] = {37, 120, 187.5f, 250, 3 * 187.5f + 10, 900, 5};
        for (const auto& f : filters) {
            SCOPED_TRACE(static_cast<int>(f.filter));
            (menu().*f.show)();
            engine().RunFrame();
            ASSERT_EQ(menu().scrollContent->children().size(), Tiles().size());
            std::vector<LevelBlock*> pool = Tiles();
            const float start = y();
            const float end = f.filter == Filter::Solved
                                  ? menu().scrollContent->rect.size().y - 910 + 80
                                  : start + f.farthest * kTile;
            float at = start;
            for (std::size_t i = 0; at < end; ++i) {
                at = std::min(end, at + steps[i % std::size(steps)]);
                ScrollTo(at);
                ExpectConsistentGrid(f.filter);
            }
            for (std::size_t i = 0; at > 0; ++i) {
                at = std::max(0.f, at - steps[(i + 3) % std::size(steps)]);
                ScrollTo(at);
                ExpectConsistentGrid(f.filter);
            }
            EXPECT_EQ(Ids().front(), Listed(f.filter, 1).front());
            EXPECT_EQ(Tiles().front()->line, 0);
            // The same tiles all along: scrolling makes and destroys none.
            std::vector<LevelBlock*> after = Tiles();
            std::sort(pool.begin(), pool.end());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, pool);
            EXPECT_EQ(menu().scrollContent->children().size(), pool.size());
        }
    }
}

TEST_F(LibraryGridTest, ScrollingBackEndsAtLevelOneAndNeverMakesLevelZero) {
    Player(30, std::vector<int>{5, 12, 30});
    Open();
    ScrollTo(0);  // seven rows back in one move
    EXPECT_EQ(Ids(), Listed(Filter::Library, kPool));
    ScrollTo(-60);
    ScrollTo(-120);
    EXPECT_EQ(Ids().front(), 1);
    EXPECT_EQ(Tiles().front()->line, 0);
    for (LevelBlock* t : Tiles()) EXPECT_GE(t->id, 1);
}

// Ids near the int maximum would overflow the grid's arithmetic (the next tile's id, the
// level after the last unlocked one): the list ends at the last level there can be.
TEST_F(LibraryGridTest, TheListEndsAtTheLastLevelThereCanBe) {
    constexpr int kLast = game::PlayerData::kMostLevels;
    for (Filter filter : {Filter::Library, Filter::Unsolved}) {
        SCOPED_TRACE(static_cast<int>(filter));
        Fresh();
        Player(kLast, std::vector<int>{5, kLast - 1, kLast});
        Open();
        if (filter == Filter::Unsolved) menu().ShowUnsolved();
        for (int step = 0; step < 40; ++step) ScrollTo(y() + kTile);
        ASSERT_FALSE(Tiles().empty());
        EXPECT_EQ(Ids().back(), kLast);
        for (LevelBlock* t : Tiles()) {
            EXPECT_GE(t->id, 1);
            EXPECT_LE(t->id, kLast);
        }
    }
}

TEST_F(LibraryGridTest, AStoredHighestLevelNearTheIntMaximumStillShowsTiles) {
    constexpr int kNearMax = std::numeric_limits<int>::max() - 1;
    Player(kNearMax, std::vector<int>{kNearMax});
    Open();
    EXPECT_EQ(game::StaticData::playerData->maxUnlockedLevel, game::PlayerData::kMostLevels);
    EXPECT_EQ(menu().listSize, static_cast<int>(kPool));
    ExpectConsistentGrid(Filter::Library);
    ScrollTo(y() + 3 * kTile);
    ExpectConsistentGrid(Filter::Library);
}

TEST_F(LibraryGridTest, ReadingOnFoldsTheBannerAndReadingBackOpensIt) {
    Player(30, std::vector<int>{5, 12, 30});
    Open();
    const float start = y();
    EXPECT_FLOAT_EQ(GridHeight(), 710);
    EXPECT_FLOAT_EQ(BannerHeight(), 200);
    ScrollTo(start + 100);
    EXPECT_FLOAT_EQ(GridHeight(), 760);
    EXPECT_FLOAT_EQ(BannerHeight(), 150);
    ScrollTo(start + 500);  // 400 units on: folded away
    EXPECT_FLOAT_EQ(GridHeight(), 910);
    EXPECT_FLOAT_EQ(BannerHeight(), 0);
    ExpectConsistentGrid(Filter::Library);
    ScrollTo(start + 300);
    EXPECT_FLOAT_EQ(GridHeight(), 810);
    EXPECT_FLOAT_EQ(BannerHeight(), 100);
}

TEST_F(LibraryGridTest, PullingPastTheTopOpensTheBannerAndSpringsBack) {
    Player(30, std::vector<int>{1, 2});
    Open();
    ScrollTo(300);
    EXPECT_FLOAT_EQ(BannerHeight(), 50);
    ScrollTo(-30);
    EXPECT_FLOAT_EQ(BannerHeight(), 200);
    EXPECT_FLOAT_EQ(GridHeight(), 710);
    EXPECT_TRUE(menu().scrollIsElastic);
    EXPECT_EQ(menu().scrollRect->movementType, Movement::Elastic);
    ScrollTo(20);
    EXPECT_FALSE(menu().scrollIsElastic);
    EXPECT_EQ(menu().scrollRect->movementType, Movement::Unrestricted);

    // The finger: a pull down from the top, let go, and the list comes back to its top.
    const Vec2 onTheGrid{280, 400};
    ScrollTo(0);
    Down(onTheGrid);
    engine().RunFrame();
    for (int i = 1; i <= 10; ++i) {
        Move(onTheGrid - Vec2{0, 15.f * static_cast<float>(i)});
        engine().RunFrame();
    }
    EXPECT_LT(y(), -20);
    EXPECT_EQ(menu().scrollRect->movementType, Movement::Elastic);
    Up(onTheGrid - Vec2{0, 150});
    RunUntil([&] { return y() == 0; }, 120);
    EXPECT_EQ(y(), 0);
    EXPECT_EQ(menu().scrollRect->movementType, Movement::Unrestricted);
    EXPECT_EQ(Ids().front(), 1);
}

TEST_F(LibraryGridTest, AFlingScrollsOnAndRecyclesAsTheListCoasts) {
    Player(30, std::vector<int>{1, 2});
    Open();
    Drag({280, 200}, {0, 500}, 5);  // a quick push up
    const float released = y();
    EXPECT_GT(released, 400);
    RunUntil([&] { return menu().scrollRect->velocity() == 0; }, 600);
    EXPECT_GT(y(), released + 500);  // it coasted on
    ExpectConsistentGrid(Filter::Library);
    EXPECT_EQ(Tiles().size(), kPool);
}

TEST_F(LibraryGridTest, TilesShowHowMuchOfEachLevelIsLeft) {
    Player(30, {"21:0:4:0:0:0", "22:0:0:0:0:", "23:0:5:0:0:4,0,1,2"});
    Open();
    const struct {
        int id;
        float veil;
    } cases[] = {{20, 0}, {21, 0.75f}, {22, 1}, {23, 0.2f}, {31, 0}};
    for (const auto& c : cases) {
        const LevelBlock* tile = TileOf(c.id);
        ASSERT_NE(tile, nullptr) << c.id;
        EXPECT_NEAR(tile->progressMask->fillAmount, c.veil, 1e-6) << c.id;
    }
}

TEST_F(LibraryGridTest, TheChosenFilterIsLiftedColouredAndShadowed) {
    Player(30, std::vector<int>{30});
    Open();
    menu().ShowSolved();
    for (std::size_t i = 0; i < 3; ++i) {
        const bool on = i == 2;
        EXPECT_EQ(menu().filterRects[i]->rect.anchoredPosition, (Vec2{0, on ? 2.f : 0.f})) << i;
        EXPECT_EQ(menu().filterBtnImgs[i]->color,
                  on ? menu().onFilterColor : menu().offFilterColor);
        EXPECT_EQ(menu().filterBtnTxts[i]->color,
                  on ? menu().onFilterTxtColor : menu().offFilterTxtColor);
        EXPECT_EQ(menu().filterShadows[i]->enabled(), on);
    }
    EXPECT_NE(menu().onFilterColor, menu().offFilterColor);
    EXPECT_NE(menu().onFilterTxtColor, menu().offFilterTxtColor);
}

TEST_F(LibraryGridTest, TheFilterButtonsRebuildTheGridOnTap) {
    Player(30, std::vector<int>{30});
    Open();
    const Vec2 solvedButton = menu().filterRects[2]->rect.CanvasBounds().Center();
    Down(solvedButton);
    engine().RunFrame();
    Up(solvedButton);
    engine().RunFrame();
    EXPECT_EQ(menu().filter, Filter::Solved);
    EXPECT_EQ(Ids().front(), 1);
}

}  // namespace
}  // namespace library_test
