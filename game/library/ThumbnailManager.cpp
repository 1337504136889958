#include "game/library/ThumbnailManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/io/DataFolder.h"
#include "engine/media/Resources.h"
#include "engine/runtime/Engine.h"
#include "game/level/DownloadManager.h"
#include "game/library/LevelBlock.h"
#include "game/state/StaticData.h"

namespace game {

namespace {
bool Unlocked(int id) {
    return id <= StaticData::playerData->maxUnlockedLevel;
}
}  // namespace

void ThumbnailManager::OnCreate() {
    if (!ClaimSingleInstance(instance)) return;
    // A level whose thumbnail was missing is tried again once its files are all in.
    if (DownloadManager* downloads = DownloadManager::instance.get())
        downloads->onLevelComplete = [](int id) {
            if (ThumbnailManager* thumbs = instance.get()) thumbs->FixFailedJob(id);
        };
}

void ThumbnailManager::GetSprite(LevelBlock& levelBlock, bool placeholderSeen) {
    const int id = levelBlock.id;
    if (!Unlocked(id)) {
        ApplyEmptyTexture(levelBlock, false);
        return;
    }
    if (loadedThumbs.contains(id)) {
        ApplyTextureToBlock(levelBlock.handle<LevelBlock>(), id);
        return;
    }
    ApplyEmptyTexture(levelBlock, true);
    if (failedJobs.contains(id)) return;
    jobsQueue.push_back(
        {levelBlock.handle<LevelBlock>(), id, engine::Time::frameCount(), placeholderSeen});
    if (!jobsRunning) StartRoutine(JobsLoop());
}

std::optional<engine::Bytes> ThumbnailManager::ReadFromDataFolder(const std::filesystem::path& root,
                                                                  int id) {
    std::error_code ec;
    for (const LevelFile* file :
         {&kDifferenceDataFile, &kPictureFile, &kOverlayFile, &kThumbnailFile})
        if (!std::filesystem::exists(root / file->DiskPath(id), ec)) return std::nullopt;
    return engine::files::ReadBytes(root / kThumbnailFile.DiskPath(id));
}

void ThumbnailManager::FixFailedJob(int id) {
    failedJobs.erase(id);
}

void ThumbnailManager::ApplyEmptyTexture(LevelBlock& tile, bool visible) {
    if (engine::RawImage* picture = tile.levelImg.get()) {
        picture->texture = lockTexture;
        white.a = 1;
        picture->color = white;
    }
    ApplyMaskTexture(tile, visible);
}

void ThumbnailManager::ApplyMaskTexture(LevelBlock& tile, bool visible) {
    engine::Image* frame = tile.maskImg.get();
    if (!frame) return;
    if (!visible) {
        frame->sprite = normalSprite;
        return;
    }
    const auto found = StaticData::unfinishedLevelData.find(tile.id);
    if (found != StaticData::unfinishedLevelData.end()) {
        const Level& level = *found->second;
        frame->sprite = !level.isSpecial    ? normalSprite
                        : level.target >= 1 ? specialSpriteDone
                                            : specialSprite;
    } else {
        frame->sprite = Unlocked(tile.id) ? wonLevel : normalSprite;
    }
}

void ThumbnailManager::ApplyTextureToBlock(const engine::Handle<LevelBlock>& tile, int id,
                                           std::optional<std::uint64_t> askedInFrame) {
    LevelBlock* block = tile.get();
    if (!block || block->id != id) return;
    engine::RawImage* picture = block->levelImg.get();
    if (picture) picture->texture = loadedThumbs[id];
    // In soon after its tile asked: shown whole at once (framesWithoutFade); one kept from
    // an earlier load, or in later, fades in.
    if (askedInFrame && engine::Time::frameCount() <= *askedInFrame + framesWithoutFade) {
        white.a = 1;
        if (picture) picture->color = white;
    } else {
        StartRoutine(FadingTexture(tile, id));
    }
    ApplyMaskTexture(*block, Unlocked(id));
}

engine::Routine ThumbnailManager::FadingTexture(engine::Handle<LevelBlock> tile, int id) {
    float t = 0;
    while (true) {
        LevelBlock* block = tile.get();
        if (!block || block->id != id) co_return;
        t += engine::Time::deltaTime() * 3;
        white.a = std::min(t, 1.f);
        if (engine::RawImage* picture = block->levelImg.get()) picture->color = white;
        co_await engine::WaitFrame{};
        if (t >= 1) co_return;
    }
}

// Every job queued by then at once, a frame after the first: the tiles a screen shows ask in
// the same frame, and their pictures are read together and decoded together on the
// engine's workers, not one a frame. A job whose tile is gone or shows another level by
// then is dropped: the grid may have been rebuilt for another filter, and the new tiles'
// jobs are in the queue too. Leaving the library drops every job this way.
engine::Routine ThumbnailManager::JobsLoop() {
    jobsRunning = true;
    co_await engine::WaitFrame{};
    while (!jobsQueue.empty()) {
        const std::vector<JobData> batch(jobsQueue.begin(), jobsQueue.end());
        co_await LoadThumbnails(batch);
        jobsQueue.erase(jobsQueue.begin(),
                        jobsQueue.begin() + static_cast<std::ptrdiff_t>(batch.size()));
    }
    jobsRunning = false;
}

namespace {

bool StillWanted(const ThumbnailManager::JobData& job) {
    const LevelBlock* tile = job.levelBlock.get();
    return tile && !tile->gameObject().destroyPending() && tile->id == job.id;
}

// The pixels the tile's picture covers on the screen; nothing when it is not laid out.
std::optional<engine::Vec2i> ShownSize(const LevelBlock& tile) {
    const engine::RawImage* picture = tile.levelImg.get();
    if (!picture) return std::nullopt;
    const engine::Rect bounds = picture->gameObject().rect.CanvasBounds();
    const float pixelsPerUnit =
        static_cast<float>(engine::Engine::Current().screenSize().y) / 1000.f;
    const engine::Vec2i size{static_cast<int>(std::ceil(bounds.width * pixelsPerUnit)),
                             static_cast<int>(std::ceil(bounds.height * pixelsPerUnit))};
    if (size.x < 1 || size.y < 1) return std::nullopt;
    return size;
}

}  // namespace

// From the built-in resources, else from the level's files in the data folder; a level
// with neither is downloaded. A picture is decoded at the size its tile shows it (never
// above its file's), so the renderer need not shrink it.
engine::Routine ThumbnailManager::LoadThumbnails(const std::vector<JobData>& batch) {
    struct Load {
        JobData job;
        engine::Job<std::optional<engine::Bytes>> read;
        std::optional<engine::Bytes> bytes;
        bool fromDisk = false;
    };
    std::vector<Load> loads;
    std::set<int> asked;
    for (const JobData& job : batch)
        if (StillWanted(job) && !loadedThumbs.contains(job.id) && asked.insert(job.id).second)
            loads.push_back({job,
                             engine::Resources::LoadAsync(kThumbnailFile.ResourceName(job.id)),
                             {},
                             false});
    // Every read was asked for at once: awaited in turn, they are all in by the frame the
    // last of them is.
    for (Load& load : loads) load.bytes = co_await load.read;
    const std::filesystem::path root = engine::DataFolder::Current().root();
    for (Load& load : loads)
        if (!load.bytes && StillWanted(load.job)) {
            load.fromDisk = true;
            load.read = engine::Workers::Shared().Run(
                [root, id = load.job.id] { return ReadFromDataFolder(root, id); });
        }
    for (Load& load : loads)
        if (load.read) load.bytes = co_await load.read;

    for (Load& load : loads) {
        const int id = load.job.id;
        if (!load.fromDisk && !load.bytes) continue;  // its tile went meanwhile
        std::optional<engine::Bytes>& bytes = load.bytes;
        if (!bytes) {
            failedJobs.insert(id);
            if (DownloadManager* downloads = DownloadManager::instance.get()) downloads->AddJob(id);
            continue;
        }
        // A file that does not decode shows the placeholder; it is not read again.
        const LevelBlock* tile = load.job.levelBlock.get();
        const std::optional<engine::Vec2i> shown = tile ? ShownSize(*tile) : std::nullopt;
        std::shared_ptr<engine::Texture> picture =
            shown && engine::Texture::PictureSize(*bytes)
                ? engine::Texture::DecodeInBackground(std::move(*bytes), *shown)
                : engine::Texture::Decode(*bytes);
        loadedThumbs[id] = picture ? picture : lockTexture;
    }
    for (const JobData& job : batch)
        if (loadedThumbs.contains(job.id))
            ApplyTextureToBlock(job.levelBlock, job.id,
                                job.placeholderSeen
                                    ? std::nullopt
                                    : std::optional<std::uint64_t>(job.askedInFrame));
}

}  // namespace game
