/*
 * Paints white-and-dark rings pixel by pixel and keeps the recent ones for reuse. A request
 * becomes a key of texture size and thickness in whole pixels; RingTexture looks that key up in a
 * list ordered by last use and calls DrawRing only on a miss. The style sits beside the list and
 * is not part of the key, so changing it has to empty the list.
 */
#include "engine/media/RingMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <utility>

namespace engine {

namespace {
// A level holds a dozen markers or so; this keeps all of them and those of the last level.
constexpr std::size_t kCachedRings = 24;

struct RingCache {
    RingStyle style;
    std::list<std::pair<RingKey, std::shared_ptr<Texture>>> recent;  // most recent first
};

RingCache& Cache() {
    static RingCache cache;
    return cache;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255));
}

std::shared_ptr<Texture> DrawRing(const RingKey& key, const RingStyle& style) {
    auto texture = std::make_shared<Texture>(key.size, key.size);
    const float center = key.size / 2.f;
    const float outer = center - 1;  // one pixel left for the soft edge
    const float inner = outer - key.thickness;
    const float rim = std::max(1.f, style.edgeShare * key.thickness);
    std::uint8_t* pixels = texture->pixels();
    for (int y = 0; y < key.size; ++y) {
        for (int x = 0; x < key.size; ++x) {
            // Distances are taken from the pixel's middle, hence the half added to each
            // coordinate.
            const float d = std::hypot(x + 0.5f - center, y + 0.5f - center);
            // Coverage of the annulus, anti-aliased over one pixel on both sides.
            const float coverage = Clamp01(outer - d + 0.5f) * Clamp01(d - inner + 0.5f);
            std::uint8_t* p = pixels + 4 * (y * key.size + x);
            if (coverage <= 0) continue;
            // How far inside the band proper (away from both rims) this pixel lies.
            const float band = Clamp01(std::min(d - (inner + rim), (outer - rim) - d) + 0.5f);
            const Color c{
                Lerp(style.edge.r, style.band.r, band), Lerp(style.edge.g, style.band.g, band),
                Lerp(style.edge.b, style.band.b, band), Lerp(style.edge.a, style.band.a, band)};
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            // Coverage scales alpha alone; the colour is stored unmultiplied.
            p[3] = ToByte(c.a * coverage);
        }
    }
    texture->filter = FilterMode::Bilinear;
    return texture;
}
}  // namespace

RingKey RingKeyFor(float boundWidth, int drawnSizePx) {
    // Doubles until the drawn size fits: 300 pixels asks for 512, and 10 percent of that, 51.2,
    // rounds to 51.
    int size = 64;
    while (size < drawnSizePx && size < 1024) size *= 2;
    // Infinity and NaN cannot be rounded to a usable integer, so they count as 0 and end up at the
    // least thickness.
    const float share = std::isfinite(boundWidth) ? boundWidth / 100.f : 0.f;
    // The upper bound equals DrawRing's outer radius, so the hole can shrink to nothing but its
    // radius never turns negative.
    const int thickness = std::clamp(static_cast<int>(std::lround(share * size)), 2, size / 2 - 1);
    return {size, thickness};
}

std::shared_ptr<Texture> RingTexture(float boundWidth, int drawnSizePx) {
    RingCache& cache = Cache();
    const RingKey key = RingKeyFor(boundWidth, drawnSizePx);
    for (auto it = cache.recent.begin(); it != cache.recent.end(); ++it) {
        if (it->first == key) {
            // Splicing relinks the node without copying it, so the iterator is still good for the
            // return.
            cache.recent.splice(cache.recent.begin(), cache.recent, it);
            return it->second;
        }
    }
    auto texture = DrawRing(key, cache.style);
    cache.recent.emplace_front(key, texture);
    // The oldest entry leaves the list, but a caller still holding its texture keeps it alive.
    if (cache.recent.size() > kCachedRings) cache.recent.pop_back();
    return texture;
}

std::shared_ptr<Texture> RingTextureFor(const std::map<std::string, float, std::less<>>& material,
                                        int drawnSizePx) {
    const auto it = material.find(kBoundWidth);
    return it == material.end() ? nullptr : RingTexture(it->second, drawnSizePx);
}

void SetRingStyle(const RingStyle& style) {
    Cache().style = style;
    Cache().recent.clear();
}

const RingStyle& CurrentRingStyle() {
    return Cache().style;
}

}  // namespace engine
