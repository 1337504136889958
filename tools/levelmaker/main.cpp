// levelmaker: makes levels from photographs, the built-in levels and the content tree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/Texture.h"
#include "tools/levelmaker/Catalog.h"
#include "tools/levelmaker/ContentTree.h"
#include "tools/levelmaker/LevelCheck.h"
#include "tools/levelmaker/LevelMaker.h"
#include "tools/levelmaker/Preview.h"
#include "tools/scenemaker/SceneLevel.h"

namespace fs = std::filesystem;
using namespace levelmaker;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  levelmaker make PHOTO OUTDIR [--seed N] [--count N] [--crop X,Y,W,H]\n"
                 "                 [--id N] [--tutorial] [--preview]\n"
                 "      one level from a photograph (crop in the photograph's pixels)\n"
                 "  levelmaker builtin [--catalog FILE] [--assets DIR] [--jobs N]\n"
                 "      levels 1 to 20 as built-in resources (default: assets/)\n"
                 "  levelmaker tree OUTDIR [--catalog FILE] [--levels FIRST-LAST]\n"
                 "                 [--days all|none|DDMM,DDMM,...] [--jobs N]\n"
                 "      the content tree the server serves: OUTDIR/diff/...\n"
                 "  levelmaker check DIR\n"
                 "      checks every level under DIR (an assets folder or a content tree)\n"
                 "  levelmaker preview JSON JPG PNG OUT.png [--circles]\n"
                 "      the photograph beside the photograph with its overlay\n");
    return 2;
}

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
    const std::string name = fs::path(recipe.photo).stem().string();
    Write(out / (name + ".jpg"), level->jpg);
    Write(out / (name + ".png"), level->png);
    Write(out / (name + "-thumb.jpg"), level->thumbnail);
    engine::files::WriteAtomically(out / (name + ".json"), level->json);
    for (const auto& d : level->differences)
        std::printf("%-9s x %6.1f y %6.1f r %5.1f  strong %5d (%dx%d) mean %.1f changed %d\n",
                    KindName(d.kind), d.circle.x, d.circle.y, d.circle.r, d.visibility.strongArea,
                    d.visibility.strongWidth, d.visibility.strongHeight, d.visibility.meanDelta,
                    d.visibility.changedPixels);
    if (preview) {
        std::vector<DifferenceEntry> entries;
        for (const auto& d : level->differences) entries.push_back(FileEntry(d.circle));
        Write(out / (name + "-preview.png"), SideBySide(level->jpg, level->png, entries, false));
        Write(out / (name + "-circles.png"), SideBySide(level->jpg, level->png, entries, true));
    }
    return 0;
}

// The options shared by builtin and tree.
struct CatalogOptions {
    fs::path catalog = "assets/photos/levels.json";
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

bool TakeCommon(const std::vector<std::string>& args, std::size_t& i, CatalogOptions& o) {
    if (args[i] == "--catalog" && i + 1 < args.size())
        o.catalog = args[++i];
    else if (args[i] == "--jobs" && i + 1 < args.size())
        o.jobs = std::max(1, std::atoi(args[++i].c_str()));
    else
        return false;
    return true;
}

std::optional<Catalog> OpenCatalog(const CatalogOptions& o) {
    std::string error;
    auto catalog = LoadCatalog(o.catalog, &error);
    if (!catalog) std::fprintf(stderr, "levelmaker: %s\n", error.c_str());
    return catalog;
}

int Report(const WriteReport& r, double seconds) {
    for (const auto& e : r.errors) std::fprintf(stderr, "levelmaker: %s\n", e.c_str());
    std::printf("%d levels and %d daily levels in %.1f s\n", r.levels, r.dailies, seconds);
    return r.Ok() ? 0 : 1;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int BuiltIn(const std::vector<std::string>& args) {
    CatalogOptions o;
    fs::path assets = "assets";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (TakeCommon(args, i, o)) continue;
        if (args[i] == "--assets" && i + 1 < args.size())
            assets = args[++i];
        else
            return Usage();
    }
    auto catalog = OpenCatalog(o);
    if (!catalog) return 1;
    const auto start = std::chrono::steady_clock::now();
    const auto report = WriteBuiltInLevels(*catalog, assets, 1, kBuiltInLevels, o.jobs);
    return Report(report, Since(start));
}

int Tree(const std::vector<std::string>& args) {
    if (args.empty()) return Usage();
    CatalogOptions o;
    TreeOptions t;
    t.out = args[0];
    t.days = EveryDay();
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (TakeCommon(args, i, o)) continue;
        if (args[i] == "--levels" && i + 1 < args.size()) {
            if (std::sscanf(args[++i].c_str(), "%d-%d", &t.firstLevel, &t.lastLevel) != 2)
                return Usage();
        } else if (args[i] == "--days" && i + 1 < args.size()) {
            const std::string days = args[++i];
            if (days == "all")
                t.days = EveryDay();
            else if (days == "none")
                t.days.clear();
            else {
                t.days.clear();
                for (std::size_t p = 0; p + 4 <= days.size(); p += 5)
                    t.days.push_back({std::atoi(days.substr(p, 2).c_str()),
                                      std::atoi(days.substr(p + 2, 2).c_str())});
            }
        } else
            return Usage();
    }
    auto catalog = OpenCatalog(o);
    if (!catalog) return 1;
    t.jobs = o.jobs;
    const auto start = std::chrono::steady_clock::now();
    const auto report = WriteContentTree(*catalog, t);
    return Report(report, Since(start));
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
    auto collect = [&](const fs::path& jsonDir, const fs::path& jpgDir, const fs::path& pngDir,
                       bool numbered) {
        if (!fs::is_directory(jsonDir)) return;
        for (const auto& e : fs::directory_iterator(jsonDir)) {
            if (e.path().extension() != ".json") continue;
            const std::string stem = e.path().stem().string();
            Found f{jsonDir.filename().string() == "json"
                        ? jsonDir.parent_path().filename().string() + "/" + stem
                        : stem,
                    e.path(), jpgDir / (stem + ".jpg"), pngDir / (stem + ".png"), std::nullopt};
            if (numbered) f.id = std::atoi(stem.c_str());
            found.push_back(f);
        }
    };
    collect(dir / "Levels" / "json", dir / "Levels" / "jpg", dir / "Levels" / "png", true);
    collect(dir / "diff" / "levels" / "json", dir / "diff" / "levels" / "jpg",
            dir / "diff" / "levels" / "png", true);
    collect(dir / "diff" / "daily" / "json", dir / "diff" / "daily" / "jpg",
            dir / "diff" / "daily" / "png", false);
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
            sides.push_back(std::min(d.visibility.strongWidth, d.visibility.strongHeight));
            deltas.push_back(d.visibility.meanDelta);
            radii.push_back(d.entry.r);
        }
        std::printf("%-14s %s  %zu differences, smallest change %d strong pixels\n", f.name.c_str(),
                    r.Passes() ? "ok  " : "FAIL", r.differences.size(), smallest);
        for (const auto& p : r.problems) std::printf("    %s\n", p.c_str());
        failed += r.Passes() ? 0 : 1;
    }
    if (!areas.empty()) {
        std::sort(areas.begin(), areas.end());
        std::sort(sides.begin(), sides.end());
        std::sort(deltas.begin(), deltas.end());
        std::sort(radii.begin(), radii.end());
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
    return failed == 0 && !found.empty() ? 0 : 1;
}

int SceneCommand(const std::vector<std::string>& args) {
    if (args.size() < 3) return Usage();
    scenemaker::SceneRecipe recipe;
    recipe.theme = args[0];
    recipe.seed = std::strtoull(args[1].c_str(), nullptr, 10);
    recipe.difficulty = scenemaker::LevelDifficulty(std::atoi(args[2].c_str()));
    if (args[2] == "1") {
        recipe.difficulty = scenemaker::TutorialDifficulty();
        recipe.tutorial = true;
    }
    const fs::path out = args.size() > 3 ? args[3] : ".";
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    auto level = scenemaker::MakeSceneLevel(recipe, &error);
    if (!level) {
        std::fprintf(stderr, "levelmaker: %s\n", error.c_str());
        return 1;
    }
    const auto& st = level->stats;
    std::printf(
        "%s attempt %d in %.2f s: %d edits measured; too small %d, faint %d, large %d, "
        "at the edge %d; %d choices undone\n",
        level->fingerprint.c_str(), level->attempt, Since(t0), st.evaluated, st.tooSmall,
        st.tooFaint, st.tooLarge, st.atTheEdge, st.unfitWhenExact);
    for (const auto& c : level->changes)
        std::printf(
            "%-12s %-40s x %6.1f y %6.1f r %5.1f  phone area %5d (%dx%d) contrast %.1f light "
            "%.1f\n",
            scenemaker::EditName(c.kind), c.what.c_str(), c.circle.x, c.circle.y, c.circle.r,
            c.phone.area, c.phone.width, c.phone.height, c.phone.contrast, c.phone.lightness);
    std::vector<DifferenceEntry> entries;
    for (const auto& c : level->changes) entries.push_back(FileEntry(c.circle));
    const std::string name = level->fingerprint;
    Write(out / (name + ".jpg"), level->files.jpg);
    Write(out / (name + "-circles.png"),
          SideBySide(level->files.jpg, level->files.png, entries, true));
    return 0;
}

int PreviewCommand(const std::vector<std::string>& args) {
    if (args.size() < 4) return Usage();
    auto json = engine::files::ReadText(args[0]);
    auto jpg = engine::files::ReadBytes(args[1]);
    auto png = engine::files::ReadBytes(args[2]);
    if (!json || !jpg || !png) return 1;
    std::vector<DifferenceEntry> entries;
    const auto doc = nlohmann::json::parse(*json, nullptr, false);
    if (doc.is_object() && doc.contains("data"))
        for (const auto& d : doc["data"]) entries.push_back({d["x"], d["y"], d["r"]});
    const bool circles = args.size() > 4 && args[4] == "--circles";
    const auto picture = SideBySide(*jpg, *png, entries, circles);
    return !picture.empty() && Write(args[3], picture) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "make") return Make(args);
    if (command == "builtin") return BuiltIn(args);
    if (command == "tree") return Tree(args);
    if (command == "check") return Check(args);
    if (command == "preview") return PreviewCommand(args);
    if (command == "scene") return SceneCommand(args);
    return Usage();
}
