#pragma once
// What the desktop stand-ins logged, as a test reads it back: the names of the lines of one
// kind in events.jsonl ("design", "screen", "call", ...), in the order they were sent.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventLog.h"

namespace testing_support {

inline std::vector<std::string> LoggedNames(const std::filesystem::path& file,
                                            std::string_view kind) {
    std::vector<std::string> names;
    for (const auto& line : platform::EventLog::Read(file))
        if (line["kind"] == kind) names.push_back(line["name"]);
    return names;
}

}  // namespace testing_support
