// Decoding pictures the game downloads: PNG and JPEG only, and never one whose header claims
// more pixels than a phone should give a picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/Texture.h"

namespace {

using engine::Bytes;
using engine::Texture;

Texture Gradient(int width, int height) {
    Texture t(width, height);
    for (int i = 0; i < width * height; ++i) {
        t.pixels()[i * 4 + 0] = static_cast<std::uint8_t>(i);
        t.pixels()[i * 4 + 3] = 255;
    }
    return t;
}

void PutBigEndian(Bytes& b, std::size_t at, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        b[at + static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - k)));
}

// The first start-of-frame marker of a JPEG: where its height and width are.
std::size_t FrameHeader(const Bytes& jpg) {
    for (std::size_t at = 2; at + 1 < jpg.size(); ++at)
        if (jpg[at] == 0xFF && (jpg[at + 1] == 0xC0 || jpg[at + 1] == 0xC2)) return at;
    return 0;
}

TEST(TextureDecode, PngAndJpegDecodeAtTheirSize) {
    const Texture picture = Gradient(40, 30);
    for (const Bytes& bytes : {picture.EncodePng(), picture.EncodeJpg()}) {
        const auto decoded = Texture::Decode(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width(), 40);
        EXPECT_EQ(decoded->height(), 30);
    }
}

TEST(TextureDecode, OtherFormatsAndOversizedHeadersAreRefused) {
    const Texture picture = Gradient(40, 30);
    Bytes widePng = picture.EncodePng();
    PutBigEndian(widePng, 16, 100'000, 4);  // IHDR width
    Bytes tallJpg = picture.EncodeJpg();
    ASSERT_NE(FrameHeader(tallJpg), 0u);
    PutBigEndian(tallJpg, FrameHeader(tallJpg) + 5, 60'000, 2);  // frame height
    Bytes edgePng = Gradient(Texture::kLargestSide + 1, 1).EncodePng();
    // After the header, a chunk that claims 3590 bytes where a few follow: the decoder would
    // go on reading stale bytes for ever.
    const Bytes png = picture.EncodePng();
    Bytes overlongChunk(png.begin(), png.begin() + 33);
    const Bytes claim = {0x00, 0x00, 0x0E, 0x06, 'b', 'K', 'G', 'D', 0x00, 0xFF, 0x00, 0xFF};
    overlongChunk.insert(overlongChunk.end(), claim.begin(), claim.end());
    overlongChunk.insert(overlongChunk.end(), png.begin() + 33, png.end());
    const Bytes cutPng(png.begin(), png.end() - 12);  // no IEND

    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" height="9000"><rect/></svg>)";
    // A 2 x 1 BMP: the decoder could read it, but the game asks for PNG and JPEG only.
    const Bytes bmp = {'B', 'M', 62, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0,   0, 40, 0, 0,   0, 2, 0, 0,
                       0,   1,   0,  0, 0, 1, 0, 24, 0, 0, 0,  0, 0,   8, 0,  0, 0,   0, 0, 0, 0,
                       0,   0,   0,  0, 0, 0, 0, 0,  0, 0, 0,  0, 255, 0, 0,  0, 255, 0, 0, 0};
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"an SVG", Bytes(svg.begin(), svg.end())},
        {"a BMP", bmp},
        {"a PNG claiming 100000 pixels across", widePng},
        {"a JPEG claiming 60000 pixels down", tallJpg},
        {"a PNG one pixel wider than the largest", edgePng},
        {"a PNG cut after its signature", Bytes(widePng.begin(), widePng.begin() + 12)},
        {"a PNG whose chunk runs past its end", overlongChunk},
        {"a PNG cut short before its end", cutPng},
        {"a JPEG of markers only", {0xFF, 0xD8, 0xFF, 0x01, 0xFF, 0xD9}},
    };
    for (const auto& c : cases) EXPECT_FALSE(Texture::Decode(c.bytes)) << c.name;
}

}  // namespace
