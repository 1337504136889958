// Decoding pictures: PNG and JPEG only, never one whose header claims more pixels than a
// phone should give a picture; their size from the header, several at once, in the
// background and shrunk to the size they are shown at; decoded again from their file
// after their pixels were let go. The decoding tests run under the
// thread sanitizer too (tests/game/library/run-thread-checks).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/Texture.h"
#include "tests/engine/media/HandMadePng.h"

namespace {

using engine::Bytes;
using engine::Color;
using engine::Texture;
using engine::Vec2i;
using handmade::HandMadePng;
using handmade::PutBigEndian;

Texture Gradient(int width, int height) {
    Texture t(width, height);
    for (int i = 0; i < width * height; ++i) {
        t.pixels()[i * 4 + 0] = static_cast<std::uint8_t>(i);
        t.pixels()[i * 4 + 3] = 255;
    }
    return t;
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

void Paint(Texture& t, int x, int y, Color c) {
    std::uint8_t* p = t.pixels() + (y * t.width() + x) * 4;
    p[0] = static_cast<std::uint8_t>(c.r * 255);
    p[1] = static_cast<std::uint8_t>(c.g * 255);
    p[2] = static_cast<std::uint8_t>(c.b * 255);
    p[3] = static_cast<std::uint8_t>(c.a * 255);
}

// A picture of `w` x `h` whose left half is red and right half blue, both opaque.
Texture Halves(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Paint(t, x, y, x < w / 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    return t;
}

::testing::AssertionResult Near(Color a, Color b) {
    if (std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
        std::abs(a.a - b.a) < 0.02f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ")";
}

// Whatever a PNG's colour type, its pixels come out as RGBA: a palette (with a transparent
// entry), grey, grey with alpha, RGB and RGBA, two pixels each.
TEST(TextureDecode, EveryKindOfPngDecodesToItsColours) {
    const Color red{1, 0, 0, 1}, clear{0, 0, 1, 0}, grey{0.5f, 0.5f, 0.5f, 1};
    const struct {
        const char* name;
        std::uint8_t colourType;
        std::vector<std::uint8_t> row;  // the filter byte (none), then the two pixels
        std::vector<std::pair<std::string, Bytes>> chunks;
        Color left, right;
    } cases[] = {
        {"a palette", 3, {0, 1, 0}, {{"PLTE", {0, 0, 255, 255, 0, 0}}, {"tRNS", {0}}}, red, clear},
        {"grey", 0, {0, 128, 255}, {}, grey, {1, 1, 1, 1}},
        {"grey and alpha", 4, {0, 128, 255, 0, 0}, {}, grey, {0, 0, 0, 0}},
        {"RGB", 2, {0, 255, 0, 0, 128, 128, 128}, {}, red, grey},
        {"RGBA", 6, {0, 255, 0, 0, 255, 0, 0, 255, 0}, {}, red, clear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = Texture::Decode(HandMadePng(2, 1, c.colourType, c.row, c.chunks));
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(Near(decoded->GetPixel(0, 0), c.left));
        if (c.right.a > 0) {
            EXPECT_TRUE(Near(decoded->GetPixel(1, 0), c.right));
        }
        EXPECT_EQ(decoded->GetPixel(1, 0).a, c.right.a);
    }
}

// A cut JPEG decodes with a warning and a grey lower part: kept, it would be a level's
// picture for good.
TEST(TextureDecode, APictureCutShortAnywhereIsRefused) {
    const Texture picture = Gradient(64, 48);
    for (const Bytes& whole : {picture.EncodeJpg(), picture.EncodePng()}) {
        ASSERT_TRUE(Texture::Decode(whole));
        for (std::size_t cutAt : {whole.size() / 2, whole.size() * 3 / 4, whole.size() - 1}) {
            SCOPED_TRACE(cutAt);
            const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(cutAt));
            EXPECT_FALSE(Texture::PictureSize(cut));
            EXPECT_FALSE(Texture::Decode(cut));
            EXPECT_FALSE(Texture::DecodeInBackground(cut, {64, 48}));
        }
    }
    Bytes padded = picture.EncodeJpg();
    padded.insert(padded.end(), 16, 0x00);  // zero bytes after the end, as some writers leave
    EXPECT_TRUE(Texture::Decode(padded));
}

TEST(TextureDecoding, TheHeaderGivesThePicturesSize) {
    const Texture picture = Halves(37, 21);
    EXPECT_EQ(Texture::PictureSize(picture.EncodePng()), (Vec2i{37, 21}));
    EXPECT_EQ(Texture::PictureSize(picture.EncodeJpg()), (Vec2i{37, 21}));
    const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    EXPECT_FALSE(Texture::PictureSize(text));
    Bytes cut = picture.EncodePng();
    cut.resize(20);
    EXPECT_FALSE(Texture::PictureSize(cut));
}

// Every picture decodes as it would alone, whichever thread took it; a missing or broken
// file leaves its slot empty and the others whole. Once with the decoding workers idle, once
// with them busy on background decodes, when this thread takes the pictures no worker
// has started.
TEST(TextureDecoding, SeveralPicturesDecodeAtOnce) {
    const Texture a = Halves(64, 32), b = Halves(16, 48);
    const std::array<std::optional<Bytes>, 4> files = {a.EncodePng(), std::nullopt, b.EncodeJpg(),
                                                       Bytes{1, 2, 3}};
    const Bytes large = Halves(1024, 1024).EncodePng();
    for (const bool workersBusy : {false, true}) {
        SCOPED_TRACE(workersBusy ? "workers busy" : "workers idle");
        std::vector<std::shared_ptr<Texture>> background;
        for (int i = 0; workersBusy && i < 12; ++i)
            background.push_back(Texture::DecodeInBackground(large, {512, 512}));
        const auto pictures = Texture::DecodeAll(files);
        ASSERT_EQ(pictures.size(), 4u);
        ASSERT_TRUE(pictures[0] && pictures[2]);
        EXPECT_FALSE(pictures[1]);
        EXPECT_FALSE(pictures[3]);
        EXPECT_EQ(pictures[0]->width(), 64);
        EXPECT_TRUE(Near(pictures[0]->GetPixel(10, 10), {1, 0, 0, 1}));
        EXPECT_EQ(pictures[2]->height(), 48);
        EXPECT_GT(pictures[2]->GetPixel(14, 20).b, 0.8f);  // JPEG is near, not exact
        for (const auto& picture : background)
            EXPECT_TRUE(Near(picture->GetPixel(400, 10), {0, 0, 1, 1}));
    }
}

// Decoded in the background at full size, the pixels are the file's; shrunk, each one
// averages those it covers, and the colour of transparent pixels never leaks into an edge.
TEST(TextureDecoding, InTheBackgroundAndShrunkToTheSizeShown) {
    Texture picture = Halves(8, 4);
    for (int y = 0; y < 4; ++y) Paint(picture, 7, y, {0, 0, 0, 0});  // a transparent edge
    const auto whole = Texture::DecodeInBackground(picture.EncodePng(), {8, 4});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 8);  // known before its pixels are
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(Near(whole->GetPixel(x, 1), picture.GetPixel(x, 1)));

    const auto shrunk = Texture::DecodeInBackground(picture.EncodePng(), {4, 2});
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->width(), 4);
    EXPECT_EQ(shrunk->height(), 2);
    EXPECT_TRUE(Near(shrunk->GetPixel(0, 0), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(shrunk->GetPixel(3, 1), {0, 0, 1, 0.5f})) << "blue, half covered";

    // Three pixels into two: the middle one is shared half and half.
    Texture row(3, 1);
    Paint(row, 0, 0, {1, 0, 0, 1});
    Paint(row, 1, 0, {0, 1, 0, 1});
    Paint(row, 2, 0, {0, 0, 1, 1});
    const auto two = row.Shrunk({2, 1});
    EXPECT_TRUE(Near(two->GetPixel(0, 0), {2.f / 3, 1.f / 3, 0, 1}));
    EXPECT_TRUE(Near(two->GetPixel(1, 0), {0, 1.f / 3, 2.f / 3, 1}));

    EXPECT_EQ(Texture::DecodeInBackground(picture.EncodePng(), {16, 16})->width(), 8)
        << "never larger than the file";
    EXPECT_FALSE(Texture::DecodeInBackground({1, 2, 3}, {4, 4}));
}

// Let go (the renderer holds a copy), a decoded picture's pixels come back from its file as
// they were, at the size it was decoded at. Pixels written by the game are its own: never
// let go, even in a texture that was decoded.
TEST(TextureDecoding, PixelsLetGoAreDecodedAgainFromTheFile) {
    Texture picture = Halves(8, 4);
    for (int y = 0; y < 4; ++y) Paint(picture, 7, y, {0, 0, 0, 0});
    const struct {
        const char* name;
        std::shared_ptr<Texture> texture;
    } decoded[] = {
        {"decoded", Texture::Decode(picture.EncodePng())},
        {"decoded from a JPEG", Texture::Decode(picture.EncodeJpg())},
        {"decoded in the background, shrunk",
         Texture::DecodeInBackground(picture.EncodePng(), {4, 2})},
    };
    for (const auto& c : decoded) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.texture);
        const Texture& t = *c.texture;
        const std::size_t size = static_cast<std::size_t>(t.width()) * t.height() * 4;
        const Bytes before(t.pixels(), t.pixels() + size);
        EXPECT_TRUE(c.texture->ReleasePixels());
        EXPECT_FALSE(t.holdsPixels());
        EXPECT_EQ(Bytes(t.pixels(), t.pixels() + size), before);
        EXPECT_TRUE(t.holdsPixels());
    }

    const auto edited = Texture::Decode(picture.EncodePng());
    ASSERT_TRUE(edited);
    Paint(*edited, 0, 0, {0, 1, 0, 1});
    EXPECT_FALSE(edited->ReleasePixels());
    EXPECT_TRUE(Near(edited->GetPixel(0, 0), {0, 1, 0, 1}));
    EXPECT_FALSE(picture.ReleasePixels()) << "made by code: no file to decode again";
}

}  // namespace
