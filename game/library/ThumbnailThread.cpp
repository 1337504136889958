/*
 * Builds the paths of a level's four files from the root stored at construction, then reads the
 * thumbnail's bytes only if every path exists.
 */
#include "game/library/ThumbnailThread.h"

#include "engine/io/DataFolder.h"
#include "game/level/DownloadManager.h"

namespace game {

ThumbnailThread::ThumbnailThread(int id)
    : _id(id), persistentDataPath(engine::DataFolder::Current().root()) {}

void ThumbnailThread::ThreadFunction() {
    pathJson = persistentDataPath / kDifferenceDataFile.DiskPath(_id);
    pathJpg = persistentDataPath / kPictureFile.DiskPath(_id);
    pathPng = persistentDataPath / kOverlayFile.DiskPath(_id);
    pathThumb = persistentDataPath / kThumbnailFile.DiskPath(_id);
    // With an error code, exists() returns false on a failed check instead of throwing on the
    // worker.
    std::error_code ec;
    for (const auto* path : {&pathJson, &pathJpg, &pathPng, &pathThumb})
        if (!std::filesystem::exists(*path, ec)) return;
    _bytes = engine::files::ReadBytes(pathThumb);
}

}  // namespace game
