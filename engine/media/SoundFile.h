#pragma once
// Reading a sound file's length from its headers, without decoding it: both audio devices
// need a clip's length, and the headless one never decodes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace engine {

// Seconds of sound in WAV (PCM or any format with a byte rate) or Ogg (Vorbis, Opus)
// bytes; nothing when the bytes are neither or their headers are damaged.
std::optional<double> SoundLengthSeconds(std::span<const std::uint8_t> bytes);

// The same from the start and the end of a file `fileSize` bytes long, so a song need not
// be read whole to learn its length: kSoundHeadBytes of its start and kSoundTailBytes of its
// end (fewer when the file is shorter) hold every header it is read from.
inline constexpr std::size_t kSoundHeadBytes = 4096, kSoundTailBytes = 65536;
std::optional<double> SoundLengthSeconds(std::span<const std::uint8_t> head,
                                         std::span<const std::uint8_t> tail,
                                         std::uint64_t fileSize);
// A sound file's length, read from its start and end (the whole file only when its headers
// lie further in).
std::optional<double> SoundFileLengthSeconds(const std::filesystem::path& file);

}  // namespace engine
