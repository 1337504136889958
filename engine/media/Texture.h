#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top. The window backend
// uploads it to the screen and uploads again whenever `version` changes.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Files.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture(int width, int height);  // transparent black

    // Larger than any picture of the game (a level's is 1080 x 765), small enough to decode
    // on a phone: 64 MiB of pixels.
    static constexpr int kLargestSide = 4096;

    // JPEG or PNG bytes; nullptr when they cannot be decoded, are of another format, or
    // their header gives a side longer than kLargestSide. Any thread may decode.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes);
    // A worker thread that decoded calls this before it ends: the decoder keeps state per
    // thread (its last error text) that nothing else frees.
    static void ReleaseThreadState();
    Bytes EncodePng() const;
    Bytes EncodeJpg(int quality = 90) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    Color GetPixel(int x, int y) const;  // x from the left, y from the top

    FilterMode filter = FilterMode::Bilinear;
    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
};

// Texture pixels at a sprite's edges that stay unstretched when it is drawn sliced.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A region of a texture.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;  // in texture pixels, origin top-left
    SpriteBorder border;
    // Texture pixels per canvas unit: a sliced sprite's borders are drawn
    // border / pixelsPerUnit canvas units wide, whatever the image's size.
    float pixelsPerUnit = 1;

    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture,
                                         SpriteBorder border = {});
};

}  // namespace engine
