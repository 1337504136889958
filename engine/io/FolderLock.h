#pragma once
// One game per data folder. Each copy loads prefs.json once and writes it back whole, so
// two copies on one folder would each wipe the other's progress at its next save. The
// first copy holds an advisory lock on "<folder>/.lock" for as long as it runs (the system
// lets it go when the process ends, however it ends); a second copy finds it held and
// leaves before it reads or writes anything of the folder's.
//
//     engine::FolderLock lock(dataDir);
//     if (lock.state() == engine::FolderLock::State::HeldByAnother) return 3;
#include <filesystem>

namespace engine {

class FolderLock {
public:
    enum class State {
        Held,           // ours until this object goes
        HeldByAnother,  // another process runs on the folder
        // No lock file could be made (a read-only disk that never had one): nothing can be
        // written there either, so no copy can wipe another's progress.
        Unavailable,
    };

    // Makes the folder when it is missing.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace engine
