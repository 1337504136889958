/*
 * Builds the server, disk and resource names of a level's files from its number, and uses them to
 * find and read the files. The difference data resource alone decides where a level comes from:
 * HasLevelFiles and ReadLevelFiles both look for it first and turn to the data folder only when it
 * is absent.
 */
#include "game/level/LevelFiles.h"

#include "engine/io/DataFolder.h"
#include "engine/media/Resources.h"
#include "engine/runtime/Engine.h"

namespace game {

std::string LevelFile::RequestPath(int id) const {
    return std::string(request) + std::to_string(id) + std::string(extension);
}

std::string LevelFile::DiskPath(int id) const {
    return std::string(folder) + std::to_string(id) + std::string(extension);
}

std::string LevelFile::ResourceName(int id) const {
    return std::string(resource) + BuiltInName(id);
}

std::string BuiltInName(int levelId) {
    // Only 0 to 9 gain a zero: 5 gives "05", 12 gives "12" and -1 stays "-1".
    return (levelId >= 0 && levelId < 10 ? "0" : "") + std::to_string(levelId);
}

bool IsBuiltIn(int levelId) {
    return engine::Engine::Current()
        .resources()
        .Find(kDifferenceDataFile.ResourceName(levelId))
        .has_value();
}

bool HasLevelFiles(int levelId) {
    if (IsBuiltIn(levelId)) return true;
    const engine::DataFolder& folder = engine::DataFolder::Current();
    // The thumbnail is not in this list, so its absence does not stop a level from opening.
    for (const LevelFile* file : {&kDifferenceDataFile, &kPictureFile, &kOverlayFile})
        if (!folder.Exists(file->DiskPath(levelId))) return false;
    return true;
}

LevelFileContents ReadLevelFiles(int levelId) {
    LevelFileContents files;
    files.differences = engine::Resources::LoadText(kDifferenceDataFile.ResourceName(levelId));
    files.builtIn = files.differences.has_value();
    // The sources are not mixed: a picture or overlay absent from the resources stays empty here,
    // even if the data folder has one.
    if (files.builtIn) {
        files.picture = engine::Resources::LoadBytes(kPictureFile.ResourceName(levelId));
        files.overlay = engine::Resources::LoadBytes(kOverlayFile.ResourceName(levelId));
        return files;
    }
    const engine::DataFolder& folder = engine::DataFolder::Current();
    files.differences = folder.ReadText(kDifferenceDataFile.DiskPath(levelId));
    files.picture = folder.ReadBytes(kPictureFile.DiskPath(levelId));
    files.overlay = folder.ReadBytes(kOverlayFile.DiskPath(levelId));
    return files;
}

}  // namespace game
