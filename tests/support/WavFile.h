/*
 * Builds a complete WAV in memory, a 44-byte header and then the samples, with each number
 * appended low byte first as the format requires.
 */
#pragma once
// Real WAV files for audio tests: 16-bit PCM of a sine tone.
#include <cmath>
#include <cstdint>
#include <vector>

namespace testing_support {

inline std::vector<std::uint8_t> SineWav(double seconds, int rate = 22050, int channels = 1,
                                         double hz = 440) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    // Two bytes per sample per channel: one second at the defaults is 22050 frames and 44100 data
    // bytes.
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint32_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The peak of 8000 stays well inside the 16-bit limit of 32767, so the cast cannot
        // overflow.
        const auto sample = static_cast<std::int16_t>(
            std::lround(8000 * std::sin(2 * 3.14159265358979 * hz * i / rate)));
        for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace testing_support
