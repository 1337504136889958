#pragma once
// The per-install writable folder. Paths given to it are relative to the folder and may not
// leave it ("..", absolute paths are refused).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Files.h"

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else ./<app>-data.
    static std::filesystem::path DefaultPath(std::string_view appName);

    const std::filesystem::path& root() const { return root_; }
    // The absolute path of a relative one, or nothing when it would leave the folder.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

    bool Exists(std::string_view relative) const;
    std::optional<Bytes> ReadBytes(std::string_view relative) const;
    std::optional<std::string> ReadText(std::string_view relative) const;
    // Atomic writes; missing parent folders are created.
    bool WriteBytes(std::string_view relative, const Bytes& data) const;
    bool WriteText(std::string_view relative, std::string_view text) const;
    // A file or an empty folder; true when nothing is left there (a missing file counts).
    bool Delete(std::string_view relative) const;
    bool CreateDirectory(std::string_view relative) const;

    // The engine's folder.
    static const DataFolder& Current();
    // The running engine installs its folder (nullptr: none runs).
    static void SetCurrent(const DataFolder* folder);

private:
    std::filesystem::path root_;
};

}  // namespace engine
