/*
 * Switches between the board and library scenes; the chosen level travels in
 * StaticData::currentLevel, because LoadScene is given only a scene name.
 */
#include "game/level/PlayLevel.h"

#include "engine/runtime/Engine.h"
#include "game/state/PlayerData.h"
#include "game/state/StaticData.h"

namespace game {

void PlayLevel(std::shared_ptr<Level> level) {
    if (!level) return;
    StaticData::currentLevel = std::move(level);
    engine::Engine::Current().LoadScene(scene_names::kBoard);
}

void OpenLibrary() {
    engine::Engine::Current().LoadScene(scene_names::kLibrary);
}

std::shared_ptr<Level> StartReplay(int levelId) {
    std::shared_ptr<Level> replay =
        PlayerData::parseLevel(PlayerData::CreateLevelString(levelId, 1, 0, 0, 0, {}));
    // Both tables take the new record before Save: the grid's veil reads the progress,
    // LevelBlock::LoadLevel the data.
    StaticData::unfinishedLevelProgress[levelId] = replay->progress;
    StaticData::unfinishedLevelData[levelId] = replay;
    PlayerData::Save();
    return replay;
}

}  // namespace game
