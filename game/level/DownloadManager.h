#pragma once
// The level download queue: fetches the four files of each requested level from the
// content server into the data folder, one level at a time and its missing files at once,
// remembers across runs which levels still miss files, and asks the server once per run for
// the highest level it offers, which bounds what the library opens.
//
//   if (DownloadManager* downloads = DownloadManager::instance.get())
//       downloads->AddJob(21);   // a win unlocked level 21
//
// The rules it keeps:
// - One live instance, created with the first scene and kept across scenes (every scene
//   carries one; a later one destroys itself).
// - Every request is a GET with the header "user-agent" set to the app's package name. A
//   response counts when there was no network error, the status is a success, the body is
//   not empty and it is usable: difference data the level loader reads, a picture that
//   decodes. Nothing is written for any other answer.
// - Each file is checked and written on the engine's workers, atomically (temporary file
//   beside it, flush, rename, folder sync), so a file on disk is always whole: at start a
//   level's flags are taken from which of its files exist.
// - A level's missing files are asked for together (one connection carries them) and each
//   is checked and written the moment it arrives; the queue sees the outcome at the next
//   frame and starts on the next level in that frame.
// - A pass with a failed file (not fetched, or not written: a full disk) costs a pause on
//   the engine's clock, with the network flag free meanwhile: 10 seconds, twice as long
//   after each failed pass in a row up to 10 minutes, 10 seconds again once a file is stored; so
//   a server or a disk that stays broken costs a few requests an hour, not one every 10
//   seconds. Then the level moves behind the other queued levels. A failed check of the
//   highest level backs off alike.
// - "cachequeue" is written whenever its list changes and when the app loses focus.
//
// The network flag, StaticData::downloading, is shared with the daily level's download so
// that one of them at a time has requests in flight:
// - Take it with `co_await DownloadManager::WaitForNetwork()`: it waits, testing once per
//   frame, until the flag is false and sets it in the same frame.
// - Give it back with `DownloadManager::FreeNetwork()` when idle, and for the length of each
//   failure pause.
// - The download loop holds it from its first request until its queue is empty, except
//   during its failure pauses.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Backoff.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/io/DataFolder.h"
#include "game/level/LevelFiles.h"

namespace game {

// One queued level: which of its files are on disk.
struct DownloadJob {
    int id = 0;
    std::array<bool, kLevelFiles.size()> onDisk{};  // by LevelFile::index

    bool Has(const LevelFile& file) const { return onDisk[file.index]; }
};

// The persisted list of levels with files still missing, in the order they are fetched:
// the order they were requested, a level whose file failed moved to the end.
struct CacheQueue {
    std::vector<int> ids;  // each at most once

    // {"ids":[42,43]}
    std::string ToJson() const;
    // Nothing when the text is not such an object. Ids below 1 and repeated ids are dropped.
    static std::optional<CacheQueue> FromJson(std::string_view text);
};

class DownloadManager : public engine::Component {
public:
    static inline engine::Handle<DownloadManager> instance;

    static constexpr float kRetrySeconds = 10;
    static constexpr float kLongestRetrySeconds = 600;
    static constexpr std::string_view kCacheQueueKey = "cachequeue";
    static constexpr std::string_view kMaxLevelKey = "maxlevel";

    // The server's highest level from the body of "diff/max_level": "250", blanks around it
    // allowed, beyond the last level there can be read as that one (PlayerData::kMostLevels);
    // nothing when it is no level number.
    static std::optional<int> ReadMaxLevel(std::string_view text);

    engine::RoutineHandle dlRoutine;           // the running DownloadLoop, if any
    std::map<int, DownloadJob> downloadQueue;  // the jobs in memory, by level id
    std::deque<int> downloadQueueIds;          // the same ids in queue order; the first is in work
    std::string key{kCacheQueueKey};
    std::string max_key{kMaxLevelKey};
    CacheQueue cacheQueue;
    engine::WaitSeconds wait{kRetrySeconds};                     // before a loop's first request
    engine::Backoff retry{kRetrySeconds, kLongestRetrySeconds};  // after a failed file

    // Requests the files of level `id`: it joins the persisted list (even beyond the
    // server's highest level), and, when the server offers it and it is not queued yet, the
    // queue, with every file to fetch again. Starts the loop when it is not running.
    void AddJob(int id);

    // A stored level that no longer opens (its files damaged on the disk): its files go and
    // it is queued again, every file fetched anew; the library tells the player it is on
    // its way (`damagedToTell`).
    static void FetchAgain(int id);
    int damagedToTell = 0;  // a level fetched again that the player has not been told of
    // Told of each level whose files are all on disk now: the library's thumbnails try it
    // again (ThumbnailManager sets it).
    std::function<void(int id)> onLevelComplete;

    // --- what the library shows --------------------------------------------------------
    // The level's files are queued and not all on disk yet.
    bool IsDownloading(int id) const { return downloadQueue.contains(id); }
    // Files of a queued level on disk so far, 0 to 4; 0 for a level not queued.
    int FilesArrived(int id) const;
    // Checks a received body and writes it atomically as the level's file in `folder`;
    // whether it is on disk now. Any thread: the queue runs it on a worker.
    static bool StoreFile(const engine::DataFolder& folder, const LevelFile& file, int id,
                          const engine::Bytes& body);

    // --- the network flag (see the top of this file) -------------------------------------
    static engine::Routine WaitForNetwork();
    static void FreeNetwork();

protected:
    void OnCreate() override;
    void OnFocus(bool hasFocus) override;

private:
    void GetMaxLevel();
    engine::Routine CheckMaxLevel();
    // Counts one more failure in a row and waits as long as that asks.
    static engine::Routine Pause(engine::Backoff& failures);
    void LoadCacheQueue();
    // Queues a stored id with its flags from the disk; false when it is queued already.
    bool QueueFromDisk(int id);
    engine::Routine DownloadLoop();
    // The level's missing files, requested together, each checked and written as it
    // arrives; their flags are set for those on disk now, `failed` for any other.
    engine::Routine FetchMissing(int id, bool& failed);
    void Complete(int id);
    void MoveBehind(int id);
    void SaveCacheQueue();
    void StartLoop();
};

}  // namespace game
