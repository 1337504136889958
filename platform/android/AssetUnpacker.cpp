/*
 * Copies the files named by a packed index into a storage folder for one version and returns that
 * folder. UnpackAssets returns at once when the folder already holds its ".complete" marker.
 * Otherwise ParseIndex turns the index into sizes and paths, each file is checked and written
 * under a ".partial" folder, and the marker is written last. One rename then puts everything in
 * place, and only after it are the folders of other versions removed.
 */
#include "platform/android/AssetUnpacker.h"

#include <sstream>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/PackedFiles.h"

namespace platform::android {

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::uintmax_t bytes;
    std::string path;
};

// A path the index may name: relative, and staying inside the folder.
bool Contained(const std::string& path) {
    // An index line such as "5 " gives an empty path and is refused here. Any ".." part is refused
    // too, even in "a/../b", which would stay inside.
    const fs::path p(path);
    if (p.empty() || p.is_absolute()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

// One bad line rejects the whole index, so a damaged one never yields a partial list. Empty lines
// are skipped.
std::optional<std::vector<Entry>> ParseIndex(const std::string& text) {
    std::vector<Entry> entries;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // Only the first space separates, so "12 my file.txt" means 12 bytes and the path "my
        // file.txt".
        const std::size_t space = line.find(' ');
        if (space == std::string::npos || space == 0) return std::nullopt;
        Entry entry{0, line.substr(space + 1)};
        for (char c : line.substr(0, space)) {
            if (c < '0' || c > '9') return std::nullopt;
            entry.bytes = entry.bytes * 10 + static_cast<std::uintmax_t>(c - '0');
        }
        if (!Contained(entry.path)) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void RemoveOtherVersions(const fs::path& storage, const fs::path& keep) {
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(storage, ec)) {
        const std::string name = item.path().filename().string();
        // The prefix also matches ".partial" folders left by other versions; anything else in the
        // storage stays.
        if (item.path() != keep && name.rfind("assets-", 0) == 0) fs::remove_all(item.path(), ec);
    }
}

}  // namespace

std::optional<fs::path> UnpackAssets(const std::string& source, const fs::path& storage,
                                     std::string_view version, const ProblemReport& report) {
    const fs::path target = storage / ("assets-" + std::string(version));
    const fs::path finished = target / ".complete";
    std::error_code ec;
    // The marker, not the folder, proves that an unpacking ended.
    if (fs::exists(finished, ec)) return target;

    const std::string prefix = source.empty() ? "" : source + "/";
    const std::optional<std::string> indexText = engine::ReadPackedFile(prefix + "assets.index");
    const auto entries = indexText ? ParseIndex(*indexText) : std::nullopt;
    if (!entries) {
        Report(report, "the package's assets.index cannot be read");
        return std::nullopt;
    }

    const fs::path partial = storage / ("assets-" + std::string(version) + ".partial");
    // Leftovers of an interrupted run go first; a file no longer in the index would otherwise move
    // into the finished folder.
    fs::remove_all(partial, ec);
    for (const Entry& entry : *entries) {
        const std::optional<std::string> bytes = engine::ReadPackedFile(prefix + entry.path);
        if (!bytes || bytes->size() != entry.bytes) {
            Report(report, "the packed file " + entry.path + " is missing or cut short");
            return std::nullopt;
        }
        const fs::path out = partial / entry.path;
        fs::create_directories(out.parent_path(), ec);
        if (!engine::files::WriteAtomically(out, *bytes)) {
            Report(report, "cannot write " + out.string());
            return std::nullopt;
        }
    }
    if (!engine::files::WriteAtomically(partial / ".complete", std::string_view())) {
        Report(report, "cannot finish " + partial.string());
        return std::nullopt;
    }
    // A target without its marker may still exist, and a rename cannot replace a folder that has
    // files in it. The rename sets the error code afresh, so the test below concerns the rename
    // alone.
    fs::remove_all(target, ec);
    fs::rename(partial, target, ec);
    if (ec) {
        Report(report, "cannot move the unpacked assets into place: " + ec.message());
        return std::nullopt;
    }
    RemoveOtherVersions(storage, target);
    return target;
}

}  // namespace platform::android
