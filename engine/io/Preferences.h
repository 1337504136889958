#pragma once
// The preference store: ints, floats and strings by key, kept in one JSON object in
// prefs.json in the data folder (ints as JSON integers, strings as strings). Changes made
// during a frame are written together at its end, atomically.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    // Reads the file when it exists. A file that cannot be parsed (or nests deeper than
    // engine/io/Json.h allows) is moved aside (to prefs.json.unreadable) rather than
    // overwritten, and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // A key holding another type reads as the default.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // The value as stored, whatever its type (a hand-edited file may hold any JSON).
    std::optional<nlohmann::json> GetValue(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    bool dirty() const { return dirty_; }
    // Writes the store when it changed; returns false when the write failed (it is tried
    // again at the next flush).
    bool Flush();
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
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
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static bool Flush();
};

}  // namespace engine
