#pragma once
// The PNGs the game writes, read fast: 8-bit RGBA, not interlaced (every level's overlay,
// nearly every sprite). The general decoder inflates with zlib, which copies the short
// repeats of a mostly transparent overlay a byte at a time; libdeflate inflates the same
// stream some twenty times faster, and the overlay had been most of a level's opening.
//
//     if (auto png = ReadRgbaPng(bytes)) use(png->width, png->height, png->rgba.get());
//     else  // another kind of PNG, or a damaged one: the general decoder has its say
//
// - Every chunk's CRC and the stream's Adler-32 are checked; a file that fails any check,
//   or is of any other kind (palette, grey, RGB, 16 bits, interlaced), is left alone.
// - Sides are held to the decoder's largest (Texture::kLargestSide).
// - Any thread may read.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace engine {

// A decoded picture.
struct RgbaPixels {
    int width = 0, height = 0;  // pixels, 1 to Texture::kLargestSide
    // width x height RGBA pixels, rows from the top (a PNG's are followed by `height` spare
    // bytes, the room its rows' filter bytes took)
    std::shared_ptr<std::uint8_t[]> rgba;
};

std::optional<RgbaPixels> ReadRgbaPng(std::span<const std::uint8_t> bytes);

}  // namespace engine
