/*
 * Reads whole regular files into memory and replaces files through a temporary one beside the
 * target. Both public write overloads hand a pointer and a size to the internal WriteAtomically,
 * which does the work. Writing and the leftover cleanup both build names through TemporaryPrefix,
 * so changing that prefix hides older leftovers from the cleanup.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string>

namespace engine::files {

namespace {

// The temporary files of a target share this prefix, so leftovers of a crash can be found.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    // prefs.json gives ".prefs.json.tmp.", which does not match the temporaries of
    // prefs.json.previous: those start with ".prefs.json.previous.tmp.".
    return "." + target.filename().string() + ".tmp.";
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // close() can report a failed write-back, so a writer must look at its result.
    bool Close() {
        const int fd = fd_;
        // Forgotten before the close, so the destructor cannot close the same number again once
        // another thread may have been given it.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take only part: if it takes 4 of 10 bytes, data moves on by 4 and 6 are left
        // for the next round.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0;
}

// A name no other writer (thread or process) picks at the same moment.
std::string UniqueSuffix() {
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    // The process id keeps processes apart and the counter threads; the random 24 bits help when a
    // later process gets the id of one that left a file behind.
    return std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + "." +
           std::to_string(random() & 0xffffffu);
}

bool WriteAtomically(const std::filesystem::path& path, const std::uint8_t* data,
                     std::size_t size) {
    if (path.filename().empty()) return false;
    const std::filesystem::path folder = FolderOf(path);
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = folder / (TemporaryPrefix(path) + UniqueSuffix());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name earns another try; after eight of them fd is still -1 and the check
        // below gives up.
        if (fd < 0 && errno != EEXIST) return false;
    }
    FileDescriptor file(fd);
    if (!file.valid()) return false;

    // Flushed before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    const bool written = WriteAll(file.get(), data, size) && ::fsync(file.get()) == 0;
    // Close comes first so that it runs even after a failed write; the rename is reached only when
    // both went well.
    if (!file.Close() || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry list is on disk.
    return SyncFolder(folder);
}

}  // namespace

std::optional<std::filesystem::path> NormalRelativePath(std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    const std::filesystem::path path{std::string(relative)};
    if (path.has_root_path()) return std::nullopt;
    std::filesystem::path normal = path.lexically_normal();
    if (normal == ".") return std::filesystem::path();
    // Normal form gathers any remaining ".." at the front, so the first part decides: "a/../b"
    // becomes "b" and passes, "a/../../b" becomes "../b" and is refused. Symbolic links are not
    // looked at.
    if (!normal.empty() && *normal.begin() == "..") return std::nullopt;
    return normal;
}

std::optional<Bytes> ReadBytes(const std::filesystem::path& path) {
    // Opening a FIFO or a device for reading can wait for ever (a FIFO until a writer
    // comes): opened without waiting, and read only when it is a regular file.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.valid()) return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

    Bytes bytes;
    // The size only guides the allocation; the loop below reads to the end even when the file has
    // grown since.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::optional<Bytes> bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteAtomically(const std::filesystem::path& path, std::string_view data) {
    return WriteAtomically(path, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

bool WriteAtomically(const std::filesystem::path& path, const Bytes& data) {
    return WriteAtomically(path, data.data(), data.size());
}

int RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    std::filesystem::directory_iterator it(FolderOf(path), error);
    int removed = 0;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Kept apart from error, so a file that cannot be removed does not end the loop.
        std::error_code ignored;
        if (name.starts_with(prefix) && std::filesystem::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace engine::files
