#include "engine/media/PngReader.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/media/Texture.h"

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kChannels = 4;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

struct Header {
    std::uint32_t width = 0, height = 0;
    std::uint8_t depth = 0, colourType = 0, compression = 0, filter = 0, interlace = 0;

    bool IsPlainRgba() const {
        const auto largest = static_cast<std::uint32_t>(Texture::kLargestSide);
        return width >= 1 && width <= largest && height >= 1 && height <= largest && depth == 8 &&
               colourType == 6 && compression == 0 && filter == 0 && interlace == 0;
    }
};

// The header and the compressed stream (the IDAT chunks joined), from a file whose every
// chunk is whole with its CRC right, IHDR first and IEND last; nothing from any other.
struct Parts {
    Header header;
    std::vector<std::uint8_t> stream;
};
std::optional<Parts> SplitChunks(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof kSignature ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return std::nullopt;
    Parts parts;
    bool first = true;
    for (std::size_t at = sizeof kSignature; bytes.size() - at >= 12;) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::uint8_t* typeAndData = &bytes[at + 4];
        if (libdeflate_crc32(0, typeAndData, 4 + std::size_t{length}) !=
            BigEndian32(typeAndData + 4 + length))
            return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(typeAndData), 4);
        const std::uint8_t* data = typeAndData + 4;
        if (first != (type == "IHDR")) return std::nullopt;
        first = false;
        if (type == "IHDR") {
            if (length != 13) return std::nullopt;
            parts.header = {
                BigEndian32(data), BigEndian32(data + 4), data[8], data[9], data[10], data[11],
                data[12]};
        } else if (type == "IDAT") {
            parts.stream.insert(parts.stream.end(), data, data + length);
        } else if (type == "IEND") {
            return parts;
        } else if ((type[0] & 0x20) == 0 && type != "PLTE") {
            return std::nullopt;  // a critical chunk this reader does not know
        }
        at += 12 + std::size_t{length};
    }
    return std::nullopt;  // cut short before IEND
}

std::uint8_t Paeth(int left, int above, int aboveLeft) {
    const int guess = left + above - aboveLeft;
    const int toLeft = std::abs(guess - left), toAbove = std::abs(guess - above),
              toAboveLeft = std::abs(guess - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// One row's bytes restored from its filter: read from `in`, written to `out`, which starts
// before `in` (so each byte is read before anything is written over it); `above` is the
// restored row before it, or null for the first. False for a filter PNG does not have.
bool Unfilter(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out,
              const std::uint8_t* above, std::size_t rowBytes) {
    const auto up = [&](std::size_t i) -> int { return above ? above[i] : 0; };
    const auto left = [&](std::size_t i) -> int { return i >= kChannels ? out[i - kChannels] : 0; };
    const auto upLeft = [&](std::size_t i) -> int {
        return above && i >= kChannels ? above[i - kChannels] : 0;
    };
    const auto restore = [&](auto predict) {
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + predict(i));
    };
    switch (filter) {
        case 0:
            std::memmove(out, in, rowBytes);
            return true;
        case 1:
            restore(left);
            return true;
        case 2:
            restore(up);
            return true;
        case 3:
            restore([&](std::size_t i) { return (left(i) + up(i)) / 2; });
            return true;
        case 4:
            restore([&](std::size_t i) { return Paeth(left(i), up(i), upLeft(i)); });
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<RgbaPixels> ReadRgbaPng(std::span<const std::uint8_t> bytes) {
    const std::optional<Parts> parts = SplitChunks(bytes);
    if (!parts || !parts->header.IsPlainRgba()) return std::nullopt;
    const std::size_t width = parts->header.width, height = parts->header.height;
    const std::size_t rowBytes = width * kChannels, filteredRowBytes = rowBytes + 1;

    // The rows inflate with their filter bytes into the pixels' own memory, and each row
    // is restored in place, moved up over the filter bytes before it.
    auto memory = std::make_shared_for_overwrite<std::uint8_t[]>(height * filteredRowBytes);
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater || libdeflate_zlib_decompress(
                         inflater.get(), parts->stream.data(), parts->stream.size(), memory.get(),
                         height * filteredRowBytes, nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    std::uint8_t* pixels = memory.get();
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* filtered = pixels + y * filteredRowBytes;
        std::uint8_t* row = pixels + y * rowBytes;
        if (!Unfilter(filtered[0], filtered + 1, row, y ? row - rowBytes : nullptr, rowBytes))
            return std::nullopt;
    }
    return RgbaPixels{static_cast<int>(width), static_cast<int>(height), std::move(memory)};
}

}  // namespace engine
