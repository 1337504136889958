#pragma once
// The pictures the level maker works on: three float channels a pixel (0..255 for RGB,
// or L, a, b), rows from the top. Floats keep repeated edits free of rounding drift; the
// result is rounded to 8 bits once, when it is encoded.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/io/Files.h"

namespace levelmaker {

struct Picture {
    int width = 0, height = 0;
    std::vector<float> channels;  // 3 a pixel

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), channels(static_cast<std::size_t>(w) * h * 3) {}
    float* At(int x, int y) { return &channels[(static_cast<std::size_t>(y) * width + x) * 3]; }
    const float* At(int x, int y) const {
        return &channels[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// One float a pixel: masks (0..1) and single-channel maps.
struct Plane {
    int width = 0, height = 0;
    std::vector<float> values;

    Plane() = default;
    Plane(int w, int h, float fill = 0)
        : width(w), height(h), values(static_cast<std::size_t>(w) * h, fill) {}
    float& At(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    float At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

// A crop of a source picture in its pixels.
struct CropRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// JPEG or PNG bytes to RGB; an empty picture when they do not decode.
Picture DecodePicture(std::span<const std::uint8_t> bytes);
// RGB, rounded to 8 bits, as an opaque JPEG.
engine::Bytes EncodeJpg(const Picture& rgb, int quality);
// The 8-bit RGB values the picture rounds to, as the decoder of its JPEG would see them
// before compression.
Picture Quantized(const Picture& rgb);

// Resamples `crop` of `source` to width x height with a separable cubic filter,
// widened when shrinking so that every source pixel contributes (no aliasing).
Picture CropAndScale(const Picture& source, CropRect crop, int width, int height);

// The largest crop of the given aspect ratio (width / height) centred in the picture.
CropRect CentredCrop(int sourceWidth, int sourceHeight, double aspect);

// An sRGB channel (0 to 255) as linear light (0 to 1), and back (clamped).
float ToLinear(float v);
float FromLinear(float v);

Picture RgbToLab(const Picture& rgb);
Picture LabToRgb(const Picture& lab);
void RgbToLab(const float* rgb, float* lab);
void LabToRgb(const float* lab, float* rgb);
// CIE76 colour difference of two Lab colours.
float DeltaE(const float* lab1, const float* lab2);

// Gaussian blur of each channel, edges clamped.
Picture Blur(const Picture& picture, float sigma);
Plane Blur(const Plane& plane, float sigma);

}  // namespace levelmaker
