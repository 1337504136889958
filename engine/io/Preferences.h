#pragma once
// The preference store: ints, floats and strings by key, kept in one JSON object in
// prefs.json in the data folder (ints as JSON integers, strings as strings). Changes made
// during a frame are written together at its end, atomically.
//
// - Each write first keeps the file it replaces as prefs.json.previous, so a damaged file
//   (a flipped bit, a disk's fault) is restored from the version before it.
// - A write that fails (a full or read-only disk) leaves the last good file as it was and
//   is tried again on a backoff, from 2 seconds up to 5 minutes apart, and at once when the
//   app pauses; the values stay in memory meanwhile, and `failing()` says so.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Backoff.h"

namespace engine {

class PreferenceStore {
public:
    // Reads the file when it exists. A file that cannot be parsed (or nests deeper than
    // engine/io/Json.h allows) is moved aside (to prefs.json.unreadable) rather than
    // overwritten, and the store starts from the previous version (written back at the
    // next flush), else empty.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // A value longer than kMostStringBytes is refused (the key keeps what it held): every
    // save writes and syncs the whole store, and nothing of the game's comes near it.
    static constexpr std::size_t kMostStringBytes = 4u << 20;
    void SetString(std::string_view key, std::string_view value);
    // A key holding another type reads as the default.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // The value as stored, whatever its type (a hand-edited file may hold any JSON).
    std::optional<nlohmann::json> GetValue(std::string_view key) const;
    // The value in the previous version of the file (read from the disk now), for a value
    // found damaged in this one.
    std::optional<nlohmann::json> GetPreviousValue(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    bool dirty() const { return dirty_; }
    // Writes the store when it changed; returns false when the write failed (it is tried
    // again at the next flush).
    bool Flush();
    // The end of a frame: Flush, unless the last write failed and its retry is not due at
    // `now` (seconds on the engine's clock).
    bool FlushWhenDue(double now);
    // The app pauses: the next FlushWhenDue writes whatever the backoff says.
    void RetryAtOnce(double now) { retry_.Now(now); }
    // The last write failed: changes since the last good one are only in memory.
    bool failing() const { return retry_.failures() > 0; }
    int failedWrites() const { return retry_.failures(); }  // in a row, since the last good one
    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path previousFile() const { return file_.string() + ".previous"; }

private:
    bool ReadFrom(const std::filesystem::path& file);
    void KeepPrevious() const;

    std::filesystem::path file_;
    std::unique_ptr<nlohmann::json> values_;  // an object
    bool dirty_ = false;
    Backoff retry_{2, 300};
    double now_ = 0;  // the engine's clock at the latest FlushWhenDue
};

// The engine's store, for game code.
class Preferences {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static std::optional<nlohmann::json> GetValue(std::string_view key);
    static std::optional<nlohmann::json> GetPreviousValue(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static bool Flush();
    // The last write of the store failed (see PreferenceStore::failing).
    static bool SavesFailing();

    // The running engine installs its store (nullptr: none runs).
    static void SetStore(PreferenceStore* store);
};

}  // namespace engine
