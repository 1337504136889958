#pragma once
// PNGs read fast, and read whole. The general decoder inflates with zlib, which copies the
// short repeats of a mostly transparent overlay a byte at a time; libdeflate inflates the
// same stream some twenty times faster, and the overlay had been most of a level's opening.
// The general decoder also took a colour key (tRNS on a grey or RGB picture, as PNG
// optimisers write for pictures whose alpha is only on or off) for no transparency at all.
//
//     if (auto png = ReadRgbaPng(bytes)) use(png->width, png->height, png->rgba.get());
//     else  // a damaged file, or none: the general decoder has its say
//
// - 8-bit RGBA, not interlaced (every overlay the game writes, nearly every sprite), is
//   restored in the memory it inflates into.
// - Every other kind the standard allows is read too, to its true RGBA: grey, grey with
//   alpha, palette, RGB, RGBA, at each of their bit depths (1 to 16), plain or interlaced
//   (Adam7), the transparency chunk included (palette alphas, a grey or RGB colour key
//   compared at the file's own depth); 16-bit samples are rounded to 8 bits.
// - Every chunk's CRC and the stream's Adler-32 are checked; a file that fails any check is
//   left alone.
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
