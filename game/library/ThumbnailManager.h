#pragma once
// Gives every library tile its picture and frame. Each thumbnail is loaded once per run and
// kept: first from the built-in resources ("Thumbs_256/05", "Thumbs_256/112"), else from
// the level's files in the data folder (ReadFromDataFolder), both read on the engine's
// workers (engine/core/Workers.h), and decoded there too at the size the tile shows. The
// jobs queued by a frame are loaded together; a level with no thumbnail anywhere keeps the
// placeholder and is handed to the download queue once, until the queue reports its files
// complete (FixFailedJob). One live instance, kept across scenes.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/io/Files.h"
#include "engine/media/Texture.h"

namespace game {

class LevelBlock;

class ThumbnailManager : public engine::Component {
public:
    static inline engine::Handle<ThumbnailManager> instance;

    struct JobData {
        engine::Handle<LevelBlock> levelBlock;
        int id = 0;  // the tile's level when the job was made
        std::uint64_t askedInFrame = 0;
        bool placeholderSeen = false;  // the tile showed it a while (a download): fades in
    };
    // A picture in by this many frames after its tile asked shows at once: the placeholder
    // has hardly been seen, and a fade would only hold back the screen. A later one fades in.
    static constexpr std::uint64_t kFramesWithoutFade = 3;
    std::uint64_t framesWithoutFade = kFramesWithoutFade;

    std::map<int, std::shared_ptr<engine::Texture>> loadedThumbs;  // never emptied
    // Levels whose thumbnail was not on disk: no new job until FixFailedJob. A set, as
    // every tile that comes into view asks it.
    std::set<int> failedJobs;
    std::deque<JobData> jobsQueue;  // first in, first out
    bool jobsRunning = false;
    engine::Color white{1, 1, 1, 1};                    // its alpha is overwritten at each use
    std::shared_ptr<engine::Texture> lockTexture;       // placeholder: locked, or not loaded yet
    std::shared_ptr<engine::Sprite> specialSprite;      // bonus level never opened
    std::shared_ptr<engine::Sprite> specialSpriteDone;  // bonus level opened once
    std::shared_ptr<engine::Sprite> normalSprite;       // unfinished or locked
    std::shared_ptr<engine::Sprite> wonLevel;           // solved

    // Whenever a tile is made or shows a new level; `placeholderSeen` when it has shown the
    // placeholder a while already (its level's files were downloading): the picture fades in.
    void GetSprite(LevelBlock& levelBlock, bool placeholderSeen = false);
    // The download queue has all four files of level `id` now.
    void FixFailedJob(int id);
    // Any thread: the thumbnail of level `id` in the data folder at `root`, only when all
    // four files of the level are there (difference data, picture, overlay, thumbnail): a
    // level with a file missing is not playable, so its tile keeps the placeholder and the
    // level is downloaded again. The root is taken on the main thread (the worker asks the
    // engine nothing).
    static std::optional<engine::Bytes> ReadFromDataFolder(const std::filesystem::path& root,
                                                           int id);

protected:
    void OnCreate() override;
    void OnDeactivate() override { jobsRunning = false; }  // its routines stop with it

private:
    void ApplyEmptyTexture(LevelBlock& tile, bool visible);
    void ApplyMaskTexture(LevelBlock& tile, bool visible);
    // `askedInFrame`: the frame the tile's job was made in, for a picture just loaded.
    void ApplyTextureToBlock(const engine::Handle<LevelBlock>& tile, int id,
                             std::optional<std::uint64_t> askedInFrame = std::nullopt);
    engine::Routine JobsLoop();
    engine::Routine LoadThumbnails(const std::vector<JobData>& batch);
    engine::Routine FadingTexture(engine::Handle<LevelBlock> tile, int id);
};

}  // namespace game
