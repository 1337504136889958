#pragma once
// JSON from files and the network, read with care: the parse refuses nesting deeper than
// any of our formats uses (copying, comparing or writing out a value recurses once per
// level, so a hand-made "[[[[..." would otherwise overflow the stack), and whole numbers are
// taken only when they are integers, never truncated, rounded or wrapped.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr int kMostJsonNesting = 64;

// Whether no array or object in the text opens deeper than `most` levels (strings skipped).
inline bool JsonNestsWithin(std::string_view text, int most = kMostJsonNesting) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > most) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The parsed text; a discarded value when it is not JSON or nests too deep.
inline nlohmann::json ParseJson(std::string_view text) {
    if (!JsonNestsWithin(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// The integer when it fits an int; nothing otherwise.
inline std::optional<int> JsonInt(const nlohmann::json& value) {
    constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kMost)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= kLeast && number <= kMost) return static_cast<int>(number);
    }
    return std::nullopt;
}

// The integer brought into least..most (`clamped` tells whether it had to be); nothing
// when the value is no integer.
inline std::optional<int> JsonIntWithin(const nlohmann::json& value, int least, int most,
                                        bool* clamped = nullptr) {
    if (!value.is_number_integer()) return std::nullopt;
    std::int64_t number = std::numeric_limits<std::int64_t>::max();
    if (!value.is_number_unsigned() ||
        value.get<std::uint64_t>() <= static_cast<std::uint64_t>(number))
        number = value.get<std::int64_t>();
    const auto within = std::clamp<std::int64_t>(number, least, most);
    if (clamped) *clamped = within != number;
    return static_cast<int>(within);
}

}  // namespace engine
