#pragma once
// The small per-install record of the analytics: when the game was installed and how many
// times it was launched. Stored as JSON under the preference key "skelvanedata".
#include <optional>
#include <string>
#include <string_view>

namespace Skelvane {

struct UserData {
    std::string SkelvaneId;   // carried through unchanged
    std::string token;        // carried through unchanged
    std::string installDate;  // UTC, "yyyy-MM-dd"
    int sessionCount = 0;     // launches so far, this one included

    static constexpr std::string_view kPreferenceKey = "skelvanedata";

    // {"SkelvaneId":"","token":"","installDate":"2025-03-07","sessionCount":3}
    std::string ToJson() const;
    // The members present overwrite the defaults; a member of the wrong type (or a count
    // outside 32 bits) keeps its default. Nothing when the text is not a JSON object.
    static std::optional<UserData> FromJson(std::string_view text);
    // The install date of a damaged record, when a well-formed one can still be found in
    // its text.
    static std::optional<std::string> SalvageInstallDate(std::string_view text);
};

}  // namespace Skelvane
