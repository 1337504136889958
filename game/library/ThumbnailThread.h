#pragma once
// Reads one level's thumbnail from the data folder on a worker thread. The thumbnail counts
// only when all four files of the level are there (difference data, picture, overlay,
// thumbnail): a level with a file missing is not playable, so its tile keeps the
// placeholder and the level is downloaded again.
#include <filesystem>
#include <optional>

#include "engine/io/Files.h"
#include "game/level/MultiThreading.h"

namespace game {

class ThumbnailThread final : public MultiThreading::ThreadedJob {
public:
    // On the main thread: the data folder's path is taken now (the worker never asks the
    // engine anything).
    explicit ThumbnailThread(int id);
    ~ThumbnailThread() override { Join(); }

    int _id;
    std::filesystem::path persistentDataPath;
    std::optional<engine::Bytes> _bytes;  // the thumbnail file; none when it was not read
    std::filesystem::path pathJson, pathJpg, pathPng, pathThumb;

protected:
    void ThreadFunction() override;
};

}  // namespace game
