#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top. The window backend
// uploads it to the screen and uploads again whenever `version` changes. A texture belongs
// to the main thread; one decoding in the background (DecodeInBackground) knows its size at
// once and gets its pixels when something first reads them.
//
// A decoded texture keeps its file's bytes (a few percent of its pixels), so that once the
// renderer holds a copy of the pixels, the engine's can go (ReleasePixels): a reader of
// them later gets them decoded again, the same. Writing the pixels makes them the
// texture's own: from then on they are never let go.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Drawn.h"
#include "engine/core/Math.h"
#include "engine/core/Workers.h"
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
    // Several pictures decoded at the same time: a phone has several cores, and a level
    // opens with two pictures. The caller's thread takes the first (best the longest), the
    // engine's workers (engine/core/Workers.h) the others, and the caller any of those no
    // worker has started by then. A slot is nullptr where its bytes are missing or do not
    // decode.
    static std::vector<std::shared_ptr<Texture>> DecodeAll(
        std::span<const std::optional<Bytes>> files);
    // The width and height a PNG or JPEG file declares, read from its header before any
    // pixel is decoded; nothing for another format, a PNG or JPEG not whole (a PNG's last
    // chunk, a JPEG's end-of-image marker missing), or a side longer than
    // kLargestSide (what Decode refuses too).
    static std::optional<Vec2i> PictureSize(std::span<const std::uint8_t> bytes);
    // Decodes on one of the engine's workers, shrunk to `size` (at most the picture's own) by
    // averaging the pixels each one covers; the texture has that size at once, and a reader of its
    // pixels waits for the decode (transparent pixels if it fails). Nothing when the
    // header is not a PNG's or a JPEG's.
    static std::shared_ptr<Texture> DecodeInBackground(Bytes bytes, Vec2i size);
    // The picture shrunk to `size` the same way.
    std::shared_ptr<Texture> Shrunk(Vec2i size) const;
    Bytes EncodePng() const;
    Bytes EncodeJpg(int quality = 90) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // To write: the pixels become the texture's own (see above).
    std::uint8_t* pixels();
    const std::uint8_t* pixels() const {
        Finish();
        return pixels_.get();
    }
    // Lets go of the pixels when they can be decoded again from the file; whether they
    // were let go (or were already).
    bool ReleasePixels();
    // Whether the pixels are in memory now (else the next reader decodes them again).
    bool holdsPixels() const { return pixels_ || decoding_; }
    Color GetPixel(int x, int y) const;  // x from the left, y from the top

    FilterMode filter = FilterMode::Bilinear;
    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    // Its pixels were written: uploaded again, and the scene drawn again
    // (engine/core/Drawn.h).
    void MarkChanged() {
        ++version_;
        MarkSceneChanged();
    }

private:
    struct Pending {};
    Texture(int width, int height, Pending);
    // Waits for a background decode and takes its pixels, or decodes the file again when
    // they were let go.
    void Finish() const;

    int width_, height_;
    // width_ x height_ RGBA pixels: the texture's own, or the memory the decoder wrote them
    // to, taken as it is rather than copied. Filled by Finish when decoded in the
    // background or let go; null only then.
    using PixelMemory = std::shared_ptr<std::uint8_t[]>;
    mutable PixelMemory pixels_;
    mutable Job<PixelMemory> decoding_;  // on the engine's workers (engine/core/Workers.h)
    // The file decoded into this texture (at width_ x height_, shrunk if it is larger);
    // nothing once the pixels are the texture's own.
    std::shared_ptr<const Bytes> file_;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
};

// Texture pixels at a sprite's edges that stay unstretched when it is drawn sliced.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A region of a texture. Its rectangle, borders and pixels per unit count the pixels of
// the picture's file; a texture decoded smaller than its file (the size the screen shows
// it at) has fewer texels for each of them: `texelsPerPixel`.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;  // in the file's pixels, origin top-left
    SpriteBorder border;
    // File pixels per canvas unit: a sliced sprite's borders are drawn
    // border / pixelsPerUnit canvas units wide, whatever the image's size.
    float pixelsPerUnit = 1;
    Vec2 texelsPerPixel{1, 1};  // texture texels per file pixel, across and down

    // The sprite's part of its texture, 0..1 from the top-left.
    Rect TextureUv() const;

    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture,
                                         SpriteBorder border = {});
};

}  // namespace engine
