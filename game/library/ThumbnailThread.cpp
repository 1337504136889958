#include "game/library/ThumbnailThread.h"

#include "engine/io/DataFolder.h"

namespace game {

ThumbnailThread::ThumbnailThread(int id)
    : _id(id), persistentDataPath(engine::DataFolder::Current().root()) {}

void ThumbnailThread::ThreadFunction() {
    const std::string n = std::to_string(_id);
    pathJson = persistentDataPath / "jsons" / (n + ".json");
    pathJpg = persistentDataPath / "jpgs" / (n + ".jpg");
    pathPng = persistentDataPath / "pngs" / (n + ".png");
    pathThumb = persistentDataPath / "thumbs" / (n + ".jpg");
    std::error_code ec;
    for (const auto* path : {&pathJson, &pathJpg, &pathPng, &pathThumb})
        if (!std::filesystem::exists(*path, ec)) return;
    _bytes = engine::files::ReadBytes(pathThumb);
}

}  // namespace game
