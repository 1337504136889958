#pragma once
// PNG files written byte by byte, for the decoders' tests: any colour type, depth or
// interlacing, rows stored uncompressed (each with its filter byte) so a test says exactly
// what the stream holds, and chunks found and mended after a test has changed them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"

namespace handmade {

using engine::Bytes;

inline void PutBigEndian(Bytes& b, std::size_t at, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        b[at + static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - k)));
}

inline std::uint32_t Crc32(const Bytes& b, std::size_t from, std::size_t to) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) {
        c ^= b[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// The length of the data of the chunk starting at `at`.
inline std::size_t LengthAt(const Bytes& png, std::size_t at) {
    return (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
           (std::size_t{png[at + 2]} << 8) | png[at + 3];
}

// Where the chunk of `type` starts (its length field); 0 when there is none.
inline std::size_t ChunkAt(const Bytes& png, const std::string& type) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = LengthAt(png, at);
        if (std::string(png.begin() + static_cast<long>(at) + 4,
                        png.begin() + static_cast<long>(at) + 8) == type)
            return at;
        at += 12 + length;
    }
    return 0;
}

// The CRC of the chunk starting at `at` made right again after its data was changed.
inline void MendCrc(Bytes& png, std::size_t at) {
    const std::size_t length = LengthAt(png, at);
    PutBigEndian(png, at + 8 + length, Crc32(png, at + 4, at + 8 + length), 4);
}

struct Layout {
    std::uint8_t depth = 8;      // bits a sample
    std::uint8_t interlace = 0;  // 1: Adam7
};

inline Bytes HandMadePng(int width, int height, std::uint8_t colourType,
                         const std::vector<std::uint8_t>& rowsWithFilterBytes,
                         const std::vector<std::pair<std::string, Bytes>>& moreChunks = {},
                         Layout layout = {}) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const std::string& type, const Bytes& data) {
        const std::size_t at = png.size();
        png.resize(at + 4);
        PutBigEndian(png, at, static_cast<std::uint32_t>(data.size()), 4);
        png.insert(png.end(), type.begin(), type.end());
        png.insert(png.end(), data.begin(), data.end());
        png.resize(png.size() + 4);
        MendCrc(png, at);
    };
    Bytes header(13, 0);
    PutBigEndian(header, 0, static_cast<std::uint32_t>(width), 4);
    PutBigEndian(header, 4, static_cast<std::uint32_t>(height), 4);
    header[8] = layout.depth;
    header[9] = colourType;
    header[12] = layout.interlace;
    chunk("IHDR", header);
    for (const auto& [type, data] : moreChunks) chunk(type, data);
    // A zlib stream of one stored block, then the rows' Adler-32.
    const auto n = static_cast<std::uint16_t>(rowsWithFilterBytes.size());
    Bytes z = {0x78,
               0x01,
               0x01,
               static_cast<std::uint8_t>(n),
               static_cast<std::uint8_t>(n >> 8),
               static_cast<std::uint8_t>(~n),
               static_cast<std::uint8_t>(~n >> 8)};
    z.insert(z.end(), rowsWithFilterBytes.begin(), rowsWithFilterBytes.end());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : rowsWithFilterBytes) b = (b + (a = (a + v) % 65521)) % 65521;
    z.resize(z.size() + 4);
    PutBigEndian(z, z.size() - 4, (b << 16) | a, 4);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

}  // namespace handmade
