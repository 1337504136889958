#include "engine/media/SoundFile.h"

#include <cstring>

namespace engine {

namespace {

using Span = std::span<const std::uint8_t>;

std::uint32_t Le32(Span b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint64_t Le64(Span b, std::size_t at) {
    return static_cast<std::uint64_t>(Le32(b, at)) | static_cast<std::uint64_t>(Le32(b, at + 4))
                                                         << 32;
}

bool HasTag(Span b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// RIFF chunks: the "fmt " chunk gives the byte rate, the "data" chunk the byte count.
std::optional<double> WavLength(Span b) {
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        if (HasTag(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
            byteRate = Le32(b, body + 8);
        } else if (HasTag(b, at, "data")) {
            if (byteRate == 0) return std::nullopt;
            // A file cut short, or written while streaming, claims more than it holds.
            const std::size_t held = std::min<std::size_t>(size, b.size() - body);
            return static_cast<double>(held) / byteRate;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

// An Ogg page: "OggS", version, flags, granule position (8), serial (4), sequence (4),
// checksum (4), segment count, segment table, then the packet data.
constexpr std::size_t kPageHeader = 27;

std::optional<double> OggLength(Span b) {
    if (b.size() < kPageHeader + 1) return std::nullopt;
    const std::size_t segments = b[26];
    const std::size_t packet = kPageHeader + segments;
    const std::uint32_t serial = Le32(b, 14);

    double rate = 0;
    std::uint64_t preSkip = 0;
    if (packet + 16 <= b.size() && b[packet] == 1 && HasTag(b, packet + 1, "vorbis")) {
        rate = Le32(b, packet + 12);
    } else if (HasTag(b, packet, "OpusHead") && packet + 12 <= b.size()) {
        rate = 48000;  // Opus positions always count 48 kHz samples
        preSkip = static_cast<std::uint64_t>(b[packet + 10]) | b[packet + 11] << 8;
    }
    if (rate <= 0) return std::nullopt;

    // The last page of the stream that ends a packet holds the total sample count.
    for (std::size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        if (!HasTag(b, at, "OggS") || Le32(b, at + 14) != serial) continue;
        const std::uint64_t granule = Le64(b, at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // no packet ends on this page
        return granule > preSkip ? static_cast<double>(granule - preSkip) / rate : 0.0;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> SoundLengthSeconds(Span bytes) {
    if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return WavLength(bytes);
    if (HasTag(bytes, 0, "OggS")) return OggLength(bytes);
    return std::nullopt;
}

}  // namespace engine
