#pragma once
// Settings the maker's remote configuration can change, read at the moment they are used.
// A value replaces the built-in setting only when it reads plainly as one: anything else
// (absent, empty, other text, a fraction, out of range) keeps the setting.
#include <string_view>

namespace game {

// A whole decimal number from `least` to `most`.
void ApplyRemoteInt(std::string_view key, int& setting, int least, int most);
// "true" or "false", in any letter case.
void ApplyRemoteBool(std::string_view key, bool& setting);

}  // namespace game
