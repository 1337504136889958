// The level progress string: "id:countWon:target:mistakes:special:founds", founds joined
// by ",". A record without founds ends with a colon: "7:0:0:0:0:".
#include <algorithm>
#include <charconv>

#include "game/state/PlayerData.h"

namespace game {
namespace {

void AppendInt(std::string& out, int value) {
    // The longest int, "-2147483648", takes 11 characters, so 16 are enough and the error code
    // needs no check.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Accepts the text only when all of it is one int: "12" gives 12, while "", "12a", "+5" and a
// number out of range give nullopt.
std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The piece of `text` before the next `separator`, consumed with it.
std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    // Without a separator, at is npos: the piece is all that is left and text becomes empty.
    const std::string_view piece = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    return piece;
}

}  // namespace

std::string PlayerData::CreateLevelString(int level, int countWon, int target, int mistakes,
                                          int isSpecial, const std::vector<int>& founds) {
    std::string text;
    text.reserve(20 + 3 * founds.size());
    for (int field : {level, countWon, target, mistakes, isSpecial}) {
        AppendInt(text, field);
        text += ':';
    }
    // Level 7 with target 5, 2 mistakes and founds 3 and 1 becomes "7:0:5:2:0:3,1".
    for (std::size_t i = 0; i < founds.size(); ++i) {
        if (i > 0) text += ',';
        AppendInt(text, founds[i]);
    }
    return text;
}

std::optional<Level> PlayerData::ReadLevelString(std::string_view levelString,
                                                 bool* repeatedFounds) {
    // Five colons mean the founds field is there, even if empty: "7:0:0:0:0:" passes, "7:0:0:0:0"
    // does not.
    if (std::count(levelString.begin(), levelString.end(), ':') < 5) return std::nullopt;
    std::string_view rest = levelString;
    std::optional<int> numbers[5];
    for (auto& number : numbers) number = ReadInt(TakeUntil(rest, ':'));
    const auto [id, countWon, target, mistakes, special] = numbers;
    if (!id || !countWon || !target || !mistakes || !special) return std::nullopt;

    Level level(*id);
    level.countWon = *countWon;
    level.target = *target;
    level.mistakes = *mistakes;
    level.isSpecial = *special == 1;
    bool repeated = false;
    std::string_view founds = TakeUntil(rest, ':');  // any later fields are ignored
    // An empty field skips the loop. "3,1,3" gives founds {3, 1} and sets repeated: a repeat is
    // dropped, not refused, while a piece that is no number fails the whole record.
    for (bool more = !founds.empty(); more;) {
        const std::size_t comma = founds.find(',');
        // An empty piece ("3," or "3,,0") fails here too: the game never writes one.
        const std::optional<int> index = ReadInt(founds.substr(0, comma));
        if (!index) return std::nullopt;
        if (std::find(level.founds.begin(), level.founds.end(), *index) != level.founds.end())
            repeated = true;
        else
            level.founds.push_back(*index);
        more = comma != std::string_view::npos;
        if (more) founds.remove_prefix(comma + 1);
    }
    // Two founds of a target of 5 give 0.4; with target 0 the progress keeps its 0 and nothing is
    // divided. The target's range is not checked here; LoadData does that.
    if (level.target > 0) level.progress = static_cast<float>(level.founds.size()) / level.target;
    if (repeatedFounds) *repeatedFounds = repeated;
    return level;
}

// Null when the string cannot be read; a repeated index goes unreported here.
std::shared_ptr<Level> PlayerData::parseLevel(std::string_view levelString) {
    std::optional<Level> level = ReadLevelString(levelString);
    return level ? std::make_shared<Level>(std::move(*level)) : nullptr;
}

}  // namespace game
