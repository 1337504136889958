#pragma once
// Whole-file reads and crash-safe writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

namespace files {

// `relative` in normal form (empty for the folder itself), or nothing when it is absolute
// or climbs out of its folder with "..".
std::optional<std::filesystem::path> NormalRelativePath(std::string_view relative);

std::optional<Bytes> ReadBytes(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);

// Writes to a temporary file beside the target, flushes it to disk, renames it over the
// target and syncs the folder: a crash leaves either the old or the new file, never a mix.
bool WriteAtomically(const std::filesystem::path& path, std::string_view data);
bool WriteAtomically(const std::filesystem::path& path, const Bytes& data);
// A crash during a write leaves its temporary file behind; this removes those of `path`
// (call it only while nobody is writing that file). Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& path);

}  // namespace files
}  // namespace engine
