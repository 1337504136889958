// levelmaker: makes levels from photographs, the built-in levels and the content tree.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/Texture.h"
#include "tools/levelmaker/BoardShot.h"
#include "tools/levelmaker/Catalog.h"
#include "tools/levelmaker/ContentPlan.h"
#include "tools/levelmaker/ContentTree.h"
#include "tools/levelmaker/LevelCheck.h"
#include "tools/levelmaker/LevelMaker.h"
#include "tools/levelmaker/Preview.h"
#include "tools/levelmaker/ReviewSheet.h"
#include "tools/scenemaker/Render.h"
#include "tools/scenemaker/SceneLevel.h"

namespace fs = std::filesystem;
using namespace levelmaker;

namespace {

// Returns 2, so that a command can end with `return Usage()` and a script can tell a wrong command
// line from work that failed, which gives 1.
int Usage() {
    std::fprintf(
        stderr,
        "usage:\n"
        "  levelmaker make PHOTO OUTDIR [--seed N] [--count N] [--crop X,Y,W,H]\n"
        "                 [--id N] [--tutorial] [--preview]\n"
        "      one level from a photograph (crop in the photograph's pixels)\n"
        "  levelmaker scene THEME SEED OUTDIR [--level N]\n"
        "      one illustrated level of a theme, as hard as level N (1: the tutorial)\n"
        "  levelmaker builtin [--assets DIR] [--jobs N] [--levels FIRST-LAST]\n"
        "      levels 1 to 20 (or those of them) as built-in resources (default: assets/)\n"
        "  levelmaker rendered THEME SEED OUTDIR [--level N] [--samples N] [--size WxH]\n"
        "                 [--denoise STRENGTH] [--render-threads N] [--tiny]\n"
        "      one rendered level of a theme, as hard as level N, as level N's files\n"
        "      (samples and cleaning as the theme's look unless given)\n"
        "  builtin, tree and sheets also take [--cache DIR] (rendered levels kept, default\n"
        "  ~/.cache/secondlook-renders), [--render-threads N] (threads of one render, 6)\n"
        "  and [--no-render] (rendered slots made as without the renderer: minutes, not hours)\n"
        "  levelmaker tree OUTDIR [--assets DIR] [--levels FIRST-LAST]\n"
        "                 [--days all|none|DDMM,DDMM,...] [--jobs N]\n"
        "      the content tree the server serves: OUTDIR/diff/...\n"
        "  levelmaker sheets OUTDIR [--assets DIR] [--levels FIRST-LAST]\n"
        "                 [--days all|none|DDMM,...] [--per-sheet N] [--pages N]\n"
        "                 [--quality Q] [--jobs N] [--game PATH]\n"
        "      review sheets of those levels, one file per theme and page, each level\n"
        "      as the game's board draws it (default: the game beside this tool)\n"
        "  levelmaker check DIR\n"
        "      checks every level under DIR (an assets folder or a content tree)\n"
        "  levelmaker preview JSON JPG PNG OUT.png [--circles]\n"
        "      the photograph beside the photograph with its overlay\n");
    return 2;
}

// Folders that already exist are no error. A folder that cannot be made throws, while a failed
// write is returned as false.
bool Write(const fs::path& path, const engine::Bytes& bytes) {
    fs::create_directories(path.parent_path());
    return engine::files::WriteAtomically(path, bytes);
}

int Make(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    LevelRecipe recipe;
    recipe.photo = args[0];
    const fs::path out = args[1];
    bool preview = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the option's value and moves `i` onto it. At the end of the line it gives an empty
        // string, which reads as 0 for the number options and makes --crop fail.
        auto next = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : ""; };
        if (a == "--seed")
            recipe.seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--count")
            recipe.differences = std::atoi(next().c_str());
        else if (a == "--id")
            recipe.id = std::atoi(next().c_str());
        else if (a == "--tutorial")
            recipe.tutorial = true;
        else if (a == "--preview")
            preview = true;
        else if (a == "--crop") {
            CropRect c;
            // All four numbers must be read: "10,20,300,400" is a crop, while "10,20,300" shows
            // the usage.
            if (std::sscanf(next().c_str(), "%lf,%lf,%lf,%lf", &c.x, &c.y, &c.width, &c.height) !=
                4)
                return Usage();
            recipe.crop = c;
        } else
            return Usage();
    }
    std::string error;
    auto level = MakeLevel(recipe, &error);
    if (!level) {
        std::fprintf(stderr, "levelmaker: %s\n", error.c_str());
        return 1;
    }
    // The files take the photograph's name without folder and extension: photos/garden.jpg gives
    // garden.jpg, garden.png, garden-thumb.jpg and garden.json in the output folder.
    const std::string name = fs::path(recipe.photo).stem().string();
    Write(out / (name + ".jpg"), level->jpg);
    Write(out / (name + ".png"), level->png);
    Write(out / (name + "-thumb.jpg"), level->thumbnail);
    // The JSON is text, not Bytes, so it does not go through Write; the calls above have already
    // made the folder.
    engine::files::WriteAtomically(out / (name + ".json"), level->json);
    for (const auto& d : level->differences)
        std::printf("%-9s x %6.1f y %6.1f r %5.1f  strong %5d (%dx%d) mean %.1f changed %d\n",
                    KindName(d.kind), d.circle.x, d.circle.y, d.circle.r, d.visibility.strongArea,
                    d.visibility.strongWidth, d.visibility.strongHeight, d.visibility.meanDelta,
                    d.visibility.changedPixels);
    if (preview) {
        std::vector<DifferenceEntry> entries;
        // The level's circles are in pixels, while SideBySide takes entries as they stand in the
        // level file, so each is converted first.
        for (const auto& d : level->differences) entries.push_back(FileEntry(d.circle));
        Write(out / (name + "-preview.png"), SideBySide(level->jpg, level->png, entries, false));
        Write(out / (name + "-circles.png"), SideBySide(level->jpg, level->png, entries, true));
    }
    return 0;
}

// An environment variable that is set but empty counts as not set. With neither variable usable
// the cache goes under .cache in the current folder.
fs::path DefaultRenderCache() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "secondlook-renders";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".cache" / "secondlook-renders";
}

// The options shared by builtin, tree and sheets.
struct PlanOptions {
    fs::path assets = "assets";
    // hardware_concurrency may return 0 when the number is unknown; at least one job is needed.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A last level of 0 means that no --levels was given; BuiltIn and Sheets test for it and put
    // their own range in its place. The first level starts just past the built-in ones, which
    // suits the tree and the sheets.
    int firstLevel = kBuiltInLevels + 1, lastLevel = 0;
    std::vector<std::pair<int, int>> days = EveryDay();
    fs::path cache = DefaultRenderCache();
    // Threads within one render, separate from `jobs`, which is how many levels are made at once.
    int renderThreads = 6;
    // False: the rendered slots are made as a build without the renderer makes them (a
    // tree in minutes to play on, where rendering every slot takes hours).
    bool render = true;
};

// Takes one of the shared options at args[i]; false when it is none of them.
bool TakeCommon(const std::vector<std::string>& args, std::size_t& i, PlanOptions& o) {
    // Checked before the test for a following argument, because this option has no value and may
    // stand last on the line.
    if (args[i] == "--no-render") {
        o.render = false;
        return true;
    }
    // Each option from here on takes a value. On success `i` is left on that value, so the
    // caller's own ++i reaches the next option.
    if (i + 1 >= args.size()) return false;
    const std::string& a = args[i];
    const std::string& value = args[i + 1];
    if (a == "--assets") {
        o.assets = value;
    } else if (a == "--cache") {
        o.cache = value;
    } else if (a == "--render-threads") {
        o.renderThreads = std::max(1, std::atoi(value.c_str()));
    } else if (a == "--jobs") {
        o.jobs = std::max(1, std::atoi(value.c_str()));
    } else if (a == "--levels") {
        // Both ends are required, as in "21-40". A lone "21" gives false, which the callers treat
        // like an unknown option.
        if (std::sscanf(value.c_str(), "%d-%d", &o.firstLevel, &o.lastLevel) != 2) return false;
    } else if (a == "--days") {
        const auto days = ParseDays(value);
        // This failure gets its own message, since the usage text that follows would not tell
        // which value was wrong.
        if (!days) {
            std::fprintf(stderr, "levelmaker: --days %s names a day that does not exist\n",
                         value.c_str());
            return false;
        }
        o.days = *days;
    } else {
        return false;
    }
    ++i;
    return true;
}

// Loads the plan from the assets folder, then puts the render settings of the command line on it.
// An error is printed here, so callers only have to return 1 when there is no plan.
std::optional<ContentPlan> OpenPlan(const PlanOptions& o) {
    std::string error;
    auto plan = LoadContentPlan(o.assets, &error);
    if (!plan) std::fprintf(stderr, "levelmaker: %s\n", error.c_str());
    if (plan) {
        plan->renderCache = o.cache;
        plan->renderThreads = o.renderThreads;
        // With no rendered themes left in the plan, its slots fall back to the other kinds of
        // level, and BuiltIn, Tree and Sheets need no case of their own for --no-render.
        if (!o.render) plan->renderedThemes.clear();
    }
    return plan;
}

// The steady clock does not jump when the system time is changed, so durations stay right over a
// run of hours.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The progress line: done, of all, the time so far and an estimate of the time left
// (from the levels made so far, those read from the cache not counted), rewritten in place.
Progress ProgressLine(std::chrono::steady_clock::time_point start) {
    // Shared, so that copies of the callback keep one count. The count has no lock of its own:
    // calls must come one at a time, as Sheets makes them under its mutex.
    auto cached = std::make_shared<int>(0);
    return [start, cached](int done, int total, bool fromCache) {
        if (fromCache) ++*cached;
        const double seconds = Since(start);
        const int made = done - *cached;
        std::fprintf(stderr, "\r%d/%d levels made (%d from the cache), %.0f s", done, total,
                     *cached, seconds);
        // With 10 of 40 done in 60 s, 4 of them from the cache, 6 were made at 10 s each, so the
        // 30 left are put at 5 minutes. Levels still to come are all taken as not cached, so the
        // estimate can be too high. Nothing is estimated until one level has really been made.
        if (made > 0 && done < total)
            std::fprintf(stderr, ", about %.0f min left   ",
                         seconds / made * (total - done) / 60.0);
        if (done == total) std::fprintf(stderr, "\n");
        std::fflush(stderr);
    };
}

// Prints the errors to stderr and the figures to stdout, and turns the report into the exit status
// of BuiltIn and Tree.
int Report(const WriteReport& r, double seconds) {
    for (const auto& e : r.errors) std::fprintf(stderr, "levelmaker: %s\n", e.c_str());
    std::printf(
        "%d levels and %d daily levels (%d illustrated, %d photographs, %d rendered of which %d "
        "from the cache) in %.1f s\n",
        r.levels, r.dailies, r.scenes, r.photos, r.rendered, r.renderedCached, seconds);
    const ChangeStats& c = r.changes;
    // The percentages below divide by the number of changes, so a run with no illustrated ones
    // skips them.
    if (c.changes > 0) {
        std::printf("%d illustrated differences:", c.changes);
        for (const auto& [kind, n] : c.kinds)
            std::printf(" %s %.1f%%", kind.c_str(), 100.0 * n / c.changes);
        std::printf("; details of things %.1f%%", 100.0 * c.details / c.changes);
        std::printf(
            "\nat phone scale: smallest change %d px (short side %d px), smallest "
            "contrast %.1f\n",
            c.smallestArea, c.smallestSide, c.smallestContrast);
        // A value of 1 << 30 or more stands for no thinnest change, and the line is then left out.
        if (c.thinnest < (1 << 30)) std::printf("thinnest change %d px across\n", c.thinnest);
    }
    return r.Ok() ? 0 : 1;
}

int BuiltIn(const std::vector<std::string>& args) {
    PlanOptions o;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!TakeCommon(args, i, o)) return Usage();
    auto plan = OpenPlan(o);
    if (!plan) return 1;
    // Started after the plan is loaded, so that loading does not count towards the time per level.
    const auto start = std::chrono::steady_clock::now();
    const bool some = o.lastLevel > 0;
    // A given range is cut to the built-in levels: with 20 of them, --levels 15-40 makes 15 to 20.
    // The assets folder is both where the plan is read from and where the levels go.
    const auto report = WriteBuiltInLevels(
        *plan, o.assets, some ? std::max(1, o.firstLevel) : 1,
        some ? std::min(o.lastLevel, kBuiltInLevels) : kBuiltInLevels, o.jobs, ProgressLine(start));
    return Report(report, Since(start));
}

int Tree(const std::vector<std::string>& args) {
    if (args.empty()) return Usage();
    PlanOptions o;
    // args[0] is the output folder, so the options start at 1.
    for (std::size_t i = 1; i < args.size(); ++i)
        if (!TakeCommon(args, i, o)) return Usage();
    auto plan = OpenPlan(o);
    if (!plan) return 1;
    TreeOptions t;
    t.out = args[0];
    // The range goes on as it stands, with a last level of 0 when none was given.
    t.firstLevel = o.firstLevel;
    t.lastLevel = o.lastLevel;
    t.days = o.days;
    t.jobs = o.jobs;
    const auto start = std::chrono::steady_clock::now();
    t.progress = ProgressLine(start);
    const auto report = WriteContentTree(*plan, t);
    return Report(report, Since(start));
}

// Review sheets: the levels of the range and the days, made as the tree makes them, one
// sheet per theme (photographs together) and page.
// A folder of this process's for the game's data, one per worker.
fs::path BoardFolder(const std::string& name) {
    // The process id keeps two runs of the tool apart, and `name` keeps apart the boards drawn
    // within one run.
    return fs::temp_directory_path() / ("levelmaker-" + std::to_string(getpid()) + "-" + name);
}

// `maker` is the path this tool was started by; the game is looked for beside it unless --game
// names another.
int Sheets(const std::vector<std::string>& args, const fs::path& maker) {
    if (args.empty()) return Usage();
    PlanOptions o;
    // Unlike the tree, sheets leave out the daily levels unless --days asks for them.
    o.days.clear();
    // 1 << 30 pages is in effect no limit.
    int perSheet = 4, pages = 1 << 30, quality = 80;
    fs::path game = GameBeside(maker);
    for (std::size_t i = 1; i < args.size(); ++i) {
        // The shared options are tried first. Whatever TakeCommon refuses, a bad value of a shared
        // option included, runs through the tests below and ends in the usage.
        if (TakeCommon(args, i, o)) continue;
        const bool value = i + 1 < args.size();
        if (args[i] == "--game" && value)
            game = args[++i];
        else if (args[i] == "--per-sheet" && value)
            perSheet = std::max(1, std::atoi(args[++i].c_str()));
        else if (args[i] == "--pages" && value)
            pages = std::max(1, std::atoi(args[++i].c_str()));
        else if (args[i] == "--quality" && value)
            quality = std::clamp(std::atoi(args[++i].c_str()), 30, 95);
        else
            return Usage();
    }
    auto plan = OpenPlan(o);
    if (!plan) return 1;
    // Tested before any level is made, so a wrong path shows at once and not after hours of
    // rendering.
    if (!fs::exists(game)) {
        std::fprintf(stderr, "levelmaker: no game at %s to draw the boards (--game PATH)\n",
                     game.c_str());
        return 1;
    }
    // `made` stays empty when the level could not be made, and `board` when the game drew none.
    struct Entry {
        std::string title;
        LevelSource source;
        std::optional<MadeLevel> made{};
        std::optional<engine::Bytes> board{};
    };
    std::vector<Entry> entries;
    // The range never goes past the plan's last level, which is also the end when no range was
    // given.
    const int last = o.lastLevel > 0 ? std::min(o.lastLevel, plan->MaxLevel()) : plan->MaxLevel();
    for (int id = o.firstLevel; id <= last; ++id)
        entries.push_back({"Level " + std::to_string(id), *plan->Level(id)});
    for (auto [day, month] : o.days)
        entries.push_back(
            {"Daily " + DayKey(day, month),
             {std::nullopt, plan->Daily(day, month), plan->DailyRendered(day, month)}});
    const auto start = std::chrono::steady_clock::now();
    const Progress progress = ProgressLine(start);
    std::mutex lock;
    int done = 0;
    // Each call writes only to its own entry, and `entries` no longer grows, so making the level
    // and its board needs no lock. The mutex guards only the messages, `done` and the progress
    // line.
    ForEachInParallel(static_cast<int>(entries.size()), o.jobs, [&](int i) {
        Entry& e = entries[static_cast<std::size_t>(i)];
        std::string error;
        e.made = MakeLevelFiles(e.source, &error);
        if (e.made) {
            // Named by the entry's index, so boards drawn at the same time do not share a folder.
            const fs::path work = BoardFolder(std::to_string(i));
            e.board = BoardShot(game, e.made->files, work);
            // Clearing up with an error code does not throw: a leftover temporary folder must not
            // stop the run.
            std::error_code ec;
            fs::remove_all(work, ec);
        }
        std::lock_guard guard(lock);
        if (!e.made) std::fprintf(stderr, "\nlevelmaker: %s: %s\n", e.title.c_str(), error.c_str());
        // Only a warning: the level keeps its place, and its sheet shows the picture and the
        // changed picture in place of the board.
        if (e.made && !e.board)
            std::fprintf(stderr, "\nlevelmaker: %s: the game drew no board\n", e.title.c_str());
        progress(++done, static_cast<int>(entries.size()), e.made && e.made->cached);
    });
    // One group per theme, the photographs in one more.
    std::map<std::string, std::vector<const Entry*>> groups;
    // Levels that could not be made drop out here. The map is ordered by name, so the sheets are
    // written in the same order each run, and the groups point into `entries`, which must stay
    // unchanged until the sheets are done.
    for (const Entry& e : entries)
        if (e.made)
            groups[e.made->rendered ? "rendered-" + e.source.rendered->theme
                   : e.made->scene  ? e.source.scene.theme
                                    : "photos"]
                .push_back(&e);
    const fs::path out = args[0];
    int written = 0;
    // Ten levels at 4 to a sheet start pages at 0, 4 and 8. With --pages 2 the loop stops at 8,
    // because 8 / 4 is already 2.
    for (const auto& [group, members] : groups)
        for (std::size_t first = 0;
             first < members.size() && first / perSheet < static_cast<std::size_t>(pages);
             first += static_cast<std::size_t>(perSheet)) {
            std::vector<SheetLevel> sheet;
            // SheetLevel only points at the files, which stay in `entries`; title, notes and board
            // are copied.
            for (std::size_t k = first; k < std::min(members.size(), first + perSheet); ++k)
                sheet.push_back({members[k]->title + " · " + members[k]->made->picture,
                                 &members[k]->made->files, members[k]->made->notes,
                                 members[k]->board});
            // The first page has no number and the second is "-2": review-photos.jpg, then
            // review-photos-2.jpg.
            const std::string page = first == 0 ? "" : "-" + std::to_string(first / perSheet + 1);
            if (Write(out / ("review-" + group + page + ".jpg"), ReviewSheet(sheet, quality)))
                ++written;
        }
    std::printf("%d review sheets in %s\n", written, out.c_str());
    // One sheet written is enough for success; levels that failed are named on stderr only.
    return written > 0 ? 0 : 1;
}

// Every level found under `dir`, as (name, json, jpg, png, expected id).
int Check(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    const fs::path dir = args[0];
    struct Found {
        std::string name;
        fs::path json, jpg, png;
        std::optional<int> id;
    };
    std::vector<Found> found;
    // Gathers the levels of one folder by their JSON files. The pictures' paths are built from the
    // same stem without looking whether they exist; the loop below reports a missing one as a
    // problem of that level.
    auto collect = [&](const fs::path& jsonDir, const fs::path& jpgDir, const fs::path& pngDir,
                       bool numbered) {
        // A folder that is not there is skipped, so one command serves an assets folder and a
        // content tree alike.
        if (!fs::is_directory(jsonDir)) return;
        for (const auto& e : fs::directory_iterator(jsonDir)) {
            if (e.path().extension() != ".json") continue;
            const std::string stem = e.path().stem().string();
            // In a folder called "json" the name of the folder above tells the kinds apart:
            // diff/levels/json/37.json is listed as "levels/37".
            Found f{jsonDir.filename().string() == "json"
                        ? jsonDir.parent_path().filename().string() + "/" + stem
                        : stem,
                    e.path(), jpgDir / (stem + ".jpg"), pngDir / (stem + ".png"), std::nullopt};
            // A numbered level must carry the id its file name gives. Daily levels are named by
            // day, so no id is expected of them.
            if (numbered) f.id = std::atoi(stem.c_str());
            found.push_back(f);
        }
    };
    collect(dir / "Levels" / "json", dir / "Levels" / "jpg", dir / "Levels" / "png", true);
    collect(dir / "diff" / "levels" / "json", dir / "diff" / "levels" / "jpg",
            dir / "diff" / "levels" / "png", true);
    collect(dir / "diff" / "daily" / "json", dir / "diff" / "daily" / "jpg",
            dir / "diff" / "daily" / "png", false);
    // directory_iterator gives no fixed order. Paths compare as text, so 10.json comes before
    // 2.json.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.json < b.json; });
    int failed = 0;
    std::vector<int> areas, sides;
    std::vector<float> deltas;
    std::vector<double> radii;
    for (const Found& f : found) {
        auto json = engine::files::ReadText(f.json);
        auto jpg = engine::files::ReadBytes(f.jpg);
        auto png = engine::files::ReadBytes(f.png);
        LevelReport r;
        if (!json || !jpg || !png)
            r.problems.push_back("a file is missing");
        else
            r = CheckLevel(*json, *jpg, *png, f.id);
        int smallest = 1 << 30;
        for (const auto& d : r.differences) {
            smallest = std::min(smallest, d.visibility.strongArea);
            areas.push_back(d.visibility.strongArea);
            // The shorter side of the box round the strong pixels, so a long thin change counts as
            // small.
            sides.push_back(std::min(d.visibility.strongWidth, d.visibility.strongHeight));
            deltas.push_back(d.visibility.meanDelta);
            radii.push_back(d.entry.r);
        }
        std::printf("%-14s %s  %zu differences, smallest change %d strong pixels\n", f.name.c_str(),
                    r.Passes() ? "ok  " : "FAIL", r.differences.size(), smallest);
        for (const auto& p : r.problems) std::printf("    %s\n", p.c_str());
        failed += r.Passes() ? 0 : 1;
    }
    // front(), back() and `at` need at least one value.
    if (!areas.empty()) {
        std::sort(areas.begin(), areas.end());
        std::sort(sides.begin(), sides.end());
        std::sort(deltas.begin(), deltas.end());
        std::sort(radii.begin(), radii.end());
        // Expects sorted values and rounds the index down: of 11 values the median is at index 5
        // and the 10% mark at 1; of 10 the median is the lower middle one, at 4.
        auto at = [](const auto& v, double q) {
            return v[static_cast<std::size_t>(q * (v.size() - 1))];
        };
        std::printf(
            "%zu differences: strong area min %d, 10%% %d, median %d; short side min %d, "
            "median %d; mean colour difference min %.1f, median %.1f; radius min %.0f, "
            "median %.0f, max %.0f\n",
            areas.size(), areas.front(), at(areas, 0.1), at(areas, 0.5), sides.front(),
            at(sides, 0.5), deltas.front(), at(deltas, 0.5), radii.front(), at(radii, 0.5),
            radii.back());
    }
    std::printf("%zu levels checked, %d failed\n", found.size(), failed);
    // Finding no level is a failure too, so a mistyped folder does not pass.
    return failed == 0 && !found.empty() ? 0 : 1;
}

// One illustrated level, with its review sheet, and what the maker tried.
int SceneCommand(const std::vector<std::string>& args, const fs::path& maker) {
    if (args.size() < 3) return Usage();
    scenemaker::SceneRecipe recipe;
    recipe.theme = args[0];
    recipe.seed = std::strtoull(args[1].c_str(), nullptr, 10);
    const fs::path out = args[2];
    int level = 21;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--level" && i + 1 < args.size())
            level = std::max(1, std::atoi(args[++i].c_str()));
        else
            return Usage();
    }
    // Level 1 is the tutorial, with a difficulty of its own; higher levels take theirs from the
    // level's number. Without --level it is made as hard as level 21.
    recipe.tutorial = level == 1;
    recipe.difficulty =
        level == 1 ? scenemaker::TutorialDifficulty() : scenemaker::LevelDifficulty(level);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    auto made = scenemaker::MakeSceneLevel(recipe, &error);
    if (!made) {
        std::fprintf(stderr, "levelmaker: %s\n", error.c_str());
        return 1;
    }
    const auto& st = made->stats;
    std::printf("%s (attempt %d) in %.2f s: %d edits measured;", made->fingerprint.c_str(),
                made->attempt, Since(start), st.evaluated);
    for (int r = 1; r < scenemaker::kRefusals; ++r)
        std::printf(" %s %d,", scenemaker::RefusalName(static_cast<scenemaker::Refusal>(r)),
                    st.refused[static_cast<std::size_t>(r)]);
    std::printf(" %d choices undone\n", st.unfitWhenExact);
    // Kept in the order of the changes, because the review sheet pairs notes with circles by
    // index.
    std::vector<std::string> notes;
    for (const auto& c : made->changes) {
        notes.push_back(std::string(scenemaker::EditName(c.kind)) + ": " + c.what);
        std::printf("  %-44s r %5.1f  phone: area %5d (%dx%d) contrast %5.1f lightness %5.1f\n",
                    notes.back().c_str(), c.circle.r, c.phone.area, c.phone.width, c.phone.height,
                    c.phone.contrast, c.phone.lightness);
    }
    // The fingerprint names the files and is also the title on the review sheet.
    const std::string name = made->fingerprint;
    Write(out / (name + ".jpg"), made->files.jpg);
    Write(out / (name + ".png"), made->files.png);
    engine::files::WriteAtomically(out / (name + ".json"), made->files.json);
    engine::files::WriteAtomically(out / (name + ".svg"), scenemaker::SceneSvg(made->scene));
    // The board as the game draws it, when the game is built beside this tool.
    std::optional<engine::Bytes> board;
    // Without the game `board` stays empty, and the review sheet falls back to the picture beside
    // the changed picture.
    if (const fs::path game = GameBeside(maker); fs::exists(game)) {
        board = BoardShot(game, made->files, BoardFolder("scene"));
        std::error_code ec;
        fs::remove_all(BoardFolder("scene"), ec);
    }
    Write(out / (name + "-review.jpg"), ReviewSheet({{name, &made->files, notes, board}}));
    return 0;
}

// One rendered level, written as level N's files under OUTDIR (Levels/json/NN.json ...
// for N up to 20, else diff/levels/...), so the game can show it from a data folder.
int RenderedCommand(const std::vector<std::string>& args) {
    if (args.size() < 3) return Usage();
    photoscene::RenderedRecipe r;
    r.theme = args[0];
    r.seed = std::strtoull(args[1].c_str(), nullptr, 10);
    // The theme's look is read before the options, so that --samples and --denoise can replace its
    // values.
    const auto look = photoscene::ThemeLook(r.theme);
    r.samples = look.samples;
    r.denoise = look.denoise;
    int level = 30;
    for (std::size_t i = 3; i < args.size(); i += 2) {
        if (args[i] == "--tiny") {
            r.tiny = true;
            // The loop steps by two, for an option and its value. --tiny has no value, so stepping
            // back one makes the next round start right after it.
            --i;
            continue;
        }
        if (i + 1 >= args.size()) return Usage();
        if (args[i] == "--level")
            level = std::max(1, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--samples")
            r.samples = std::max(1, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--denoise")
            r.denoise = std::max(0.f, static_cast<float>(std::atof(args[i + 1].c_str())));
        else if (args[i] == "--render-threads")
            r.threads = std::max(1, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--size")
            std::sscanf(args[i + 1].c_str(), "%dx%d", &r.width, &r.height);
        else if (args[i] == "--cache")
            r.cache = args[i + 1];
        else
            return Usage();
    }
    // Worked out after the options, since --level may stand anywhere among them. The count and the
    // largest radius come from the same difficulty scale that the illustrated levels use.
    const auto d = scenemaker::LevelDifficulty(level);
    r.count = d.count;
    r.maxRadius = d.maxRadius;
    r.id = level;
    // The default applies only when --cache gave no folder.
    if (r.cache.empty()) r.cache = DefaultRenderCache();
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    auto made = photoscene::MakeRenderedLevel(r, &error);
    if (!made) {
        std::fprintf(stderr, "levelmaker: %s\n", error.c_str());
        return 1;
    }
    const fs::path out = args[2];
    const std::string name = std::to_string(level);
    // The folders go directly under OUTDIR: for level 30, json/30.json, jpg/30.jpg, png/30.png and
    // thumb/30.jpg. The chain stops at the first file that cannot be written, and the command then
    // returns 1 after printing its report.
    const bool ok = Write(out / "json" / (name + ".json"),
                          engine::Bytes(made->files.json.begin(), made->files.json.end())) &&
                    Write(out / "jpg" / (name + ".jpg"), made->files.jpg) &&
                    Write(out / "png" / (name + ".png"), made->files.png) &&
                    Write(out / "thumb" / (name + ".jpg"), made->files.thumbnail);
    std::printf("%s: %zu differences in %.1f s%s\n", made->fingerprint.c_str(),
                made->changes.size(), Since(start), made->cached ? " (from the cache)" : "");
    for (const auto& c : made->changes)
        std::printf(
            "  %-8s %-40s x %6.1f y %6.1f r %5.1f  phone %4d px (side %d) contrast %.1f "
            "(colour blind %.1f) visible %.0f%%\n",
            c.kind.c_str(), c.what.c_str(), c.circle.x, c.circle.y, c.circle.r, c.grade.strongArea,
            c.grade.strongSide, c.grade.contrast, c.colourBlind.contrast, 100 * c.visible);
    return ok ? 0 : 1;
}

int PreviewCommand(const std::vector<std::string>& args) {
    if (args.size() < 4) return Usage();
    auto json = engine::files::ReadText(args[0]);
    auto jpg = engine::files::ReadBytes(args[1]);
    auto png = engine::files::ReadBytes(args[2]);
    if (!json || !jpg || !png) return 1;
    std::vector<DifferenceEntry> entries;
    const auto doc = nlohmann::json::parse(*json, nullptr, false);
    // JSON that does not parse is not an object, so it leaves the entries empty and the pictures
    // are still drawn, without circles.
    if (doc.is_object() && doc.contains("data"))
        for (const auto& d : doc["data"]) entries.push_back({d["x"], d["y"], d["r"]});
    // The option counts only directly after the four paths.
    const bool circles = args.size() > 4 && args[4] == "--circles";
    const auto picture = SideBySide(*jpg, *png, entries, circles);
    // An empty picture means that one of the two did not decode; nothing is written then and the
    // status is 1.
    return !picture.empty() && Write(args[3], picture) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // Program and command names are left out, so each command finds its own first argument at
    // index 0.
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "make") return Make(args);
    if (command == "builtin") return BuiltIn(args);
    if (command == "tree") return Tree(args);
    if (command == "check") return Check(args);
    if (command == "preview") return PreviewCommand(args);
    // Scenes and sheets also get argv[0], from which they find the game that draws the boards.
    if (command == "scene") return SceneCommand(args, argv[0]);
    if (command == "sheets") return Sheets(args, argv[0]);
    if (command == "rendered") return RenderedCommand(args);
    return Usage();
}
