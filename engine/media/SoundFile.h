#pragma once
// Reading a sound file's length from its headers, without decoding it: both audio devices
// need a clip's length, and the headless one never decodes.
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Seconds of sound in WAV (PCM or any format with a byte rate) or Ogg (Vorbis, Opus)
// bytes; nothing when the bytes are neither or their headers are damaged.
std::optional<double> SoundLengthSeconds(std::span<const std::uint8_t> bytes);

}  // namespace engine
