#pragma once
// The level download queue: fetches the four files of a level (difference data, picture,
// thumbnail, overlay) from the content server into the data folder, one level and one file
// at a time, and remembers across runs which levels still miss files. The library's
// thumbnails ask it for a level whose thumbnail is not on disk. Its queue and requests are
// built with the downloads themselves; until then no instance exists and every caller
// passes it by.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class DownloadManager : public engine::Component {
public:
    static inline engine::Handle<DownloadManager> instance;

    // Requests the files of level `id`; a level already queued is not queued again.
    virtual void AddJob(int id) = 0;
};

}  // namespace game
