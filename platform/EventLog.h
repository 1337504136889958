#pragma once
// The desktop's record of what the game sent to analytics and to the native SDK: JSON lines
// appended to events.jsonl in the data folder, one object a line, members in this order:
//
//   {"time":"2025-03-07T09:15:02.250Z","kind":"screen","name":"Menu","value":null}
//
//   time   UTC, milliseconds
//   kind   what was sent (the sinks list their kinds)
//   name   the screen, the event's name, the method called
//   value  the event's value, or null
// and, for a few kinds, further members after these (named by the sink that writes them).
//
// Each line goes to the file in one write, so a crash can cut off at most the last line;
// readers skip a line that does not parse.
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EventLog {
public:
    static constexpr std::string_view kFileName = "events.jsonl";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Appends to `file` (created when missing). `clock` gives the time of each line.
    explicit EventLog(std::filesystem::path file, Clock clock = {});
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // A value that must never appear in the log (a tracking code, a game key): wherever a
    // line would hold it, it reads "(secret)" instead. Values under 4 characters are too
    // short to mask safely and are refused (false).
    bool AddSecret(std::string_view secret);

    // `extra` members (an object) follow the four fixed ones.
    void Append(std::string_view kind, std::string_view name, const nlohmann::json& value = nullptr,
                const nlohmann::json& extra = nlohmann::json::object());

    const std::filesystem::path& file() const { return file_; }

    // Every line of a log that parses as a JSON object, in order.
    static std::vector<nlohmann::json> Read(const std::filesystem::path& file);
    // "2025-03-07T09:15:02.250Z"
    static std::string FormatTime(std::chrono::system_clock::time_point t);

private:
    std::filesystem::path file_;
    Clock clock_;
    int fd_ = -1;
    std::vector<std::string> secrets_;
};

}  // namespace platform
