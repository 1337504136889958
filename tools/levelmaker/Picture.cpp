/*
 * Moves pictures between 8-bit pixels and float channels, and resamples, converts and blurs them
 * in between. DecodePicture fills a Picture from the texture decoder; CropAndScale, the Lab
 * conversions and Blur each return a new Picture or Plane and leave their input as it was. Values
 * stay unrounded until Quantized or EncodeJpg, which share one rounding rule. Resampling and
 * blurring both split the work into a pass along rows and a pass along columns, with weights that
 * are worked out beforehand and sum to 1. The functions share no mutable state, so they can be
 * called in any order.
 */
#include "tools/levelmaker/Picture.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Texture.h"

namespace levelmaker {

Picture DecodePicture(std::span<const std::uint8_t> bytes) {
    auto texture = engine::Texture::Decode(bytes);
    // The failure result has width and height 0 and no channels, so callers can test the size.
    if (!texture) return {};
    Picture out(texture->width(), texture->height());
    const std::uint8_t* p = texture->pixels();
    // The texture holds four bytes a pixel and a Picture three floats, hence the two strides; the
    // fourth byte is dropped.
    for (std::size_t i = 0, n = static_cast<std::size_t>(out.width) * out.height; i < n; ++i)
        for (int c = 0; c < 3; ++c) out.channels[i * 3 + c] = p[i * 4 + c];
    return out;
}

static std::uint8_t ToByte(float v) {
    // Rounds first, then clamps, so overshoot cannot wrap round in the byte: 254.5 gives 255, 260
    // gives 255 and -3.2 gives 0.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

engine::Bytes EncodeJpg(const Picture& rgb, int quality) {
    engine::Texture texture(rgb.width, rgb.height);
    std::uint8_t* p = texture.pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(rgb.width) * rgb.height; i < n; ++i) {
        for (int c = 0; c < 3; ++c) p[i * 4 + c] = ToByte(rgb.channels[i * 3 + c]);
        p[i * 4 + 3] = 255;
    }
    return texture.EncodeJpg(quality);
}

Picture Quantized(const Picture& rgb) {
    Picture out = rgb;
    // The same rounding as EncodeJpg, so these are exactly the values handed to the JPEG encoder.
    for (float& v : out.channels) v = ToByte(v);
    return out;
}

CropRect CentredCrop(int sourceWidth, int sourceHeight, double aspect) {
    // Tries the full width first and falls back to the full height if that is too tall. For 4000 x
    // 3000 and aspect 1, h = 4000 exceeds 3000, so the crop becomes 3000 x 3000 at x = 500, y = 0.
    double w = sourceWidth, h = sourceWidth / aspect;
    if (h > sourceHeight) {
        h = sourceHeight;
        w = sourceHeight * aspect;
    }
    return {(sourceWidth - w) / 2, (sourceHeight - h) / 2, w, h};
}

namespace {

// It is 1 at 0 and 0 at every other whole number, so an unscaled, aligned copy returns the source
// values. Between 1 and 2 it is negative, which sharpens but can overshoot.
float CubicKernel(float x) {  // the interpolating cubic with a = -0.5
    x = std::fabs(x);
    if (x < 1) return 1.5f * x * x * x - 2.5f * x * x + 1;
    if (x < 2) return -0.5f * x * x * x + 2.5f * x * x - 4 * x + 2;
    return 0;
}

// Weights of the source samples for each output sample along one axis.
struct Taps {
    // May be negative, and the last tap may lie past the end: readers must clamp each index.
    int first;
    std::vector<float> weights;
};

std::vector<Taps> AxisTaps(double start, double length, int outSize) {
    const double scale = length / outSize;      // source pixels per output pixel
    const double widen = std::max(1.0, scale);  // stretch the kernel when shrinking
    std::vector<Taps> taps(static_cast<std::size_t>(outSize));
    for (int i = 0; i < outSize; ++i) {
        // Pixel centres sit at half units, hence the two 0.5 terms. With start 0, length 8 and
        // outSize 4, scale and widen are 2, so output 0 has its centre at 0.5 and uses samples -3
        // to 4.
        const double centre = start + (i + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::floor(centre - 2 * widen)) + 1;
        const int last = static_cast<int>(std::floor(centre + 2 * widen));
        Taps& t = taps[static_cast<std::size_t>(i)];
        t.first = first;
        float sum = 0;
        for (int s = first; s <= last; ++s) {
            const float w = CubicKernel(static_cast<float>((s - centre) / widen));
            t.weights.push_back(w);
            sum += w;
        }
        // Sampled kernel weights seldom sum to exactly 1, and to about `widen` when shrinking;
        // dividing keeps flat areas at their own brightness.
        for (float& w : t.weights) w /= sum;
    }
    return taps;
}

}  // namespace

// Width and height must be at least 1, because the first and last taps are read below.
Picture CropAndScale(const Picture& source, CropRect crop, int width, int height) {
    const auto xTaps = AxisTaps(crop.x, crop.width, width);
    const auto yTaps = AxisTaps(crop.y, crop.height, height);
    // Rows first: only the source rows the crop needs.
    const int rowFirst = std::max(0, yTaps.front().first);
    // Tap positions grow with the output row, so the first and last entries bound all the source
    // rows needed.
    const int rowLast = std::min(
        source.height - 1, yTaps.back().first + static_cast<int>(yTaps.back().weights.size()) - 1);
    Picture rows(width, rowLast - rowFirst + 1);
    for (int y = rowFirst; y <= rowLast; ++y) {
        for (int x = 0; x < width; ++x) {
            const Taps& t = xTaps[static_cast<std::size_t>(x)];
            float acc[3] = {0, 0, 0};
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const int sx = std::clamp(t.first + static_cast<int>(k), 0, source.width - 1);
                const float* p = source.At(sx, y);
                for (int c = 0; c < 3; ++c) acc[c] += t.weights[k] * p[c];
            }
            float* o = rows.At(x, y - rowFirst);
            // Left unclamped, so overshoot from this pass can still cancel out in the next one.
            for (int c = 0; c < 3; ++c) o[c] = acc[c];
        }
    }
    Picture out(width, height);
    for (int y = 0; y < height; ++y) {
        const Taps& t = yTaps[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float acc[3] = {0, 0, 0};
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                // `rows` starts at source row rowFirst, hence the offset; taps beyond the picture
                // repeat its edge row.
                const int sy = std::clamp(t.first + static_cast<int>(k), rowFirst, rowLast);
                const float* p = rows.At(x, sy - rowFirst);
                for (int c = 0; c < 3; ++c) acc[c] += t.weights[k] * p[c];
            }
            float* o = out.At(x, y);
            // The kernel's negative lobes can push values past the range next to strong edges.
            for (int c = 0; c < 3; ++c) o[c] = std::clamp(acc[c], 0.f, 255.f);
        }
    }
    return out;
}

float ToLinear(float v) {
    v /= 255.f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float FromLinear(float v) {
    // Lab colours outside sRGB give channels below 0 or above 1; clamping also keeps pow away from
    // negative numbers.
    v = std::clamp(v, 0.f, 1.f);
    return 255.f * (v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f);
}

// sRGB (D65) <-> CIE Lab.
namespace {
// Dividing by the white point brings white to about 1 on all three axes, so it comes out as L =
// 100 with a and b near 0.
constexpr float kWhite[3] = {0.95047f, 1.0f, 1.08883f};
float LabF(float t) {
    return t > 0.008856f ? std::cbrt(t) : (7.787f * t + 16.f / 116.f);
}
float LabFInverse(float f) {
    const float t = f * f * f;
    // The test is on the cube, which puts the switch at the same t as in LabF.
    return t > 0.008856f ? t : (f - 16.f / 116.f) / 7.787f;
}
}  // namespace

void RgbToLab(const float* rgb, float* lab) {
    // All three inputs are read before anything is written, so `rgb` and `lab` may be the same
    // array.
    const float r = ToLinear(rgb[0]), g = ToLinear(rgb[1]), b = ToLinear(rgb[2]);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / kWhite[0];
    const float y = (0.2126f * r + 0.7152f * g + 0.0722f * b) / kWhite[1];
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / kWhite[2];
    const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

void LabToRgb(const float* lab, float* rgb) {
    const float fy = (lab[0] + 16) / 116, fx = fy + lab[1] / 500, fz = fy - lab[2] / 200;
    const float x = LabFInverse(fx) * kWhite[0], y = LabFInverse(fy) * kWhite[1],
                z = LabFInverse(fz) * kWhite[2];
    rgb[0] = FromLinear(3.2406f * x - 1.5372f * y - 0.4986f * z);
    rgb[1] = FromLinear(-0.9689f * x + 1.8758f * y + 0.0415f * z);
    rgb[2] = FromLinear(0.0557f * x - 0.2040f * y + 1.0570f * z);
}

float DeltaE(const float* a, const float* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

Picture RgbToLab(const Picture& rgb) {
    Picture out(rgb.width, rgb.height);
    for (std::size_t i = 0; i < rgb.channels.size(); i += 3)
        RgbToLab(&rgb.channels[i], &out.channels[i]);
    return out;
}

Picture LabToRgb(const Picture& lab) {
    Picture out(lab.width, lab.height);
    for (std::size_t i = 0; i < lab.channels.size(); i += 3)
        LabToRgb(&lab.channels[i], &out.channels[i]);
    return out;
}

namespace {
std::vector<float> GaussianKernel(float sigma) {
    // Three sigmas each side hold nearly all the weight: sigma 1.5 gives radius 5 and 11 weights.
    // Sigma must be above 0, since it is a divisor below.
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
    std::vector<float> k(static_cast<std::size_t>(radius * 2 + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        k[static_cast<std::size_t>(i + radius)] = std::exp(-0.5f * i * i / (sigma * sigma));
        sum += k[static_cast<std::size_t>(i + radius)];
    }
    for (float& v : k) v /= sum;
    return k;
}

// Blurs `count` interleaved channels of a width x height grid: one pass along each axis,
// edges clamped.
void BlurChannels(std::vector<float>& data, int width, int height, int count, float sigma) {
    const auto k = GaussianKernel(sigma);
    const int radius = static_cast<int>(k.size() / 2);
    auto idx = [&](int x, int y, int c) {
        return (static_cast<std::size_t>(y) * width + x) * count + c;
    };
    // (dx, dy) picks the axis. `from` and `to` must be different buffers, because each output
    // still needs its neighbours' unblurred values.
    auto pass = [&](const std::vector<float>& from, std::vector<float>& to, int dx, int dy) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < count; ++c) {
                    float acc = 0;
                    for (int i = -radius; i <= radius; ++i)
                        acc += k[static_cast<std::size_t>(i + radius)] *
                               from[idx(std::clamp(x + i * dx, 0, width - 1),
                                        std::clamp(y + i * dy, 0, height - 1), c)];
                    to[idx(x, y, c)] = acc;
                }
    };
    std::vector<float> tmp(data.size());
    pass(data, tmp, 1, 0);
    // The second pass writes back into `data`, so the result ends up where the caller expects it.
    pass(tmp, data, 0, 1);
}
}  // namespace

Picture Blur(const Picture& picture, float sigma) {
    Picture out = picture;
    BlurChannels(out.channels, out.width, out.height, 3, sigma);
    return out;
}

Plane Blur(const Plane& plane, float sigma) {
    Plane out = plane;
    BlurChannels(out.values, out.width, out.height, 1, sigma);
    return out;
}

}  // namespace levelmaker
