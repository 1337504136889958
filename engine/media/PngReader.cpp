#include "engine/media/PngReader.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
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
    std::vector<std::uint8_t> palette;       // PLTE: RGB triples
    std::vector<std::uint8_t> transparency;  // tRNS: as its colour type stores it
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
        } else if (type == "PLTE") {
            parts.palette.assign(data, data + length);
        } else if (type == "tRNS") {
            parts.transparency.assign(data, data + length);
        } else if ((type[0] & 0x20) == 0) {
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
// `step`: the bytes of a whole pixel, at least 1 (the distance to the byte on the left).
bool Unfilter(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out,
              const std::uint8_t* above, std::size_t rowBytes, std::size_t step = kChannels) {
    const auto up = [&](std::size_t i) -> int { return above ? above[i] : 0; };
    const auto left = [&](std::size_t i) -> int { return i >= step ? out[i - step] : 0; };
    const auto upLeft = [&](std::size_t i) -> int {
        return above && i >= step ? above[i - step] : 0;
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

// --- every other kind: grey, palette, RGB, with or without alpha, 1 to 16 bits,
// interlaced, colour-key transparency (tRNS) ------------------------------------------------

int ChannelsOf(std::uint8_t colourType) {
    switch (colourType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // RGB
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // RGB and alpha
        default:
            return 0;
    }
}

// The bit depths the standard allows for a colour type.
bool AllowedDepth(std::uint8_t colourType, std::uint8_t depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// One of the seven passes of Adam7 interlacing (or the one pass of a plain picture): where
// its first pixel is and how far apart its pixels are.
struct Pass {
    std::size_t x0, y0, dx, dy;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass kWhole[1] = {{0, 0, 1, 1}};

std::size_t Count(std::size_t size, std::size_t first, std::size_t step) {
    return size > first ? (size - first + step - 1) / step : 0;
}

std::optional<RgbaPixels> ReadAnyPng(const Parts& parts) {
    const Header& h = parts.header;
    const auto largest = static_cast<std::uint32_t>(Texture::kLargestSide);
    if (h.width < 1 || h.width > largest || h.height < 1 || h.height > largest ||
        !AllowedDepth(h.colourType, h.depth) || h.compression != 0 || h.filter != 0 ||
        h.interlace > 1)
        return std::nullopt;
    const std::size_t width = h.width, height = h.height;
    const std::size_t channels = static_cast<std::size_t>(ChannelsOf(h.colourType));
    const std::size_t bitsPerPixel = channels * h.depth;
    const std::size_t step = std::max<std::size_t>(1, bitsPerPixel / 8);
    const bool palette = h.colourType == 3;
    const std::size_t colours = parts.palette.size() / 3;
    if (palette && (colours == 0 || colours > 256 || parts.palette.size() % 3 != 0))
        return std::nullopt;

    // The colour key, at the picture's own depth: a grey, or a red, green and blue.
    const std::vector<std::uint8_t>& key = parts.transparency;
    std::optional<std::array<std::uint32_t, 3>> colourKey;
    if (h.colourType == 0 && key.size() >= 2)
        colourKey = std::array<std::uint32_t, 3>{(std::uint32_t{key[0]} << 8) | key[1], 0, 0};
    if (h.colourType == 2 && key.size() >= 6)
        colourKey = std::array<std::uint32_t, 3>{(std::uint32_t{key[0]} << 8) | key[1],
                                                 (std::uint32_t{key[2]} << 8) | key[3],
                                                 (std::uint32_t{key[4]} << 8) | key[5]};

    const std::span<const Pass> passes =
        h.interlace ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole);
    std::size_t inflatedBytes = 0;
    for (const Pass& p : passes) {
        const std::size_t w = Count(width, p.x0, p.dx), rows = Count(height, p.y0, p.dy);
        if (w && rows) inflatedBytes += rows * (1 + (w * bitsPerPixel + 7) / 8);
    }
    std::vector<std::uint8_t> inflated(inflatedBytes);
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), parts.stream.data(), parts.stream.size(),
                                   inflated.data(), inflated.size(), nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;

    const std::uint32_t most = (1u << h.depth) - 1;
    // A sample at the picture's depth as 8 bits: low depths stretched to the full range,
    // 16 bits rounded (as v * 255 / 65535).
    const auto to8 = [&](std::uint32_t v) -> std::uint8_t {
        if (h.depth == 16) return static_cast<std::uint8_t>((v * 255 + 32767) / 65535);
        return static_cast<std::uint8_t>(v * 255 / most);
    };
    auto out = std::make_shared_for_overwrite<std::uint8_t[]>(width * height * kChannels);
    std::uint8_t* at = inflated.data();
    for (const Pass& p : passes) {
        const std::size_t w = Count(width, p.x0, p.dx), rows = Count(height, p.y0, p.dy);
        if (!w || !rows) continue;
        const std::size_t rowBytes = (w * bitsPerPixel + 7) / 8;
        const std::uint8_t* above = nullptr;
        for (std::size_t y = 0; y < rows; ++y, at += 1 + rowBytes) {
            // Restored in place, one byte to the left over its filter byte.
            if (!Unfilter(at[0], at + 1, at, above, rowBytes, step)) return std::nullopt;
            const std::uint8_t* row = at;
            above = row;
            const auto sample = [&](std::size_t x, std::size_t c) -> std::uint32_t {
                const std::size_t index = x * channels + c;
                if (h.depth == 16) return (std::uint32_t{row[index * 2]} << 8) | row[index * 2 + 1];
                if (h.depth == 8) return row[index];
                const std::size_t bit = index * h.depth;
                return (row[bit / 8] >> (8 - h.depth - bit % 8)) & most;
            };
            for (std::size_t x = 0; x < w; ++x) {
                std::uint8_t* px =
                    out.get() + ((p.y0 + y * p.dy) * width + p.x0 + x * p.dx) * kChannels;
                if (palette) {
                    const std::uint32_t i = sample(x, 0);
                    if (i >= colours) return std::nullopt;  // no such colour
                    std::memcpy(px, &parts.palette[i * 3], 3);
                    px[3] = i < key.size() ? key[i] : 255;
                    continue;
                }
                const std::uint32_t first = sample(x, 0);
                if (channels <= 2) {  // grey, maybe with alpha
                    px[0] = px[1] = px[2] = to8(first);
                    px[3] = channels == 2                           ? to8(sample(x, 1))
                            : colourKey && first == (*colourKey)[0] ? 0
                                                                    : 255;
                } else {
                    const std::uint32_t g = sample(x, 1), b = sample(x, 2);
                    px[0] = to8(first);
                    px[1] = to8(g);
                    px[2] = to8(b);
                    px[3] = channels == 4 ? to8(sample(x, 3))
                            : colourKey && first == (*colourKey)[0] && g == (*colourKey)[1] &&
                                    b == (*colourKey)[2]
                                ? 0
                                : 255;
                }
            }
        }
    }
    return RgbaPixels{static_cast<int>(width), static_cast<int>(height), std::move(out)};
}

}  // namespace

std::optional<RgbaPixels> ReadRgbaPng(std::span<const std::uint8_t> bytes) {
    const std::optional<Parts> parts = SplitChunks(bytes);
    if (!parts) return std::nullopt;
    if (!parts->header.IsPlainRgba()) return ReadAnyPng(*parts);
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
