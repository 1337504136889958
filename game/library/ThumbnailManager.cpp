#include "game/library/ThumbnailManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "game/library/DownloadManager.h"
#include "game/library/LevelBlock.h"
#include "game/library/ThumbnailThread.h"
#include "game/state/StaticData.h"

namespace game {

namespace {
bool Unlocked(int id) {
    return id <= StaticData::playerData->maxUnlockedLevel;
}
}  // namespace

void ThumbnailManager::OnCreate() {
    ClaimSingleInstance(instance);
}

std::string ThumbnailManager::GetStringId(int id) {
    return (id < 10 ? "0" : "") + std::to_string(id);
}

void ThumbnailManager::GetSprite(LevelBlock& levelBlock) {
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
    jobsQueue.push_back({levelBlock.handle<LevelBlock>(), id});
    if (!jobsRunning) StartRoutine(JobsLoop());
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

void ThumbnailManager::ApplyTextureToBlock(const engine::Handle<LevelBlock>& tile, int id) {
    LevelBlock* block = tile.get();
    if (!block || block->id != id) return;
    if (engine::RawImage* picture = block->levelImg.get()) picture->texture = loadedThumbs[id];
    StartRoutine(FadingTexture(tile, id));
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

// One job at a time, and so at most one worker thread: each load is awaited before the
// next job is looked at. A job whose tile is gone is dropped alone: the grid may have been
// rebuilt for another filter, and the new tiles' jobs wait behind it. Leaving the library
// drops every job this way, without loading anything.
engine::Routine ThumbnailManager::JobsLoop() {
    jobsRunning = true;
    while (!jobsQueue.empty()) {
        const JobData& job = jobsQueue.front();
        const LevelBlock* tile = job.levelBlock.get();
        // A tile recycled to another level before its turn has another job for that.
        if (tile && !tile->gameObject().destroyPending() && tile->id == job.id) {
            if (loadedThumbs.contains(job.id))
                ApplyTextureToBlock(job.levelBlock, job.id);
            else
                co_await LoadThumbnail(job);
        }
        jobsQueue.pop_front();
    }
    jobsRunning = false;
}

// From the built-in resources, else from the level's files in the data folder; a level
// with neither is downloaded.
engine::Routine ThumbnailManager::LoadThumbnail(JobData job) {
    const std::shared_ptr<engine::ResourceRequest> builtIn =
        engine::Resources::LoadAsync("Thumbs_256/" + GetStringId(job.id));
    const engine::ResourceRequest* request = builtIn.get();
    co_await engine::WaitUntil{[request] { return request->IsDone(); }};
    std::optional<engine::Bytes> bytes = request->bytes();
    if (!bytes) {
        ThumbnailThread reader(job.id);
        reader.Start();
        co_await reader.WaitFor();
        bytes = std::move(reader._bytes);
    }
    if (!bytes) {
        failedJobs.insert(job.id);
        if (DownloadManager* downloads = DownloadManager::instance.get()) downloads->AddJob(job.id);
        co_return;
    }
    // A file that does not decode shows the placeholder; it is not read again.
    std::shared_ptr<engine::Texture> picture = engine::Texture::Decode(*bytes);
    loadedThumbs[job.id] = picture ? picture : lockTexture;
    ApplyTextureToBlock(job.levelBlock, job.id);
}

}  // namespace game
