#include "engine/media/SoundFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/io/Files.h"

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
std::optional<double> WavLength(Span b, std::uint64_t fileSize) {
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
            const std::uint64_t held = std::min<std::uint64_t>(size, fileSize - body);
            return static_cast<double>(held) / byteRate;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

// An Ogg page: "OggS", version, flags, granule position (8), serial (4), sequence (4),
// checksum (4), segment count, segment table, then the packet data.
constexpr std::size_t kPageHeader = 27;

// The first page names the codec and its rate; the last one of the stream (in `tail`, the
// file's end) its length.
std::optional<double> OggLength(Span b, Span tail) {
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
    if (tail.size() < kPageHeader) return std::nullopt;
    for (std::size_t at = tail.size() - kPageHeader + 1; at-- > 0;) {
        if (!HasTag(tail, at, "OggS") || Le32(tail, at + 14) != serial) continue;
        const std::uint64_t granule = Le64(tail, at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // no packet ends on this page
        return granule > preSkip ? static_cast<double>(granule - preSkip) / rate : 0.0;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> SoundLengthSeconds(Span bytes) {
    return SoundLengthSeconds(bytes, bytes, bytes.size());
}

std::optional<double> SoundLengthSeconds(Span head, Span tail, std::uint64_t fileSize) {
    if (HasTag(head, 0, "RIFF") && HasTag(head, 8, "WAVE")) return WavLength(head, fileSize);
    if (HasTag(head, 0, "OggS")) return OggLength(head, tail);
    return std::nullopt;
}

std::optional<double> SoundFileLengthSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(in.tellg());
    auto read = [&](std::uint64_t from, std::uint64_t count) {
        std::vector<std::uint8_t> bytes(count);
        in.seekg(static_cast<std::streamoff>(from));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        in.clear();
        return bytes;
    };
    const auto head = read(0, std::min<std::uint64_t>(size, kSoundHeadBytes));
    const std::uint64_t tailFrom = size > kSoundTailBytes ? size - kSoundTailBytes : 0;
    const auto tail = read(tailFrom, size - tailFrom);
    if (auto length = SoundLengthSeconds(head, tail, size)) return length;
    const std::optional<Bytes> whole = files::ReadBytes(file);
    return whole ? SoundLengthSeconds(*whole) : std::nullopt;
}

}  // namespace engine
