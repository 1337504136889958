#include "tools/levelmaker/ContentTree.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

namespace levelmaker {

namespace fs = std::filesystem;

namespace {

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

// Runs the tasks on `jobs` threads; each task reports its own errors.
void RunAll(std::vector<std::function<void()>>& tasks, int jobs) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < tasks.size();) tasks[i]();
    };
    std::vector<std::thread> threads;
    for (int k = 1; k < std::max(1, jobs); ++k) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
}

}  // namespace

std::optional<LevelFiles> MakeDaily(const Catalog& catalog, int day, int month,
                                    std::string* error) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        LevelRecipe recipe = catalog.Daily(day, month, attempt);
        if (auto files = MakeLevel(recipe, error)) {
            // The daily record carries its target; everything else a record may hold
            // ("m", "p", "f") starts empty for a new day and is left out.
            auto doc = nlohmann::ordered_json::parse(files->json);
            doc["t"] = static_cast<int>(files->differences.size());
            files->json = doc.dump();
            return files;
        }
    }
    return std::nullopt;
}

WriteReport WriteContentTree(const Catalog& catalog, const TreeOptions& options) {
    WriteReport report;
    std::mutex lock;
    const int last = options.lastLevel > 0 ? std::min(options.lastLevel, catalog.MaxLevel())
                                           : catalog.MaxLevel();
    const fs::path levels = options.out / "diff" / "levels";
    const fs::path daily = options.out / "diff" / "daily";
    std::vector<std::function<void()>> tasks;
    for (int id = options.firstLevel; id <= last; ++id)
        tasks.push_back([&, id] {
            std::string error;
            auto recipe = catalog.Level(id);
            auto files = recipe ? MakeLevel(*recipe, &error) : std::nullopt;
            const std::string n = std::to_string(id);
            const bool ok = files && WriteText(levels / "json" / (n + ".json"), files->json) &&
                            WriteFile(levels / "jpg" / (n + ".jpg"), files->jpg) &&
                            WriteFile(levels / "png" / (n + ".png"), files->png) &&
                            WriteFile(levels / "thumb" / (n + ".jpg"), files->thumbnail);
            std::lock_guard guard(lock);
            if (ok)
                ++report.levels;
            else
                report.errors.push_back("level " + n + ": " +
                                        (error.empty() ? "write failed" : error));
        });
    for (auto [day, month] : options.days)
        tasks.push_back([&, day, month] {
            std::string error;
            auto files = MakeDaily(catalog, day, month, &error);
            const std::string key = DayKey(day, month);
            const bool ok = files && WriteText(daily / "json" / (key + ".json"), files->json) &&
                            WriteFile(daily / "jpg" / (key + ".jpg"), files->jpg) &&
                            WriteFile(daily / "png" / (key + ".png"), files->png);
            std::lock_guard guard(lock);
            if (ok)
                ++report.dailies;
            else
                report.errors.push_back("daily " + key + ": " +
                                        (error.empty() ? "write failed" : error));
        });
    RunAll(tasks, options.jobs);
    if (!WriteText(options.out / "diff" / "max_level", std::to_string(last)))
        report.errors.push_back("cannot write max_level");
    return report;
}

WriteReport WriteBuiltInLevels(const Catalog& catalog, const fs::path& assets, int first, int last,
                               int jobs) {
    WriteReport report;
    std::mutex lock;
    std::vector<std::function<void()>> tasks;
    for (int id = first; id <= last; ++id)
        tasks.push_back([&, id] {
            std::string error;
            auto recipe = catalog.Level(id);
            auto files = recipe ? MakeLevel(*recipe, &error) : std::nullopt;
            const std::string name = BuiltInName(id);
            const fs::path root = assets / "Levels";
            const bool ok = files && WriteText(root / "json" / (name + ".json"), files->json) &&
                            WriteFile(root / "jpg" / (name + ".jpg"), files->jpg) &&
                            WriteFile(root / "png" / (name + ".png"), files->png) &&
                            WriteFile(assets / "Thumbs_256" / (name + ".jpg"), files->thumbnail);
            std::lock_guard guard(lock);
            if (ok)
                ++report.levels;
            else
                report.errors.push_back("level " + name + ": " +
                                        (error.empty() ? "write failed" : error));
        });
    RunAll(tasks, jobs);
    return report;
}

}  // namespace levelmaker
