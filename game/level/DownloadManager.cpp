#include "game/level/DownloadManager.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "engine/media/Resources.h"
#include "engine/media/Texture.h"
#include "engine/runtime/Engine.h"
#include "game/level/ContentRequest.h"
#include "game/level/DifferenceFile.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

// Whether a body is what its file must hold: difference data the level loader reads, or a
// picture that decodes.
bool IsUsable(const LevelFile& file, const engine::Bytes& body) {
    if (body.empty()) return false;
    if (file.kind == LevelFile::Kind::DifferenceData)
        return DifferenceFile::Read(
                   std::string_view(reinterpret_cast<const char*>(body.data()), body.size()))
            .has_value();
    return engine::Texture::Decode(body) != nullptr;
}

// Checks and writes one file's body, off the main thread: queued behind its answer, it starts
// on the body the moment it is in, not a frame later, with no worker waiting for it
// meanwhile; a picture's decode and the disk's sync would cost the library frames. A
// request aborted, or answered with no success, stores nothing.
engine::Job<bool> StoreOnArrival(const std::shared_ptr<engine::WebRequest>& request,
                                 const LevelFile& file, int id) {
    return engine::Workers::Shared().RunAfter(
        request->arrival(), [request, &file, id, folder = engine::DataFolder::Current()] {
            const engine::WebRequest::Answer& answer = request->WaitForAnswer();  // in already
            return answer.result == engine::WebRequest::Result::Success &&
                   DownloadManager::StoreFile(folder, file, id, answer.body);
        });
}

template <class List>
void Erase(List& list, int id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

}  // namespace

std::optional<int> DownloadManager::ReadMaxLevel(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
    return std::min(value, PlayerData::kMostLevels);
}

// --- the persisted list ------------------------------------------------------------------

std::string CacheQueue::ToJson() const {
    return nlohmann::json{{"ids", ids}}.dump();
}

std::optional<CacheQueue> CacheQueue::FromJson(std::string_view text) {
    const nlohmann::json json = engine::ParseJson(text);
    if (!json.is_object()) return std::nullopt;
    const auto ids = json.find("ids");
    if (ids == json.end() || !ids->is_array()) return std::nullopt;
    CacheQueue queue;
    for (const auto& entry : *ids) {
        const std::optional<int> id = engine::JsonInt(entry);
        if (id && *id >= 1 && std::find(queue.ids.begin(), queue.ids.end(), *id) == queue.ids.end())
            queue.ids.push_back(*id);
    }
    return queue;
}

// --- creation and the stored state -------------------------------------------------------

void DownloadManager::OnCreate() {
    if (!ClaimSingleInstance(instance)) return;
    GetMaxLevel();
    LoadCacheQueue();
}

void DownloadManager::OnFocus(bool hasFocus) {
    if (!hasFocus) SaveCacheQueue();
}

void DownloadManager::GetMaxLevel() {
    if (engine::Preferences::HasKey(max_key))
        StaticData::maxLevel = std::clamp(
            engine::Preferences::GetInt(max_key, StaticData::maxLevel), 1, PlayerData::kMostLevels);
    StartRoutine(CheckMaxLevel());
}

void DownloadManager::LoadCacheQueue() {
    cacheQueue.ids.clear();
    const std::string stored = engine::Preferences::GetString(key);
    if (!stored.empty())
        if (std::optional<CacheQueue> read = CacheQueue::FromJson(stored)) cacheQueue = *read;
    bool queued = false;
    for (int id : cacheQueue.ids) queued = QueueFromDisk(id) || queued;
    if (queued) StartLoop();
}

bool DownloadManager::QueueFromDisk(int id) {
    if (downloadQueue.contains(id)) return false;
    const engine::DataFolder& folder = engine::DataFolder::Current();
    DownloadJob job{.id = id};
    for (const LevelFile& file : kLevelFiles) {
        const std::string path = file.DiskPath(id);
        // Left by a run that ended while writing it: nobody writes this level's files now.
        if (const auto absolute = folder.Resolve(path))
            engine::files::RemoveLeftoverTemporaries(*absolute);
        job.onDisk[file.index] = folder.Exists(path);
    }
    downloadQueue[id] = job;
    downloadQueueIds.push_back(id);
    return true;
}

void DownloadManager::SaveCacheQueue() {
    engine::Preferences::SetString(key, cacheQueue.ToJson());
}

// --- the highest level -------------------------------------------------------------------

engine::Routine DownloadManager::CheckMaxLevel() {
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    engine::Backoff checks{kRetrySeconds, kLongestRetrySeconds};
    while (true) {
        ContentRequest pending(StaticData::maxLevelURL);
        co_await pending.Answer();
        if (pending.Succeeded()) {
            const std::optional<int> offered = ReadMaxLevel(pending.request->text());
            if (offered && *offered > StaticData::maxLevel) {
                StaticData::maxLevel = *offered;
                engine::Preferences::SetInt(max_key, *offered);
                // Listed levels the server did not offer at start need not wait for the next.
                bool queued = false;
                for (int id : cacheQueue.ids)
                    if (id <= *offered) queued = QueueFromDisk(id) || queued;
                if (queued && !dlRoutine) StartLoop();
            }
            co_return;
        }
        co_await Pause(checks);
    }
}

engine::Routine DownloadManager::Pause(engine::Backoff& failures) {
    failures.Failed(engine::Time::time());
    co_await engine::WaitSeconds{static_cast<float>(failures.Wait())};
}

// --- the queue ---------------------------------------------------------------------------

void DownloadManager::AddJob(int id) {
    if (id < 1) return;
    if (std::find(cacheQueue.ids.begin(), cacheQueue.ids.end(), id) == cacheQueue.ids.end()) {
        cacheQueue.ids.push_back(id);
        SaveCacheQueue();
    }
    if (id > StaticData::maxLevel || downloadQueue.contains(id)) return;
    downloadQueue[id] = DownloadJob{.id = id};
    downloadQueueIds.push_back(id);
    if (!dlRoutine) StartLoop();
}

void DownloadManager::FetchAgain(int id) {
    DownloadManager* downloads = instance.get();
    if (!downloads || id < 1) return;
    const engine::DataFolder& folder = engine::DataFolder::Current();
    // The thumbnail stays: it still shows the tile until its fresh copy replaces it.
    for (const LevelFile* file : {&kDifferenceDataFile, &kPictureFile, &kOverlayFile})
        folder.Delete(file->DiskPath(id));
    if (const auto queued = downloads->downloadQueue.find(id);
        queued != downloads->downloadQueue.end())
        for (const LevelFile& file : kLevelFiles) queued->second.onDisk[file.index] = false;
    downloads->AddJob(id);
    downloads->damagedToTell = id;
}

void DownloadManager::StartLoop() {
    dlRoutine = StartRoutine(DownloadLoop());
}

int DownloadManager::FilesArrived(int id) const {
    const auto found = downloadQueue.find(id);
    if (found == downloadQueue.end()) return 0;
    return static_cast<int>(
        std::count_if(kLevelFiles.begin(), kLevelFiles.end(),
                      [&](const LevelFile& f) { return found->second.Has(f); }));
}

engine::Routine DownloadManager::WaitForNetwork() {
    while (StaticData::downloading) co_await engine::WaitFrame{};
    StaticData::downloading = true;
}

void DownloadManager::FreeNetwork() {
    StaticData::downloading = false;
}

engine::Routine DownloadManager::DownloadLoop() {
    co_await wait;
    co_await WaitForNetwork();
    while (!downloadQueueIds.empty()) {
        const int id = downloadQueueIds.front();
        bool failed = false;
        const int before = FilesArrived(id);
        co_await FetchMissing(id, failed);
        // A file stored shows the server and the disk work: the climb starts again.
        if (FilesArrived(id) > before) retry.Succeeded();
        if (failed) {
            FreeNetwork();
            co_await Pause(retry);
            co_await WaitForNetwork();
        }
        if (FilesArrived(id) == static_cast<int>(kLevelFiles.size()))
            Complete(id);
        else if (failed)
            MoveBehind(id);
    }
    dlRoutine = {};
    FreeNetwork();
}

engine::Routine DownloadManager::FetchMissing(int id, bool& failed) {
    // All at once: the requests share one connection, and each file is checked and written
    // as soon as it is in, beside the others.
    struct Fetch {
        const LevelFile* file;
        std::unique_ptr<ContentRequest> pending;  // aborted if the routine stops first
        engine::Job<bool> stored;                 // empty once counted
    };
    std::vector<Fetch> fetches;
    for (const LevelFile& file : kLevelFiles)
        if (!downloadQueue.at(id).Has(file)) {
            auto pending =
                std::make_unique<ContentRequest>(StaticData::baseUrl + file.RequestPath(id));
            engine::Job<bool> stored = StoreOnArrival(pending->request, file, id);
            fetches.push_back({&file, std::move(pending), std::move(stored)});
        }
    // Each file counts from the frame after it is in (the library's ring shows them).
    while (true) {
        co_await engine::WaitFrame{};
        bool all = true;
        for (Fetch& fetch : fetches) {
            if (!fetch.stored) continue;
            if (!fetch.stored.IsDone()) {
                all = false;
                continue;
            }
            if (fetch.stored.Get())
                downloadQueue.at(id).onDisk[fetch.file->index] = true;
            else
                failed = true;
            fetch.pending.reset();
        }
        if (all) co_return;
    }
}

bool DownloadManager::StoreFile(const engine::DataFolder& folder, const LevelFile& file, int id,
                                const engine::Bytes& body) {
    return IsUsable(file, body) && folder.WriteBytes(file.DiskPath(id), body);
}

void DownloadManager::Complete(int id) {
    Erase(cacheQueue.ids, id);
    downloadQueue.erase(id);
    Erase(downloadQueueIds, id);
    SaveCacheQueue();
    if (onLevelComplete) onLevelComplete(id);
}

// One level the server cannot deliver must not hold back every level after it.
void DownloadManager::MoveBehind(int id) {
    Erase(downloadQueueIds, id);
    downloadQueueIds.push_back(id);
    Erase(cacheQueue.ids, id);
    cacheQueue.ids.push_back(id);
    SaveCacheQueue();
}

}  // namespace game
