/*
 * Composes one image with the photograph on the left and, after a white gap, the photograph
 * blended with its overlay on the right. Pictures that do not decode or differ in size give empty
 * bytes. The circles are drawn last and only over the right half, so the left stays as the
 * photograph is.
 */
#include "tools/levelmaker/Preview.h"

#include <cmath>

#include "engine/media/Texture.h"

namespace levelmaker {

engine::Bytes SideBySide(const engine::Bytes& jpg, const engine::Bytes& png,
                         const std::vector<DifferenceEntry>& circles, bool markCircles, int gap) {
    auto photo = engine::Texture::Decode(jpg);
    auto overlay = engine::Texture::Decode(png);
    // One pixel index serves both pictures below, so their sizes must be equal.
    if (!photo || !overlay || overlay->width() != photo->width() ||
        overlay->height() != photo->height())
        return {};
    const int w = photo->width(), h = photo->height();
    engine::Texture out(w * 2 + gap, h);
    auto put = [&](int x, int y, const std::uint8_t* rgb) {
        std::uint8_t* o = out.pixels() + (static_cast<std::size_t>(y) * out.width() + x) * 4;
        o[0] = rgb[0];
        o[1] = rgb[1];
        o[2] = rgb[2];
        o[3] = 255;
    };
    const std::uint8_t white[3] = {255, 255, 255};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < gap; ++x) put(w + x, y, white);
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            const std::uint8_t* p = photo->pixels() + i;
            const std::uint8_t* q = overlay->pixels() + i;
            put(x, y, p);
            // Ordinary alpha blending in whole numbers: overlay 200 at alpha 128 over photograph
            // 100 gives (25600 + 12700) / 255 = 150.
            std::uint8_t mixed[3];
            for (int c = 0; c < 3; ++c)
                mixed[c] = static_cast<std::uint8_t>((q[c] * q[3] + p[c] * (255 - q[3])) / 255);
            put(w + gap + x, y, mixed);
        }
    }
    if (markCircles) {
        const std::uint8_t ring[3] = {255, 40, 200};
        for (const auto& d : circles) {
            const Circle c = PixelCircle(d);
            for (int y = static_cast<int>(c.y - c.r - 3); y <= c.y + c.r + 3; ++y)
                for (int x = static_cast<int>(c.x - c.r - 3); x <= c.x + c.r + 3; ++x) {
                    // Coordinates are those of one picture; without this test a circle near the
                    // left border would spill into the gap and the left half.
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    const double dist = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
                    // Keeps pixels whose centre is within 1.5 of the radius: a line about 3 pixels
                    // wide, which the 3-pixel margin of the loops leaves room for.
                    if (std::fabs(dist - c.r) < 1.5) put(w + gap + x, y, ring);
                }
        }
    }
    return out.EncodePng();
}

}  // namespace levelmaker
