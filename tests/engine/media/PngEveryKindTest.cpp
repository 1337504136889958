// Every kind of PNG the standard allows, decoded by the game and by libpng (the reference
// decoder) and compared pixel by pixel: each colour type at each of its bit depths, plain
// and interlaced, with and without a transparency chunk (tRNS). A colour key is what PNG
// optimisers write for a picture whose alpha is only on or off, an overlay among them;
// decoded as opaque it would hide the whole lower picture.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/media/Texture.h"

namespace {

using engine::Bytes;
using engine::Texture;

// The colour type is the number PNG itself uses: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6
// RGBA. The transparency flag has an effect in Encode for types 0, 2 and 3 only.
struct Kind {
    int colourType, depth;
    bool interlaced, transparency;
};

std::string Name(const Kind& k) {
    return "type " + std::to_string(k.colourType) + ", " + std::to_string(k.depth) + " bits" +
           (k.interlaced ? ", interlaced" : "") + (k.transparency ? ", tRNS" : "");
}

// libpng calls this many times for one file, each time with the next piece, so it must add to the
// end. The target is the Bytes whose address was given to png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// A 13 x 11 picture of random samples (odd sides, so every Adam7 pass is uneven), a tenth of
// its pixels the colour key when there is one.
Bytes Encode(const Kind& k, std::mt19937& random) {
    constexpr int kWidth = 13, kHeight = 11;
    // A palette picture has one sample per pixel, the index of its colour, so it counts as one
    // channel like grey.
    const int channels = k.colourType == 0 || k.colourType == 3 ? 1
                         : k.colourType == 4                    ? 2
                         : k.colourType == 2                    ? 3
                                                                : 4;
    const int most = (1 << k.depth) - 1;
    // The palette has no more entries than the depth can index: 2 at one bit, 4 at two bits, 7 at
    // four or eight.
    const int colours = std::min(7, 1 << k.depth);
    png_color_16 key{};
    // The key is given at the picture's own depth. At 8 bits grey is 255 / 3 = 85 and RGB is 51,
    // 127, 255; at 1 bit grey is 1 / 3 = 0, so each black pixel is clear.
    key.gray = static_cast<png_uint_16>(most / 3);
    key.red = static_cast<png_uint_16>(most / 5);
    key.green = static_cast<png_uint_16>(most / 2);
    key.blue = static_cast<png_uint_16>(most);

    std::vector<std::vector<int>> samples(kHeight, std::vector<int>(kWidth * channels));
    // Palette samples stop at the last entry, since an index past the palette would make the file
    // invalid.
    std::uniform_int_distribution<int> any(0, k.colourType == 3 ? colours - 1 : most);
    for (auto& row : samples)
        for (int& v : row) v = any(random);
    // Random samples would hardly ever hit a 16-bit RGB key, so it is planted: columns 0 and 9 in
    // row 0, 1 and 10 in row 1, 2 and 11 in row 2, then over again.
    if (k.transparency && (k.colourType == 0 || k.colourType == 2))
        for (int y = 0; y < kHeight; ++y)
            for (int x = y % 3; x < kWidth; x += 9) {
                if (k.colourType == 0)
                    samples[y][x] = key.gray;
                else {
                    samples[y][x * 3] = key.red;
                    samples[y][x * 3 + 1] = key.green;
                    samples[y][x * 3 + 2] = key.blue;
                }
            }

    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here. The empty result then fails the test's check
    // that the file is not empty.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, k.depth, k.colourType,
                 k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    if (k.colourType == 3) {
        // With i at most 6 no channel overflows a byte, and no two entries are alike: entry 1 is
        // (37, 235, 14), entry 6 is (222, 135, 69).
        for (int i = 0; i < colours; ++i)
            palette.push_back({static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 20),
                               static_cast<png_byte>(i * 11 + 3)});
        png_set_PLTE(png, info, palette.data(), colours);
    }
    png_byte alphas[3] = {0, 128, 255};  // palette entries 0 to 2; the rest are opaque
    // A tRNS chunk may not have more entries than the palette, so a one-bit picture gets only the
    // alphas 0 and 128.
    if (k.transparency && k.colourType == 3)
        png_set_tRNS(png, info, alphas, std::min(3, colours), nullptr);
    if (k.transparency && (k.colourType == 0 || k.colourType == 2))
        png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    // Rows are rounded up to whole bytes: 13 one-bit samples take (13 + 7) / 8 = 2 bytes.
    const int bytesPerRow = (kWidth * channels * k.depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(kHeight, std::vector<png_byte>(bytesPerRow));
    for (int y = 0; y < kHeight; ++y)
        for (int i = 0; i < kWidth * channels; ++i) {
            const int v = samples[y][i];
            // PNG stores 16-bit samples with the high byte first.
            if (k.depth == 16) {
                rows[y][i * 2] = static_cast<png_byte>(v >> 8);
                rows[y][i * 2 + 1] = static_cast<png_byte>(v);
            } else if (k.depth == 8) {
                rows[y][i] = static_cast<png_byte>(v);
            } else {
                // The leftmost sample goes into the highest bits. At depth 2, sample 5 starts at
                // bit 10, so it goes into byte 1, shifted left by 8 - 2 - 2 = 4. The rows start as
                // zeros, so OR is enough.
                const int bit = i * k.depth;
                rows[y][bit / 8] |= static_cast<png_byte>(v << (8 - k.depth - bit % 8));
            }
        }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // Takes whole rows for interlaced pictures too; libpng picks out the pixels of each Adam7 pass
    // itself.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A read position in bytes it does not own; they must outlive the decoding.
struct Reading {
    const Bytes* bytes;
    std::size_t at = 0;
};
void Take(png_structp png, png_bytep data, png_size_t size) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    // png_error does not return but jumps to the setjmp in Reference, so the copy below never runs
    // past the end.
    if (r->at + size > r->bytes->size()) png_error(png, "cut short");
    std::memcpy(data, r->bytes->data() + r->at, size);
    r->at += size;
}

// libpng's RGBA: palettes and low depths expanded, the colour key turned into alpha, 16
// bits scaled (rounded) to 8, grey spread to RGB, opaque alpha added where there is none.
std::vector<std::uint8_t> Reference(const Bytes& file, int& width, int& height) {
    Reading reading{&file};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> pixels;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &reading, Take);
    png_read_info(png, info);
    png_set_expand(png);
    // Scaling rounds where stripping would cut: 0x00FF becomes 1, not 0.
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Needed after the transformations are set, so that the row size checked below is that of the
    // RGBA output.
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    // The row pointers below are spaced four bytes to the pixel; longer rows would be written over
    // each other and past the end.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "not RGBA");
    // Sized before the row pointers are taken, since a later resize could move the pixels away
    // from under them.
    pixels.resize(static_cast<std::size_t>(width * height) * 4);
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(&pixels[static_cast<std::size_t>(y * width) * 4]);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

TEST(PngEveryKind, DecodesToTheReferenceDecodersRgbaColourKeysIncluded) {
    const std::pair<int, std::vector<int>> depths[] = {
        {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    // One generator serves all kinds in turn, so a kind added or moved changes the samples of
    // those after it.
    std::mt19937 random(20270104);
    int kinds = 0, keyed = 0;
    for (const auto& [type, allowed] : depths)
        for (int depth : allowed)
            for (bool interlaced : {false, true})
                for (bool transparency : {false, true}) {
                    if (transparency && (type == 4 || type == 6)) continue;  // alpha already
                    const Kind kind{type, depth, interlaced, transparency};
                    SCOPED_TRACE(Name(kind));
                    const Bytes file = Encode(kind, random);
                    ASSERT_FALSE(file.empty());
                    int width = 0, height = 0;
                    const std::vector<std::uint8_t> expected = Reference(file, width, height);
                    ASSERT_EQ(expected.size(), 13u * 11u * 4u);
                    const auto decoded = Texture::Decode(file);
                    ASSERT_TRUE(decoded);
                    ASSERT_EQ(decoded->width(), width);
                    ASSERT_EQ(decoded->height(), height);
                    // The sizes checked above make this copy stay within the decoded pixels.
                    const std::vector<std::uint8_t> got(decoded->pixels(),
                                                        decoded->pixels() + expected.size());
                    int clear = 0;
                    // Counts clear pixels in the reference, not in the game's result: it proves
                    // that the test picture really exercises transparency.
                    for (std::size_t i = 3; i < expected.size(); i += 4) clear += expected[i] == 0;
                    if (transparency) {
                        EXPECT_GT(clear, 0);  // the key is there to be found
                        ++keyed;
                    }
                    EXPECT_EQ(got, expected);
                    ++kinds;
                }
    // Fifteen pairs of type and depth, plain and interlaced, make 30; the eleven that can carry
    // tRNS add 22. A loop that skipped a kind would fail here.
    EXPECT_EQ(kinds, 2 * (5 + 2 + 4 + 2 + 2) + 2 * (5 + 2 + 4));
    EXPECT_EQ(keyed, 2 * (5 + 2 + 4));
}

}  // namespace
