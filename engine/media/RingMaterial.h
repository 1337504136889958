#pragma once
// The ring a difference marker is drawn with. A marker's image carries the material
// parameter "_BoundWidth": the ring's thickness in percent of the marker's width. The game
// sets it to 50 / radius for a marker 15 x radius units wide, so every ring is 7.5 units
// thick whatever the size of its difference: small and large markers look alike.
//
// The renderer draws an image whose material has "_BoundWidth" with RingTexture in place of
// its sprite, tinted by the image's colour as any sprite is: the ring is white with thin dark
// edges, so it stays visible on light and dark photographs alike.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"

namespace engine {

inline constexpr std::string_view kBoundWidth = "_BoundWidth";

struct RingStyle {
    Color band{1, 1, 1, 1};               // the ring itself (tinted by the image colour)
    Color edge{0.1f, 0.1f, 0.15f, 0.6f};  // its inner and outer rims
    float edgeShare = 0.2f;               // each rim's share of the thickness (at least 1 pixel)
};

// The ring at `boundWidth` percent thickness in a square texture for drawing about
// `drawnSizePx` pixels wide. The edge is the next power of two from 64 to 1024 pixels and the
// thickness is rounded to whole pixels of it (at least 2), so nearby requests share a
// texture. The most recently used textures are kept; call from the main thread only.
std::shared_ptr<Texture> RingTexture(float boundWidth, int drawnSizePx = 256);

// RingTexture for an image's material, or nullptr when it has no "_BoundWidth".
std::shared_ptr<Texture> RingTextureFor(const std::map<std::string, float, std::less<>>& material,
                                        int drawnSizePx);

// The look of every ring from now on (drops the cached textures).
void SetRingStyle(const RingStyle& style);
const RingStyle& CurrentRingStyle();

// The texture edge and ring thickness in pixels a request maps to.
struct RingKey {
    int size;
    int thickness;
    bool operator==(const RingKey&) const = default;
};
RingKey RingKeyFor(float boundWidth, int drawnSizePx);

}  // namespace engine
