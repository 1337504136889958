/*
 * Turns each event into one line of JSON, masks the secrets in the finished text and appends it to
 * a file held open for the object's lifetime. A secret must be added before the first Append that
 * could hold it, since lines already written are not changed. When the file cannot be opened,
 * events are dropped silently.
 */
#include "platform/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace platform {

namespace {
// The search resumes after the inserted text, because that text may itself contain the word:
// replacing "secret" by "(secret)" would otherwise never end. The searched text must not be empty,
// which AddSecret's minimum length ensures.
void ReplaceAll(std::string& text, std::string_view what, std::string_view by) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
}
}  // namespace

EventLog::EventLog(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
    // A folder that cannot be made needs no handling here: the open below then fails and leaves
    // fd_ negative, which Append checks.
    std::error_code ignored;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

EventLog::~EventLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool EventLog::AddSecret(std::string_view secret) {
    if (secret.size() < 4) return false;
    secrets_.emplace_back(secret);
    // As a JSON string member it would be written escaped; mask that form too.
    std::string escaped = nlohmann::json(std::string(secret)).dump();
    // Drops the quotes that dump puts round the string, as the secret may sit in the middle of a
    // longer text.
    escaped = escaped.substr(1, escaped.size() - 2);
    if (escaped != secret) secrets_.push_back(std::move(escaped));
    return true;
}

void EventLog::Append(std::string_view kind, std::string_view name, const nlohmann::json& value,
                      const nlohmann::json& extra) {
    nlohmann::ordered_json line;
    line["time"] = FormatTime(clock_());
    line["kind"] = kind;
    line["name"] = name;
    line["value"] = value;
    if (extra.is_object())
        for (const auto& [key, member] : extra.items()) line[key] = member;
    // Texts from the game may hold any bytes; a line must stay one valid line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Masking the whole line covers the name, the value and the extra members alike.
    for (const std::string& secret : secrets_) ReplaceAll(text, secret, "(secret)");
    text += '\n';
    if (fd_ < 0) return;  // analytics never stop the game
    std::size_t written = 0;
    // A write may take only part of the line, so the loop goes on from the first unwritten byte;
    // an interrupted call is repeated.
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

std::vector<nlohmann::json> EventLog::Read(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_object()) lines.push_back(std::move(line));
    }
    return lines;
}

std::string EventLog::FormatTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = time_point_cast<milliseconds>(t);
    // Rounding down keeps the time of day positive before 1970 too: 1.5 s before the epoch falls
    // on 1969-12-31 at 23:59:58.500.
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss clock{ms - day};
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

}  // namespace platform
