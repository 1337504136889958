/*
 * Turns the plan's recipes into level files on disk, spreading the work over threads. The two
 * writers at the end list one task for each level or day, then RunAll makes and writes them
 * through ForEachInParallel and MakeLevelFiles. Tasks share no output paths within a list of
 * distinct levels and days; what the threads do share is the report and the count of finished
 * tasks, both kept under one lock. A task that fails becomes a line in the report's errors and the
 * others carry on.
 */
#include "tools/levelmaker/ContentTree.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace levelmaker {

namespace fs = std::filesystem;

namespace {

// The error code selects the overload of create_directories that reports instead of throwing: this
// runs on worker threads, where an escaping exception would end the program.
bool WriteFile(const fs::path& path, const engine::Bytes& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return engine::files::WriteAtomically(path, bytes);
}

bool WriteText(const fs::path& path, std::string_view text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return engine::files::WriteAtomically(path, text);
}

// A level to make and where its four files go (no thumbnail path for a daily).
struct Task {
    std::string name;  // for messages: "level 21", "daily 0703"
    LevelSource source;
    fs::path json, jpg, png, thumbnail;
    bool daily = false;
};

// Makes every task on `jobs` threads, reporting each one done.
WriteReport RunAll(const std::vector<Task>& tasks, int jobs, const Progress& progress) {
    WriteReport report;
    // Guards the report, the done count and the progress call; making and writing a level stay
    // outside it, so threads wait for each other only while tallying.
    std::mutex lock;
    int done = 0;
    ForEachInParallel(static_cast<int>(tasks.size()), jobs, [&](int i) {
        const Task& t = tasks[static_cast<std::size_t>(i)];
        std::string error;
        auto made = MakeLevelFiles(t.source, &error);
        const LevelFiles* files = made ? &made->files : nullptr;
        // The chain stops at the first write that fails, and files already written by then stay on
        // disk. An empty thumbnail path counts as success.
        const bool ok = files && WriteText(t.json, files->json) && WriteFile(t.jpg, files->jpg) &&
                        WriteFile(t.png, files->png) &&
                        (t.thumbnail.empty() || WriteFile(t.thumbnail, files->thumbnail));
        std::lock_guard guard(lock);
        if (ok) {
            ++(t.daily ? report.dailies : report.levels);
            // A level counts once here, by what it was finally made from, so a rendered recipe
            // that fell back to its scene counts as a scene.
            ++(made->rendered ? report.rendered : made->scene ? report.scenes : report.photos);
            if (made->cached) ++report.renderedCached;
            for (const auto& c : made->changes) report.changes.Add(c);
            for (const auto& c : made->renderedChanges) report.changes.Add(c);
        } else {
            // Errors are added as tasks finish, so with several threads their order need not
            // follow the level numbers.
            report.errors.push_back(t.name + ": " + (error.empty() ? "write failed" : error));
        }
        // Failed tasks count as done too, so the last call reports done equal to total.
        if (progress) progress(++done, static_cast<int>(tasks.size()), made && made->cached);
    });
    return report;
}

}  // namespace

// Threads take the next index from a shared counter, so a slow task holds up only its own thread.
// Returns after every index has run; a count of 0 starts no thread and runs nothing. The task must
// not throw and must do its own locking.
void ForEachInParallel(int count, int jobs, const std::function<void(int)>& task) {
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < count;) task(i);
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works as well: 8 jobs for 3 tasks give two extra
    // threads, and 0 jobs still leaves the caller.
    for (int k = 1; k < std::min(std::max(1, jobs), count); ++k) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
}

// Tries the rendered scene, then the photograph, then the illustrated scene, and returns the first
// that succeeds. Only the last step writes to `error`, since an earlier failure is not final.
std::optional<MadeLevel> MakeLevelFiles(const LevelSource& source, std::string* error) {
    MadeLevel made;
    if (source.rendered) {
        std::string why;
        if (auto level = photoscene::MakeRenderedLevel(*source.rendered, &why)) {
            made.rendered = true;
            made.cached = level->cached;
            made.picture = level->fingerprint;
            // The notes are copied out before the changes are moved away below.
            for (const auto& c : level->changes) made.notes.push_back(c.kind + ": " + c.what);
            made.files = std::move(level->files);
            made.renderedChanges = std::move(level->changes);
            return made;
        }
        std::fprintf(stderr, "\nlevelmaker: a rendered scene (%s %llu) stands aside: %s\n",
                     source.rendered->theme.c_str(),
                     static_cast<unsigned long long>(source.rendered->seed), why.c_str());
    }
    if (source.photo) {
        auto files = MakeLevel(*source.photo);
        // Asked for 7 differences, a photograph that gives 6 is dropped and the scene takes the
        // level.
        if (files && static_cast<int>(files->differences.size()) >= source.photo->differences) {
            made.picture = "photo " + fs::path(source.photo->photo).stem().string();
            for (const auto& d : files->differences) made.notes.push_back(KindName(d.kind));
            made.files = std::move(*files);
            return made;
        }
    }
    auto level = scenemaker::MakeSceneLevel(source.scene, error);
    if (!level) return std::nullopt;
    made.scene = true;
    made.picture = level->fingerprint;
    for (const auto& c : level->changes)
        made.notes.push_back(std::string(scenemaker::EditName(c.kind)) + ": " + c.what);
    made.files = std::move(level->files);
    made.changes = std::move(level->changes);
    return made;
}

// The prefix keeps these kinds apart from illustrated edits of the same name. `thinnest` and
// `details` stay untouched, so they describe illustrated changes alone.
void ChangeStats::Add(const photoscene::RenderedChange& c) {
    ++kinds["rendered " + c.kind];
    ++changes;
    smallestArea = std::min(smallestArea, c.grade.strongArea);
    smallestSide = std::min(smallestSide, c.grade.strongSide);
    // Takes the weaker of the two contrasts: 30 in the grade and 22 in the colour-blind one count
    // as 22.
    smallestContrast =
        std::min(smallestContrast, double(std::min(c.grade.contrast, c.colourBlind.contrast)));
}

void ChangeStats::Add(const scenemaker::SceneChange& c) {
    ++kinds[scenemaker::EditName(c.kind)];
    ++changes;
    details += c.detail;
    thinnest = std::min(thinnest, c.phone.thickness);
    smallestArea = std::min(smallestArea, c.phone.area);
    smallestSide = std::min(smallestSide, c.phone.ShortSide());
    smallestContrast = std::min(smallestContrast, c.phone.contrast);
}

WriteReport WriteContentTree(const ContentPlan& plan, const TreeOptions& options) {
    // With 420 levels in the plan, a lastLevel of 500 gives 420, 50 gives 50 and 0 gives 420. This
    // bound also keeps Level(id) from returning nothing past the end, where the loop dereferences
    // it.
    const int last =
        options.lastLevel > 0 ? std::min(options.lastLevel, plan.MaxLevel()) : plan.MaxLevel();
    const fs::path levels = options.out / "diff" / "levels";
    const fs::path daily = options.out / "diff" / "daily";
    std::vector<Task> tasks;
    for (int id = options.firstLevel; id <= last; ++id) {
        const std::string n = std::to_string(id);
        tasks.push_back({"level " + n, *plan.Level(id), levels / "json" / (n + ".json"),
                         levels / "jpg" / (n + ".jpg"), levels / "png" / (n + ".png"),
                         levels / "thumb" / (n + ".jpg")});
    }
    for (auto [day, month] : options.days) {
        const std::string key = DayKey(day, month);
        // A day has no photograph recipe, only a scene and perhaps a rendered one; the empty path
        // means no thumbnail.
        tasks.push_back({"daily " + key,
                         {std::nullopt, plan.Daily(day, month), plan.DailyRendered(day, month)},
                         daily / "json" / (key + ".json"),
                         daily / "jpg" / (key + ".jpg"),
                         daily / "png" / (key + ".png"),
                         {},
                         true});
    }
    WriteReport report = RunAll(tasks, options.jobs, options.progress);
    // Written after RunAll has joined its threads, and holds the last level of this run, which can
    // be lower than the plan's.
    if (!WriteText(options.out / "diff" / "max_level", std::to_string(last)))
        report.errors.push_back("cannot write max_level");
    return report;
}

WriteReport WriteBuiltInLevels(const ContentPlan& plan, const fs::path& assets, int first, int last,
                               int jobs, Progress progress) {
    std::vector<Task> tasks;
    // Clipped to the plan like the tree above; a first beyond the last gives an empty report that
    // is Ok.
    for (int id = first; id <= std::min(last, plan.MaxLevel()); ++id) {
        const std::string name = BuiltInName(id);
        const fs::path root = assets / "Levels";
        tasks.push_back({"level " + name, *plan.Level(id), root / "json" / (name + ".json"),
                         root / "jpg" / (name + ".jpg"), root / "png" / (name + ".png"),
                         assets / "Thumbs_256" / (name + ".jpg")});
    }
    return RunAll(tasks, jobs, progress);
}

}  // namespace levelmaker
