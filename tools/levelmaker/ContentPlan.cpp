/*
 * Decides which picture each numbered level and each calendar day gets. LoadContentPlan reads the
 * photo catalog, the scene plan and the reject list into one ContentPlan, and refuses it at the
 * first error it finds. Level, Daily and DailyRendered then work only from that plan and the
 * number or date, with no random state, so the same question gets the same recipe. A level's
 * source has a scene in every case, and a photo or a rendered recipe may come beside it. The theme
 * arithmetic divides by the number of themes, so a plan needs at least one, which loading ensures.
 */
#include "tools/levelmaker/ContentPlan.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

#include "tools/scenemaker/Themes.h"

namespace levelmaker {

namespace fs = std::filesystem;

namespace {

// Seeds of the daily levels start here, past every numbered level's.
constexpr std::uint64_t kDailySeeds = 1'000'000;

// A step through the themes that visits every one before coming back, and never gives
// two neighbours the same.
std::size_t ThemeStep(std::size_t themes) {
    // A step with no factor in common with the count reaches every theme: 14 themes rule out 7 and
    // get 5. One or two themes, or a count sharing a factor with each step, fall back to 1.
    for (std::size_t step : {7u, 5u, 3u, 2u})
        if (themes > step && std::gcd(step, themes) == 1) return step;
    return 1;
}

// The themes after `index` in the list, for a level whose own theme cannot give it.
std::vector<std::string> AfterIn(const std::vector<std::string>& themes, std::size_t index) {
    // The bound on k keeps the list from wrapping round to the level's own theme; a single theme
    // has no others to offer.
    std::vector<std::string> after;
    for (std::size_t k = 1; k <= 2 && k < themes.size(); ++k)
        after.push_back(themes[(index + k) % themes.size()]);
    return after;
}

// The season's own picture on the days near its feast or in its months: every day of
// the winter holidays and the new year, every third day of spring, summer and autumn
// and every fourth of the rest of winter. Nothing on the other days.
const char* SeasonOf(int day, int month, int dayOfYear) {
    if (month == 12 && day >= 18 && day <= 30) return "winter";
    if ((month == 12 && day == 31) || (month == 1 && day <= 2)) return "new-year";
    // The order of the tests matters: 3, 5 and 7 January are taken here, before the winter rule
    // below could claim them.
    if (month == 1 && day <= 7 && day % 2 == 1) return "new-year";
    // Month and day as one number, so that a range compares simply: 21 March is 321 and 20 June is
    // 620. Days from 1 to 20 March fall in no range and keep the theme in turn.
    const int md = month * 100 + day;
    if (dayOfYear % 3 == 0) {
        if (md >= 321 && md <= 620) return "spring";
        if (md >= 621 && md <= 922) return "summer";
        if (md >= 923 && md <= 1130) return "autumn";
    }
    if (dayOfYear % 4 == 0 && (month <= 2 || month == 12)) return "winter";
    return nullptr;
}

// Counts from 0 in a leap year, so a date has the same number every year: 29 February is 59 and 1
// March is 60. A date outside the calendar gives 366.
int DayOfYear(int day, int month) {
    const auto days = EveryDay();
    return static_cast<int>(std::find(days.begin(), days.end(), std::pair{day, month}) -
                            days.begin());
}

}  // namespace

fs::path ScenePlanFile(const fs::path& assets) {
    return assets / "scenes" / "levels.json";
}

fs::path RejectListFile(const fs::path& assets) {
    return assets / "scenes" / "rejected.txt";
}

std::optional<LevelSource> ContentPlan::Level(int id) const {
    if (id < 1 || id > levels) return std::nullopt;
    LevelSource source;
    // The scene of a level number: its theme in turn, its number as the seed.
    source.scene.theme =
        themes[(static_cast<std::size_t>(id) * ThemeStep(themes.size())) % themes.size()];
    source.scene.seed = static_cast<std::uint64_t>(id);
    source.scene.otherThemes =
        AfterIn(themes, (static_cast<std::size_t>(id) * ThemeStep(themes.size())) % themes.size());
    const bool builtIn = id <= kBuiltInLevels && static_cast<std::size_t>(id) <= builtIns.size();
    // Stays null past the built-in levels; the code below uses that to tell a hand-picked level
    // from one given by its number.
    const BuiltInChoice* choice = builtIn ? &builtIns[static_cast<std::size_t>(id - 1)] : nullptr;
    // A theme chosen by name comes with its own seed and no substitutes, so that no other theme
    // takes its place. A built-in level that names only a photo keeps the scene its number gives.
    if (choice && !choice->theme.empty()) {
        source.scene.theme = choice->theme;
        source.scene.seed = choice->seed;
        source.scene.otherThemes.clear();
    }
    source.scene.id = id;
    source.scene.tutorial = id == 1;
    source.scene.difficulty =
        id == 1 ? scenemaker::TutorialDifficulty() : scenemaker::LevelDifficulty(id);
    source.scene.rejected = rejected;

    // 0 means no photo, since catalog entries count from 1.
    int entry = 0;
    if (choice) {
        entry = choice->photo;
    } else if (id > kBuiltInLevels && (id - kBuiltInLevels - 1) % photoEvery == 0) {
        // The photo slots take the photographs the built-in levels left, in order.
        std::vector<int> left;
        // With seven photos of which the built-in levels use 1, 2 and 4, the list is 3, 5, 6, 7.
        // If photoEvery is 3, level 21 takes entry 3 and level 24 entry 5. Once the list runs out,
        // entry stays 0 and the level has no photo.
        for (int e = 1; e <= photos.MaxLevel(); ++e)
            if (std::none_of(builtIns.begin(), builtIns.end(),
                             [&](const BuiltInChoice& c) { return c.photo == e; }))
                left.push_back(e);
        const std::size_t slot = static_cast<std::size_t>((id - kBuiltInLevels - 1) / photoEvery);
        if (slot < left.size()) entry = left[slot];
    }
    // Counts levels after the built-in ones, not photo slots as the inner variable does. Level 27
    // has slot 6, so with photoEvery 3 it takes the third rendered theme, or wraps round in a
    // shorter list. These are the same levels that may take a photo, so one source can hold both.
    const int slot = id - kBuiltInLevels - 1;
    const bool renderedSlot =
        choice ? !choice->rendered.empty() : !renderedThemes.empty() && slot % photoEvery == 0;
    if (renderedSlot) {
        photoscene::RenderedRecipe r;
        r.theme = choice ? choice->rendered
                         : renderedThemes[static_cast<std::size_t>(slot / photoEvery) %
                                          renderedThemes.size()];
        r.seed = choice ? choice->renderedSeed : static_cast<std::uint64_t>(id);
        const auto look = photoscene::ThemeLook(r.theme);
        r.samples = look.samples;
        r.denoise = look.denoise;
        // Count and radius come from the scene's difficulty, so every kind of picture offered for
        // this level asks the same of the player.
        r.count = source.scene.difficulty.count;
        r.maxRadius = source.scene.difficulty.maxRadius;
        r.id = id;
        r.rejected = rejected;
        r.cache = renderCache;
        r.threads = renderThreads;
        source.rendered = r;
    }
    // A rejected level number drops the photo only; scenes and rendered pictures carry the list of
    // rejected words instead.
    if (entry > 0 && !rejectedLevels.contains(id)) {
        source.photo = photos.Level(entry);
        // The catalog filled these in for its own numbering. Entry 1 would arrive marked as the
        // tutorial even when it serves a later level, and its own number of differences gives way
        // to the level's difficulty.
        source.photo->id = id;
        source.photo->tutorial = id == 1;
        source.photo->differences = source.scene.difficulty.count;
        source.photo->maxRadius = source.scene.difficulty.maxRadius;
    }
    return source;
}

scenemaker::SceneRecipe ContentPlan::Daily(int day, int month) const {
    const int d = DayOfYear(day, month);
    scenemaker::SceneRecipe scene;
    // The themes in another order than the numbered levels', so that a day seldom shares
    // its theme with the level played before it.
    const std::size_t turn =
        (static_cast<std::size_t>(d) * ThemeStep(themes.size()) + 3) % themes.size();
    scene.theme = themes[turn];
    // Taken from the turn, not from the season: a seasonal day that needs a substitute falls back
    // on the ordinary themes.
    scene.otherThemes = AfterIn(themes, turn);
    // A season without a theme of its name leaves the theme in turn.
    if (const char* season = SeasonOf(day, month, d); season && scenemaker::FindTheme(season))
        scene.theme = season;
    scene.seed = kDailySeeds + static_cast<std::uint64_t>(d);
    scene.difficulty = scenemaker::DailyDifficulty(d);
    scene.rejected = rejected;
    // The daily record carries its target; everything else a record may hold ("m", "p",
    // "f") starts empty for a new day and is left out.
    scene.extraMembers = {{"t", scene.difficulty.count}};
    return scene;
}

std::optional<photoscene::RenderedRecipe> ContentPlan::DailyRendered(int day, int month) const {
    const int d = DayOfYear(day, month);
    // The test for values below 1 must precede the remainder, which would divide by zero; it also
    // lets a plan switch daily renders off.
    if (renderedThemes.empty() || renderedDailyEvery < 1 || d % renderedDailyEvery != 0)
        return std::nullopt;
    // Built only for its difficulty and extra members, so that the render has the same target as
    // the day's scene. The scene's theme and season play no part here.
    const scenemaker::SceneRecipe scene = Daily(day, month);
    photoscene::RenderedRecipe r;
    // With renderedDailyEvery at 4, day 0 takes index 2 and day 4 index 3, wrapping at the end of
    // the list.
    r.theme = renderedThemes[static_cast<std::size_t>(d / renderedDailyEvery + 2) %
                             renderedThemes.size()];
    r.seed = kDailySeeds + static_cast<std::uint64_t>(d);
    const auto look = photoscene::ThemeLook(r.theme);
    r.samples = look.samples;
    r.denoise = look.denoise;
    r.count = scene.difficulty.count;
    r.maxRadius = scene.difficulty.maxRadius;
    r.extraMembers = scene.extraMembers;
    r.rejected = rejected;
    r.cache = renderCache;
    r.threads = renderThreads;
    return r;
}

std::optional<ContentPlan> LoadContentPlan(const fs::path& assets, std::string* error) {
    auto fail = [&](const fs::path& file, std::string why) -> std::optional<ContentPlan> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    ContentPlan plan;
    auto photos = LoadCatalog(assets / "photos" / "levels.json", error);
    // LoadCatalog has already written its own message to error.
    if (!photos) return std::nullopt;
    plan.photos = std::move(*photos);

    const fs::path file = ScenePlanFile(assets);
    const auto text = engine::files::ReadText(file);
    if (!text) return fail(file, "cannot read");
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    // A missing key reads as null and so fails the same type test as a wrong value. The object
    // test has to come first, because value() throws on anything else.
    if (!doc.is_object() || !doc.value("levels", nlohmann::json()).is_number_integer() ||
        !doc.value("themes", nlohmann::json()).is_array() ||
        !doc.value("builtin", nlohmann::json()).is_array())
        return fail(file, "needs \"levels\", \"themes\" and \"builtin\"");
    plan.levels = doc["levels"].get<int>();
    // Level divides by this, so zero or less becomes 1, which makes every level after the built-in
    // ones a photo slot.
    plan.photoEvery = std::max(1, doc.value("photoEvery", 3));
    for (const auto& t : doc["themes"]) {
        if (!t.is_string() || !scenemaker::FindTheme(t.get<std::string>()))
            return fail(file, "a theme that does not exist: " + t.dump());
        plan.themes.push_back(t.get<std::string>());
    }
    if (plan.themes.empty()) return fail(file, "no themes");
    auto renderable = [](const nlohmann::json& t) {
        const auto& known = photoscene::Themes();
        // When no rendered themes are known, any string is accepted, since there is nothing to
        // check the name against.
        return t.is_string() && (known.empty() || std::find(known.begin(), known.end(),
                                                            t.get<std::string>()) != known.end());
    };
    for (const auto& t : doc.value("rendered", nlohmann::json::array())) {
        if (!renderable(t)) return fail(file, "a rendered theme that does not exist: " + t.dump());
        plan.renderedThemes.push_back(t.get<std::string>());
    }
    plan.renderedDailyEvery = doc.value("renderedDailyEvery", 4);
    // The position in this array is the level number, so reordering it changes which level gets
    // which picture.
    for (const auto& b : doc["builtin"]) {
        BuiltInChoice choice;
        if (b.contains("photo")) {
            const auto& entries = plan.photos.levels;
            const auto found =
                std::find_if(entries.begin(), entries.end(), [&](const CatalogEntry& e) {
                    return b["photo"].is_string() && e.photo == b["photo"].get<std::string>();
                });
            if (found == entries.end())
                return fail(file, "a built-in level names no photo of the catalog: " + b.dump());
            // Stored from 1, as Catalog::Level expects. If two entries use the same photo name,
            // the first is taken.
            choice.photo = static_cast<int>(found - entries.begin()) + 1;
        }
        if (b.contains("scene")) {
            if (!b["scene"].is_string() || !scenemaker::FindTheme(b["scene"].get<std::string>()))
                return fail(file, "a built-in level names no theme: " + b.dump());
            choice.theme = b["scene"].get<std::string>();
            choice.seed = b.value("seed", std::uint64_t{1});
        }
        if (b.contains("rendered")) {
            if (!renderable(b["rendered"]))
                return fail(file, "a built-in level names no rendered theme: " + b.dump());
            choice.rendered = b["rendered"].get<std::string>();
            choice.renderedSeed = b.value("renderedSeed", std::uint64_t{1});
        }
        // A rendered theme alone is not enough; it has to come with a photo or a scene.
        if (choice.photo == 0 && choice.theme.empty())
            return fail(file, "a built-in level is neither a photo nor a scene: " + b.dump());
        plan.builtIns.push_back(choice);
    }
    if (static_cast<int>(plan.builtIns.size()) != kBuiltInLevels)
        return fail(file, "not " + std::to_string(kBuiltInLevels) + " built-in levels");

    const fs::path rejects = RejectListFile(assets);
    const auto list = engine::files::ReadText(rejects);
    // An unreadable list stops the load, rather than letting rejected pictures back in.
    if (!list) return fail(rejects, "cannot read");
    std::istringstream lines(*list);
    for (std::string line; std::getline(lines, line);) {
        // Without a '#', find gives npos and the whole line stays. A blank or comment-only line
        // then yields no word and is skipped.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "level") {
            int id = 0;
            if (!(words >> id) || id < 1) return fail(rejects, "\"level\" without a number");
            plan.rejectedLevels.insert(id);
        } else {
            // Only the first word counts; whatever follows it on the line is ignored.
            plan.rejected.push_back(word);
        }
    }
    return plan;
}

}  // namespace levelmaker
