#include "game/level/DifferenceFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"
#include "game/state/StaticData.h"

namespace game {

namespace {

constexpr float kHeightPerWidth = 1.4117647f;  // 1080 / 765

// A member that is a number within a million of 0 (farther is no place on any picture, and
// such a number may not even fit a float); nothing otherwise.
std::optional<float> CoordinateOf(const nlohmann::json& entry, const char* key) {
    const auto value = entry.find(key);
    if (value == entry.end() || !value->is_number()) return std::nullopt;
    const double number = value->get<double>();
    if (!(std::abs(number) <= 1e6)) return std::nullopt;
    return static_cast<float>(number);
}

// A difference the board can place and the player can find: its centre on the picture,
// its radius above 0 and no wider than the picture.
std::optional<DifferenceSpot> ReadSpot(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto x = CoordinateOf(entry, "x"), y = CoordinateOf(entry, "y"),
               r = CoordinateOf(entry, "r");
    if (!x || !y || !r) return std::nullopt;
    const DifferenceSpot spot{*x, *y, *r};
    const engine::Vec2 at = PictureFraction(spot);
    const auto onPicture = [](float f) { return f >= 0 && f <= 1; };
    if (!onPicture(at.x) || !onPicture(at.y) || !(spot.r > 0) || spot.r > StaticData::mainRatio.x)
        return std::nullopt;
    return spot;
}

}  // namespace

engine::Vec2 PictureFraction(const DifferenceSpot& spot) {
    const engine::Vec2 ratio = StaticData::mainRatio;
    return {spot.x / ratio.y, spot.y / ratio.y * kHeightPerWidth};
}

std::optional<DifferenceFile> DifferenceFile::Read(std::string_view text) {
    if (text.size() > kMostBytes) return std::nullopt;
    const nlohmann::json json = engine::ParseJson(text);
    if (!json.is_object()) return std::nullopt;
    const auto data = json.find("data");
    if (data == json.end() || !data->is_array() || data->empty() ||
        data->size() > static_cast<std::size_t>(kMostDifferences))
        return std::nullopt;
    DifferenceFile file;
    // An id that is no 32-bit integer is as good as none: it only names the level in events.
    if (auto id = json.find("id"); id != json.end()) file.id = engine::JsonInt(*id).value_or(0);
    for (const auto& entry : *data) {
        const std::optional<DifferenceSpot> spot = ReadSpot(entry);
        if (!spot) return std::nullopt;
        file.data.push_back(*spot);
    }
    return file;
}

}  // namespace game
