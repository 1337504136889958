#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/RingMaterial.h"

namespace {

using engine::RingTexture;

// Pixels along the middle row, from the left edge inwards, that the ring covers at least half.
int BandPixels(const engine::Texture& ring) {
    const int y = ring.height() / 2;
    int x = 0;
    while (x < ring.width() / 2 && ring.GetPixel(x, y).a < 0.5f) ++x;
    int band = 0;
    while (x < ring.width() / 2 && ring.GetPixel(x, y).a >= 0.5f) ++x, ++band;
    return band;
}

TEST(RingMaterial, ThicknessIsBoundWidthPercentOfTheWidth) {
    struct Case {
        float boundWidth;
        int drawnSize, textureSize;
    } cases[] = {{10, 256, 256}, {22.7f, 100, 128}, {5, 600, 1024}, {2.5f, 60, 64}, {40, 200, 256}};
    for (const Case& c : cases) {
        const auto ring = RingTexture(c.boundWidth, c.drawnSize);
        ASSERT_EQ(ring->width(), c.textureSize);
        ASSERT_EQ(ring->height(), c.textureSize);
        const float expected = std::max(2.f, c.boundWidth / 100 * c.textureSize);
        EXPECT_NEAR(BandPixels(*ring), expected, 1.0) << c.boundWidth;
    }
}

TEST(RingMaterial, SmallAndLargeMarkersShowTheSameThicknessOnScreen) {
    // A marker of radius r is 15 r UI units wide and carries _BoundWidth 50 / r; on a
    // 1920-pixel-high screen at zoom 1 and 2 every ring must be 7.5 units thick.
    const float pixelsPerUnit = 1.92f;
    for (float zoom : {1.f, 2.f}) {
        for (float radius : {2.2f, 3.5f, 5.f, 10.f, 20.f}) {
            const float drawn = 15 * radius * pixelsPerUnit * zoom;
            const auto ring = RingTexture(50 / radius, int(std::lround(drawn)));
            const float onScreen = BandPixels(*ring) * drawn / ring->width();
            EXPECT_NEAR(onScreen, 7.5f * pixelsPerUnit * zoom,
                        0.1f * 7.5f * pixelsPerUnit * zoom + 1)
                << "radius " << radius << " zoom " << zoom;
        }
    }
}

TEST(RingMaterial, WhiteBandDarkRimsClearInside) {
    const auto ring = RingTexture(20, 256);  // 51 pixels thick
    const int y = 128;
    EXPECT_EQ(ring->GetPixel(128, 128).a, 0);  // the middle shows the photograph
    EXPECT_EQ(ring->GetPixel(0, 0).a, 0);      // and so do the corners
    int x = 0;
    while (ring->GetPixel(x, y).a < 0.5f) ++x;
    const engine::Color rim = ring->GetPixel(x + 2, y);
    const engine::Color band = ring->GetPixel(x + 25, y);
    EXPECT_NEAR(band.r, 1, 0.01);
    EXPECT_NEAR(band.a, 1, 0.01);
    EXPECT_LT(rim.r, 0.3f);  // dark, so the ring reads on white walls and skies
    EXPECT_GT(rim.a, 0.4f);
}

TEST(RingMaterial, NearbyRequestsShareOneCachedTexture) {
    const auto a = RingTexture(10, 256);
    EXPECT_EQ(RingTexture(10.1f, 250), a);  // same power-of-two size, same whole-pixel thickness
    EXPECT_NE(RingTexture(12, 256), a);
    EXPECT_NE(RingTexture(10, 512), a);
    EXPECT_EQ(engine::RingKeyFor(10, 256), (engine::RingKey{256, 26}));
    EXPECT_EQ(engine::RingKeyFor(0, 5000), (engine::RingKey{1024, 2}));  // thinnest 2, largest 1024
    EXPECT_EQ(engine::RingKeyFor(500, 10), (engine::RingKey{64, 31}));   // at most half the edge
    EXPECT_EQ(engine::RingKeyFor(NAN, 64).thickness, 2);
}

TEST(RingMaterial, ImagesWithoutBoundWidthDrawTheirSprite) {
    std::map<std::string, float, std::less<>> material;
    EXPECT_EQ(engine::RingTextureFor(material, 256), nullptr);
    material["_BoundWidth"] = 10;
    EXPECT_EQ(engine::RingTextureFor(material, 256), RingTexture(10, 256));
}

TEST(RingMaterial, StyleChangesRedrawTheRings) {
    const auto before = RingTexture(10, 128);
    const engine::RingStyle old = engine::CurrentRingStyle();
    engine::SetRingStyle({.band = {1, 1, 1, 1}, .edge = {1, 0, 0, 1}, .edgeShare = 0.3f});
    const auto after = RingTexture(10, 128);
    EXPECT_NE(after, before);
    int x = 0;
    while (after->GetPixel(x, 64).a < 0.5f) ++x;
    EXPECT_GT(after->GetPixel(x + 1, 64).r, 0.9f);
    EXPECT_LT(after->GetPixel(x + 1, 64).g, 0.3f);
    engine::SetRingStyle(old);
}

}  // namespace
