/*
 * Maps relative names to paths under one root folder and reads, writes and deletes there. File
 * operations pass through Resolve first, and a refused name ends as false or an empty result
 * before the disk is touched. Writes then create the missing parent folders, the root included,
 * and hand the data to the atomic writer. The folder in use is shared through SetCurrent and
 * Current.
 */
#include "engine/io/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cstdlib>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* NonEmptyEnv(const char* name) {
    // An empty variable counts as unset.
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

void SyncFolder(const fs::path& folder) {
    // Syncing a folder's descriptor makes its entries durable. This is best effort: if the folder
    // cannot be opened, the caller is not told.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates the missing folders of `folder` one by one, syncing each parent so the new
// entries survive a crash together with the file written into them.
bool CreateFolders(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> missing;
    // Collects from the deepest folder upwards: for a/b/c with only a present, the list is a/b/c,
    // a/b, and the reverse loop below creates a/b first.
    for (fs::path p = folder; !p.empty() && !fs::exists(p, error); p = p.parent_path()) {
        missing.push_back(p);
        // The filesystem root is its own parent, so without this the walk would never end.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // create_directory returns false for a folder that already exists, perhaps made by someone
        // else since the check above; that is accepted.
        if (!fs::create_directory(*it, error) && !fs::is_directory(*it, error)) return false;
        // A single relative name has no parent path; its entry lives in the working directory.
        SyncFolder(it->has_parent_path() ? it->parent_path() : fs::path("."));
    }
    // Also catches a plain file at this path, which the first loop does not count as missing.
    return fs::is_directory(folder, error);
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

fs::path DataFolder::DefaultPath(std::string_view appName) {
    const fs::path app{std::string(appName)};
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / app;
    if (const char* home = NonEmptyEnv("HOME")) return fs::path(home) / ".local" / "share" / app;
    return fs::path(std::string(appName) + "-data");
}

std::optional<fs::path> DataFolder::Resolve(std::string_view relative) const {
    const std::optional<fs::path> inside = files::NormalRelativePath(relative);
    if (!inside) return std::nullopt;
    // Joining an empty path would add a trailing separator, and the comparisons with root_ below
    // would no longer match.
    return inside->empty() ? root_ : root_ / *inside;
}

bool DataFolder::Exists(std::string_view relative) const {
    const auto path = Resolve(relative);
    std::error_code error;
    return path && fs::exists(*path, error);
}

std::optional<Bytes> DataFolder::ReadBytes(std::string_view relative) const {
    const auto path = Resolve(relative);
    return path ? files::ReadBytes(*path) : std::nullopt;
}

std::optional<std::string> DataFolder::ReadText(std::string_view relative) const {
    const auto path = Resolve(relative);
    return path ? files::ReadText(*path) : std::nullopt;
}

bool DataFolder::WriteBytes(std::string_view relative, const Bytes& data) const {
    const auto path = Resolve(relative);
    // The root itself cannot be written as a file. The checks come before CreateFolders, so a
    // refused name creates nothing.
    if (!path || *path == root_ || !CreateFolders(path->parent_path())) return false;
    return files::WriteAtomically(*path, data);
}

bool DataFolder::WriteText(std::string_view relative, std::string_view text) const {
    const auto path = Resolve(relative);
    if (!path || *path == root_ || !CreateFolders(path->parent_path())) return false;
    return files::WriteAtomically(*path, text);
}

bool DataFolder::Delete(std::string_view relative) const {
    const auto path = Resolve(relative);
    if (!path || *path == root_) return false;
    std::error_code error;
    // The return value is also false for a missing file, so only `error` tells a failure, such as
    // a folder that is not empty.
    fs::remove(*path, error);
    return !error;
}

bool DataFolder::CreateDirectory(std::string_view relative) const {
    const auto path = Resolve(relative);
    // Unlike the writes, this accepts the root itself, and an existing folder counts as success.
    return path && CreateFolders(*path);
}

namespace {
const DataFolder* g_current = nullptr;
}

void DataFolder::SetCurrent(const DataFolder* folder) {
    // Only the pointer is kept, so the folder must outlive its time as the current one.
    g_current = folder;
}

const DataFolder& DataFolder::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

}  // namespace engine
