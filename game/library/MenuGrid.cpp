// The library's grid: where it opens, its build, and the recycling of its tile pool as the
// list scrolls. Rows hold the levels the filter lists, three to a row; a tile's `line` is
// its row in the whole list and its position is (edge x column, -edge x line) from the
// content's top-left.
#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "game/library/LevelBlock.h"
#include "game/library/MenuManager.h"
#include "game/library/ThumbnailManager.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

// The list goes on without end for these filters; Solved ends with the last solved level.
bool Endless(MenuManager::Filter filter) {
    return filter != MenuManager::Filter::Solved;
}

// The highest unlocked level, within the levels there can be: every id the grid computes
// stays at most one above it, so nothing here can overflow.
int MaxUnlocked() {
    return std::min(StaticData::playerData->maxUnlockedLevel, PlayerData::kMostLevels);
}

// The last level the filter lists: the endless lists end with the last level there can be.
int LastListed(MenuManager::Filter filter) {
    return filter == MenuManager::Filter::Solved ? MaxUnlocked() : PlayerData::kMostLevels;
}

}  // namespace

int MenuManager::ShownFrom(int id) const {
    const auto& unfinished = StaticData::unfinishedLevelData;
    const int max = MaxUnlocked();
    switch (filter) {
        case Filter::Library:
            return id;
        case Filter::Unsolved: {
            // The next unfinished level; past the unlocked ones, every locked level in turn.
            if (id > max) return id;
            const auto next = unfinished.lower_bound(id);
            return next != unfinished.end() && next->first <= max ? next->first : max + 1;
        }
        case Filter::Solved:
            // Past the run of unfinished levels that starts at id.
            for (auto it = unfinished.lower_bound(id);
                 id <= max && it != unfinished.end() && it->first == id; ++it)
                ++id;
            return id;
    }
    return id;
}

int MenuManager::ShownBefore(int id) const {
    const auto& unfinished = StaticData::unfinishedLevelData;
    switch (filter) {
        case Filter::Library:
            break;
        case Filter::Unsolved:
            if (id <= MaxUnlocked()) {
                // The nearest unfinished level at or below id.
                auto above = unfinished.upper_bound(id);
                if (above == unfinished.begin()) return 0;
                id = std::prev(above)->first;
            }
            break;
        case Filter::Solved:
            for (auto it = unfinished.find(id); it != unfinished.end() && it->first == id;) {
                --id;
                if (it == unfinished.begin()) break;
                --it;
            }
            break;
    }
    return std::max(id, 0);
}

// All levels open on the player's place: two rows above the first unfinished level whose
// successor is unfinished too (else the last unfinished one; with none, the server's last).
int MenuManager::StartingRow() {
    const auto& unfinished = StaticData::unfinishedLevelData;
    int target = std::clamp(StaticData::maxLevel, 1, PlayerData::kMostLevels);
    if (!unfinished.empty()) {
        auto it = unfinished.begin();
        target = it->first;
        for (++it; it != unfinished.end(); ++it) {
            if (it->first == target + 1) break;
            target = it->first;
        }
    }
    int g = std::max(target - 6, 1);
    if (g % 3 == 2) g -= 1;  // back to the first level of its row
    if (g % 3 == 0) g -= 2;
    tmpId = g;
    return static_cast<int>(std::lround(static_cast<float>(g) / 3.f));
}

void MenuManager::InstantiateLevelBlocks() {
    engine::Engine& engine = engine::Engine::Current();
    for (const auto& child : scrollContent->children()) engine.Destroy(*child);
    scrollContent->rect.anchoredPosition = {0, 0};
    if (scrollRect) scrollRect->StopMovement();  // a coasting list does not carry on

    widthBlock = screenSizeUI.x / static_cast<float>(columns);
    // Rows for the viewport at its tallest (the banner folded away), so that no gap opens
    // at the bottom when the banner folds while the list scrolls.
    const int visibleRows = static_cast<int>(std::ceil(gridAndBannerHeight / widthBlock));
    levelBlocks.clear();
    tmpId = 1;
    lastScrollY = scrollPosY = lastFrameScrollY = 0;
    int row = 0;
    if (filter == Filter::Library) {
        row = StartingRow();
        scrollContent->rect.anchoredPosition = {0, widthBlock * static_cast<float>(row)};
        lastScrollY = scrollPosY = lastFrameScrollY = scrollContent->rect.anchoredPosition.y;
    }
    listSize = 0;

    const int max = MaxUnlocked();
    if (filter == Filter::Solved) {
        const int solved = max - static_cast<int>(StaticData::unfinishedLevelData.size());
        const int rows = (std::max(solved, 0) + columns - 1) / columns;
        scrollContent->rect.sizeDelta = {0, widthBlock * static_cast<float>(rows)};
        if (scrollRect) scrollRect->movementType = engine::ScrollView::MovementType::Elastic;
    } else if (scrollRect) {
        scrollRect->movementType = engine::ScrollView::MovementType::Unrestricted;
        scrollIsElastic = false;
    }

    int column = 0;
    const int count = columns * (visibleRows + 2);
    for (int i = 0; i < count; ++i) {
        tmpId = ShownFrom(tmpId);
        if (tmpId > LastListed(filter)) break;
        engine::GameObject& made = engine.Instantiate(levelBlockTemplate, scrollContent.get());
        LevelBlock& tile = *made.GetComponent<LevelBlock>();
        made.rect.SetSize({widthBlock, widthBlock});
        Place(tile, column, row, tmpId);
        levelBlocks.push_back(tile.handle<LevelBlock>());
        ++tmpId;
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    deltaFrameScrollY = 0;
    listSize = static_cast<int>(levelBlocks.size());
}

void MenuManager::Place(LevelBlock& tile, int column, int line, int id) {
    tile.column = column;
    tile.line = line;
    tile.gameObject().rect.anchoredPosition = {widthBlock * static_cast<float>(column),
                                               -widthBlock * static_cast<float>(line)};
    tile.id = id;
    if (tile.levelText) tile.levelText->text = std::to_string(id);
    if (ThumbnailManager::instance) ThumbnailManager::instance->GetSprite(tile);
    ApplyProgress(tile);
}

void MenuManager::ApplyProgress(LevelBlock& tile) {
    fillAmount = 0;
    const auto found = StaticData::unfinishedLevelProgress.find(tile.id);
    if (found != StaticData::unfinishedLevelProgress.end()) fillAmount = 1 - found->second;
    if (tile.progressMask) tile.progressMask->fillAmount = fillAmount;
}

void MenuManager::OnScrollMove(engine::Vec2 /*position*/) {
    if (listSize == 0) return;
    const float y = scrollContent->rect.anchoredPosition.y;
    deltaFrameScrollY = y - lastFrameScrollY;
    scrollPosY = lastFrameScrollY = y;

    using Movement = engine::ScrollView::MovementType;
    if (y < 0) {
        // Pulled down past the top: the list springs back, and the banner opens fully.
        if (Endless(filter) && !scrollIsElastic) {
            if (scrollRect) scrollRect->movementType = Movement::Elastic;
            scrollIsElastic = true;
        }
        if (!dailyFailed) {
            SetGridHeight(gridAndBannerHeight - kBannerHeight);
            dailyContainerSize.y = kBannerHeight;
            if (dailyContainer) dailyContainer->rect.SetSize(dailyContainerSize);
        }
        return;
    }
    if (Endless(filter) && scrollIsElastic) {
        if (scrollRect) scrollRect->movementType = Movement::Unrestricted;
        scrollIsElastic = false;
    }

    if (!dailyFailed) {
        // Reading on by 400 units folds the banner away; reading back opens it again.
        SetGridHeight(std::clamp(levelContainerSize.y + deltaFrameScrollY * 0.5f,
                                 gridAndBannerHeight - kBannerHeight, gridAndBannerHeight));
        dailyContainerSize.y = gridAndBannerHeight - levelContainerSize.y;
        if (dailyContainer) dailyContainer->rect.SetSize(dailyContainerSize);
    }

    if (filter == Filter::Solved &&
        scrollPosY > scrollContent->rect.size().y - levelContainerSize.y + 80)
        return;  // no recycling past the end of the solved levels

    deltaScrollY = scrollPosY - lastScrollY;
    if (!(deltaScrollY > widthBlock || deltaScrollY < 0)) return;
    lineScrollChange = static_cast<int>(std::floor(deltaScrollY / widthBlock));
    lastScrollY += widthBlock * static_cast<float>(lineScrollChange);
    if (lineScrollChange >= 1) RecycleForward(lineScrollChange);
    if (lineScrollChange <= -1) RecycleBack(-lineScrollChange);
    // The anchor stays with the pool's first row: where the solved levels end before every
    // row could move, an anchor run ahead of the tiles would leave a gap under the grid on
    // the way back.
    lastScrollY = widthBlock * static_cast<float>(levelBlocks.front()->line);
}

// Each row: the first tiles of the pool move, in order, to after the last one.
void MenuManager::RecycleForward(int rows) {
    for (int step = 0; step < rows; ++step)
        for (int k = 0; k < columns; ++k) {
            const LevelBlock& last = *levelBlocks.back();
            tmpId = ShownFrom(last.id + 1);
            if (tmpId > LastListed(filter)) return;
            int column = last.column + 1, line = last.line;
            if (column == columns) {
                column = 0;
                ++line;
            }
            engine::Handle<LevelBlock> moved = levelBlocks.front();
            levelBlocks.pop_front();
            Place(*moved, column, line, tmpId);
            levelBlocks.push_back(moved);
        }
}

// Each row: the tiles of the pool's bottom row move, last first, to before the first one.
// Where the list ends in a part row, one step only fills the pool's part first row; then
// steps go on until the pool's first row is back over the viewport's top.
void MenuManager::RecycleBack(int rows) {
    for (int step = 0;
         step < rows || widthBlock * static_cast<float>(levelBlocks.front()->line) > scrollPosY;
         ++step)
        if (!BringUpBottomRow()) return;
}

bool MenuManager::BringUpBottomRow() {
    onlyBringUpLine = -1;
    for (int k = 0; k < columns; ++k) {
        const LevelBlock& first = *levelBlocks.front();
        tmpId = ShownBefore(first.id - 1);
        if (tmpId == 0) return false;  // the top of the list
        const LevelBlock& candidate = *levelBlocks.back();
        if (onlyBringUpLine < 0)
            onlyBringUpLine = candidate.line;
        else if (candidate.line != onlyBringUpLine)
            break;  // only one bottom row moves up per step
        int column = first.column - 1, line = first.line;
        if (column < 0) {
            column = columns - 1;
            --line;
        }
        engine::Handle<LevelBlock> moved = levelBlocks.back();
        levelBlocks.pop_back();
        Place(*moved, column, line, tmpId);
        levelBlocks.push_front(moved);
    }
    return true;
}

}  // namespace game
