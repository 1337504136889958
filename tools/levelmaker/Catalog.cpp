/*
 * Turns the photo list on disk into level recipes and does the naming and calendar work that goes
 * with it. LoadCatalog checks the JSON and fills a Catalog, and Catalog::Level then builds a
 * recipe from one entry. Separately, EveryDay supplies the calendar against which ParseDays checks
 * the keys it reads.
 */
#include "tools/levelmaker/Catalog.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace levelmaker {

std::string BuiltInName(int id) {
    return id < 10 ? "0" + std::to_string(id) : std::to_string(id);
}

std::string DayKey(int day, int month) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", day, month);
    return text;
}

std::vector<std::pair<int, int>> EveryDay() {
    constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::pair<int, int>> days;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= kDays[m - 1]; ++d) days.push_back({d, m});
    return days;
}

std::optional<std::vector<std::pair<int, int>>> ParseDays(std::string_view text) {
    if (text == "all") return EveryDay();
    std::vector<std::pair<int, int>> days;
    if (text == "none") return days;
    const auto every = EveryDay();
    for (;;) {
        // Without a comma find gives npos and substr takes the rest. "0703,2902" yields "0703",
        // then drops five characters and yields "2902", which fills the text and ends the loop. An
        // empty text or a trailing comma leaves an empty key, which is refused.
        const std::string_view key = text.substr(0, text.find(','));
        const bool digits = key.size() == 4 && std::all_of(key.begin(), key.end(), [](char c) {
                                return c >= '0' && c <= '9';
                            });
        if (!digits) return std::nullopt;
        const std::pair day{(key[0] - '0') * 10 + (key[1] - '0'),
                            (key[2] - '0') * 10 + (key[3] - '0')};
        if (std::find(every.begin(), every.end(), day) == every.end()) return std::nullopt;
        days.push_back(day);
        if (key.size() == text.size()) return days;
        text.remove_prefix(key.size() + 1);
    }
}

namespace {
// Fills only what comes straight from the entry; the caller sets the id, the tutorial flag and the
// crop.
LevelRecipe RecipeOf(const Catalog& c, const CatalogEntry& e) {
    LevelRecipe recipe;
    recipe.photo = (c.photoFolder / (e.photo + ".jpg")).string();
    recipe.differences = e.differences;
    recipe.seed = e.seed;
    return recipe;
}
}  // namespace

std::optional<LevelRecipe> Catalog::Level(int id) const {
    // Must come before the cast below: id 0 would wrap to a huge index.
    if (id < 1 || id > MaxLevel()) return std::nullopt;
    const CatalogEntry& e = levels[static_cast<std::size_t>(id - 1)];
    LevelRecipe recipe = RecipeOf(*this, e);
    recipe.id = id;
    recipe.tutorial = id == 1;
    recipe.relativeCrop = e.crop;
    return recipe;
}

std::optional<Catalog> LoadCatalog(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Catalog> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    auto text = engine::files::ReadText(file);
    if (!text) return fail("cannot read");
    // With exceptions off, broken JSON gives a discarded value that is no object, so it fails the
    // next test like any wrong document.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
        return fail("no \"levels\" array");
    Catalog c;
    c.photoFolder = file.parent_path();
    for (const auto& l : doc["levels"]) {
        CatalogEntry e;
        // contains is false on anything but an object, so a bare number or string in the array
        // stops here, before value(), which would throw on it.
        if (!l.contains("photo") || !l["photo"].is_string()) return fail("a level without photo");
        e.photo = l["photo"].get<std::string>();
        e.differences = l.value("differences", 7);
        e.seed = l.value("seed", std::uint64_t{1});
        if (l.contains("crop")) {
            const auto& crop = l["crop"];
            if (!crop.is_array() || crop.size() != 3)
                return fail("a crop is not [left, top, width]");
            e.crop = std::array<double, 3>{crop[0].get<double>(), crop[1].get<double>(),
                                           crop[2].get<double>()};
        }
        c.levels.push_back(std::move(e));
    }
    if (c.levels.empty()) return fail("no levels");
    return c;
}

}  // namespace levelmaker
