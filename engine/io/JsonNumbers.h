#pragma once
// Whole numbers read out of parsed JSON: a value is taken only when it is an integer that
// fits the type asked for, never truncated, rounded or wrapped.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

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

}  // namespace engine
