#include "engine/media/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/media/PngReader.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};

// Before the first decode on any thread. SDL shares the description of each RGB pixel
// format between all the surfaces that use it and frees it with the last of them; threads
// decoding side by side would allocate and free the same ones (behind a lock of SDL's own
// that the thread sanitizer cannot see). The formats the decoders use are held for the
// whole run instead.
//
// SDL keeps state per thread as well (the last error text), which it frees only when asked
// (SDL_TLSCleanup): each thread that reaches the decoders frees its own as it ends.
struct SdlThreadState {
    ~SdlThreadState() { SDL_TLSCleanup(); }
};

void InitImageCodecs() {
    static thread_local const SdlThreadState threadState;
    (void)threadState;
    static const bool ready = [] {
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
        for (Uint32 format :
             {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB24,
              SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888})
            SDL_AllocFormat(format);
        return true;
    }();
    (void)ready;
}

// A surface over the texture's pixels, for the encoders.
SDL_Surface* WrapPixels(const Texture& t) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(t.pixels()), t.width(),
                                              t.height(), 32, t.width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

// An SDL stream over a growing byte vector: the encoders write straight into memory, with
// no temporary file (a phone may have no writable temporary folder).
struct GrowingBuffer {
    Bytes* data;
    std::size_t position = 0;
};

GrowingBuffer& BufferOf(SDL_RWops* rw) {
    return *static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
}

SDL_RWops* OpenGrowingBuffer(GrowingBuffer* buffer) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = buffer;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(BufferOf(ctx).data->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        GrowingBuffer& b = BufferOf(ctx);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.position)
                                                    : static_cast<Sint64>(b.data->size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        b.position = static_cast<std::size_t>(base + offset);
        return base + offset;
    };
    rw->read = [](SDL_RWops* ctx, void* dst, size_t size, size_t count) -> size_t {
        GrowingBuffer& b = BufferOf(ctx);
        if (size == 0 || b.position >= b.data->size()) return 0;
        const size_t n = std::min(count, (b.data->size() - b.position) / size);
        std::memcpy(dst, b.data->data() + b.position, n * size);
        b.position += n * size;
        return n;
    };
    rw->write = [](SDL_RWops* ctx, const void* src, size_t size, size_t count) -> size_t {
        GrowingBuffer& b = BufferOf(ctx);
        const size_t n = size * count;
        if (b.position + n > b.data->size()) b.data->resize(b.position + n);
        if (n > 0) std::memcpy(b.data->data() + b.position, src, n);
        b.position += n;
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

template <class Save>
Bytes Encode(const Texture& t, Save save) {
    InitImageCodecs();
    Bytes out;
    SDL_Surface* surface = WrapPixels(t);
    if (!surface) return out;
    GrowingBuffer buffer{&out};
    SDL_RWops* rw = OpenGrowingBuffer(&buffer);
    const bool saved = rw && save(surface, rw) == 0;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    if (!saved) out.clear();
    return out;
}
// The picture formats the game reads, told by their first bytes. Each is handed to its own
// loader only: the decoder's general entry would try every format it knows (SVG, TGA, ...).
enum class Format { None, Png, Jpeg };

Format FormatOf(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), b.begin()))
        return Format::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
    return Format::None;
}

unsigned BigEndian16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<unsigned>(b[at]) << 8 | b[at + 1];
}

// Width and height as the header gives them, read before any pixel is decoded: a file of a
// few kilobytes can claim a picture of gigabytes.
//
// A PNG's chunks are walked to its end as well: each one must lie whole inside the bytes.
// The decoder ignores a read that comes up short and goes on with stale bytes, so a chunk
// that claims more than is there can make it loop for ever.
std::optional<Vec2i> PngSize(std::span<const std::uint8_t> b) {
    const auto big32 = [&](std::size_t at) {
        return std::uint64_t{BigEndian16(b, at)} << 16 | BigEndian16(b, at + 2);
    };
    std::optional<Vec2i> size;
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint64_t length = big32(at);
        const auto type = b.subspan(at + 4, 4);
        if (length > b.size() - at - 12) return std::nullopt;  // runs past the end
        if (!size) {
            // The first chunk is IHDR: width, height.
            if (!std::equal(type.begin(), type.end(), "IHDR") || length < 8) return std::nullopt;
            const std::uint64_t w = big32(at + 8), h = big32(at + 12);
            if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
            size = Vec2i{static_cast<int>(w), static_cast<int>(h)};
        }
        if (std::equal(type.begin(), type.end(), "IEND")) return size;
        at += 12 + static_cast<std::size_t>(length);
    }
    return std::nullopt;  // cut short before its end
}

// A JPEG cut short decodes with a warning and a grey rest: the whole file ends with the
// end-of-image marker (some writers pad after it with zero bytes). In the entropy-coded
// data every FF byte is followed by 00 or a restart marker, so a cut one cannot end so.
bool JpegIsWhole(std::span<const std::uint8_t> b) {
    std::size_t end = b.size();
    while (end > 0 && b[end - 1] == 0x00) --end;
    return end >= 4 && b[end - 2] == 0xFF && b[end - 1] == 0xD9;
}

std::optional<Vec2i> JpegSize(std::span<const std::uint8_t> b) {
    if (!JpegIsWhole(b)) return std::nullopt;
    // Markers after the start of image: each FF xx, most with a 16-bit length; a start of
    // frame (C0..CF but C4, C8 and CC) holds precision, height, width.
    for (std::size_t at = 2; at + 4 <= b.size();) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            return Vec2i{static_cast<int>(BigEndian16(b, at + 7)),
                         static_cast<int>(BigEndian16(b, at + 5))};
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
        at += 2 + BigEndian16(b, at + 2);
    }
    return std::nullopt;
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(std::make_shared<std::uint8_t[]>(static_cast<std::size_t>(width_) *
                                               static_cast<std::size_t>(height_) * 4)),
      id_(g_nextId.fetch_add(1, std::memory_order_relaxed)) {}

Texture::Texture(int width, int height, Pending)
    : width_(width), height_(height), id_(g_nextId.fetch_add(1, std::memory_order_relaxed)) {}

namespace {

using PixelMemory = std::shared_ptr<std::uint8_t[]>;

// Memory for `count` RGBA pixels, left as it is: whoever asks writes every one.
PixelMemory PixelsToWrite(std::size_t count) {
    return std::make_shared_for_overwrite<std::uint8_t[]>(count * 4);
}

std::optional<RgbaPixels> DecodePixels(std::span<const std::uint8_t> bytes) {
    if (!Texture::PictureSize(bytes)) return std::nullopt;
    if (FormatOf(bytes) == Format::Png)
        if (std::optional<RgbaPixels> png = ReadRgbaPng(bytes)) return png;
    InitImageCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* decoded = FormatOf(bytes) == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (decoded && SDL_ISPIXELFORMAT_INDEXED(decoded->format->format)) {
        // A palette's pixels are looked up a surface at a time.
        SDL_Surface* lookedUp = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        decoded = lookedUp;
    }
    if (!decoded) return std::nullopt;
    // A picture decoded as rows of RGBA with nothing between them (PNGs with alpha) is
    // taken in the decoder's memory; any other is converted into memory of its own in one
    // pass (JPEGs decode as RGB): the conversions and copies had taken half the time of
    // decoding a level's two pictures.
    const int rowBytes = decoded->w * 4;
    RgbaPixels out{decoded->w, decoded->h, nullptr};
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 && decoded->pitch == rowBytes &&
        !SDL_MUSTLOCK(decoded)) {
        out.rgba = PixelMemory(static_cast<std::uint8_t*>(decoded->pixels),
                               [decoded](std::uint8_t*) { SDL_FreeSurface(decoded); });
        return out;
    }
    out.rgba = PixelsToWrite(static_cast<std::size_t>(decoded->w) * decoded->h);
    const int converted =
        SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels,
                          decoded->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.get(), rowBytes);
    SDL_FreeSurface(decoded);
    if (converted != 0) return std::nullopt;
    return out;
}

// How the pixels of one axis, `from` long, fall into `to` (at most `from`) shrunk ones:
// each shrunk pixel averages the source pixels it covers, edge pixels by the part covered.
struct Footprint {
    int first;
    std::vector<float> weights;  // of pixels first, first + 1, ...; they add up to 1
};
std::vector<Footprint> Footprints(int from, int to) {
    std::vector<Footprint> out(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        Footprint& f = out[static_cast<std::size_t>(i)];
        f.first = static_cast<int>(begin);
        for (int j = f.first; j < from && j < end; ++j)
            f.weights.push_back(static_cast<float>(
                (std::min<double>(j + 1, end) - std::max<double>(j, begin)) / step));
    }
    return out;
}

// Colours are averaged weighted by their alpha, so the invisible colour of transparent
// pixels never darkens an edge.
PixelMemory ShrinkPixels(const std::uint8_t* rgba, int width, int height, Vec2i size) {
    const auto across = Footprints(width, size.x), down = Footprints(height, size.y);
    // A source row shrunk across, into alpha-weighted floats. One row is held at a time: the
    // rows of a shrunk row follow each other, and only the last of them can be the first
    // of the next (a whole picture of floats would be four times its pixels).
    std::vector<float> shrunkRow(static_cast<std::size_t>(size.x) * 4);
    int rowHeld = -1;
    const auto acrossRow = [&](int y) -> const float* {
        if (y == rowHeld) return shrunkRow.data();
        rowHeld = y;
        std::fill(shrunkRow.begin(), shrunkRow.end(), 0.f);
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        float* out = shrunkRow.data();
        for (int x = 0; x < size.x; ++x, out += 4) {
            const Footprint& f = across[static_cast<std::size_t>(x)];
            for (std::size_t k = 0; k < f.weights.size(); ++k) {
                const std::uint8_t* p = row + (static_cast<std::size_t>(f.first) + k) * 4;
                const float a = f.weights[k] * p[3];
                out[0] += a * p[0];
                out[1] += a * p[1];
                out[2] += a * p[2];
                out[3] += a;
            }
        }
        return shrunkRow.data();
    };
    PixelMemory out = PixelsToWrite(static_cast<std::size_t>(size.x) * size.y);
    std::vector<float> sum(static_cast<std::size_t>(size.x) * 4);
    for (int y = 0; y < size.y; ++y) {
        std::fill(sum.begin(), sum.end(), 0.f);
        const Footprint& f = down[static_cast<std::size_t>(y)];
        for (std::size_t k = 0; k < f.weights.size(); ++k) {
            const float* row = acrossRow(f.first + static_cast<int>(k));
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += f.weights[k] * row[i];
        }
        std::uint8_t* dst = out.get() + static_cast<std::size_t>(y) * size.x * 4;
        for (int x = 0; x < size.x; ++x) {
            const float* p = sum.data() + static_cast<std::size_t>(x) * 4;
            for (int c = 0; c < 3; ++c)
                dst[x * 4 + c] =
                    p[3] > 0 ? static_cast<std::uint8_t>(std::lround(std::min(255.f, p[c] / p[3])))
                             : 0;
            dst[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::min(255.f, p[3])));
        }
    }
    return out;
}

// The file's pixels at `size`: decoded, and shrunk when the file is larger. Null when the
// bytes do not decode.
PixelMemory DecodeAtSize(std::span<const std::uint8_t> bytes, Vec2i size) {
    std::optional<RgbaPixels> decoded = DecodePixels(bytes);
    if (!decoded) return nullptr;
    if (Vec2i{decoded->width, decoded->height} == size) return std::move(decoded->rgba);
    return ShrinkPixels(decoded->rgba.get(), decoded->width, decoded->height, size);
}

}  // namespace

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes) {
    std::optional<RgbaPixels> decoded = DecodePixels(bytes);
    if (!decoded) return nullptr;
    auto texture =
        std::shared_ptr<Texture>(new Texture(decoded->width, decoded->height, Pending{}));
    texture->pixels_ = std::move(decoded->rgba);
    texture->file_ = std::make_shared<const Bytes>(bytes.begin(), bytes.end());
    return texture;
}

std::vector<std::shared_ptr<Texture>> Texture::DecodeAll(
    std::span<const std::optional<Bytes>> files) {
    const auto decode = [files](std::size_t i) {
        return files[i] ? Decode(*files[i]) : std::shared_ptr<Texture>();
    };
    // Each picture but the first goes to the front of the workers' queue, and is decoded by
    // a worker or, when none has started it by then (all busy with background decodes), by
    // this thread as it asks for it: never slower than decoding in turn. The work refers to
    // the caller's bytes, which outlive it: every job is waited for here.
    std::vector<Job<std::shared_ptr<Texture>>> others;
    for (std::size_t i = 1; i < files.size(); ++i)
        others.push_back(
            Workers::Shared().Run([decode, i] { return decode(i); }, Workers::Turn::Next));
    std::vector<std::shared_ptr<Texture>> out;
    out.reserve(files.size());
    if (!files.empty()) out.push_back(decode(0));
    for (Job<std::shared_ptr<Texture>>& other : others) out.push_back(other.Get());
    return out;
}

std::optional<Vec2i> Texture::PictureSize(std::span<const std::uint8_t> bytes) {
    const Format format = FormatOf(bytes);
    if (format == Format::None ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    const std::optional<Vec2i> size = format == Format::Png ? PngSize(bytes) : JpegSize(bytes);
    if (!size || size->x < 1 || size->y < 1 || size->x > kLargestSide || size->y > kLargestSide)
        return std::nullopt;
    return size;
}

std::shared_ptr<Texture> Texture::DecodeInBackground(Bytes bytes, Vec2i size) {
    const std::optional<Vec2i> own = PictureSize(bytes);
    if (!own) return nullptr;
    size = {std::clamp(size.x, 1, own->x), std::clamp(size.y, 1, own->y)};
    auto texture = std::shared_ptr<Texture>(new Texture(size.x, size.y, Pending{}));
    texture->file_ = std::make_shared<const Bytes>(std::move(bytes));
    texture->decoding_ =
        Workers::Shared().Run([file = texture->file_, size] { return DecodeAtSize(*file, size); });
    return texture;
}

std::shared_ptr<Texture> Texture::Shrunk(Vec2i size) const {
    size = {std::clamp(size.x, 1, width_), std::clamp(size.y, 1, height_)};
    auto texture = std::shared_ptr<Texture>(new Texture(size.x, size.y, Pending{}));
    texture->pixels_ = ShrinkPixels(pixels(), width_, height_, size);
    texture->filter = filter;
    return texture;
}

std::uint8_t* Texture::pixels() {
    Finish();
    file_.reset();
    return pixels_.get();
}

bool Texture::ReleasePixels() {
    if (!file_ || decoding_) return false;
    pixels_.reset();
    return true;
}

void Texture::Finish() const {
    if (decoding_)
        pixels_ = decoding_.Get();
    else if (!pixels_ && file_)
        pixels_ = DecodeAtSize(*file_, {width_, height_});
    else
        return;
    if (!pixels_) {
        log::Error("texture: a picture of %d x %d did not decode", width_, height_);
        pixels_ = std::make_shared<std::uint8_t[]>(static_cast<std::size_t>(width_) * height_ * 4);
    }
}

Bytes Texture::EncodePng() const {
    return Encode(*this, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

Bytes Texture::EncodeJpg(int quality) const {
    return Encode(*this, [quality](SDL_Surface* s, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(s, rw, 0, quality);
    });
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p =
        pixels() + (static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

Rect Sprite::TextureUv() const {
    if (!texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()) / texelsPerPixel.x;
    const float h = static_cast<float>(texture->height()) / texelsPerPixel.y;
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, SpriteBorder border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture)
        sprite->rect = {0, 0, static_cast<float>(texture->width()),
                        static_cast<float>(texture->height())};
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

}  // namespace engine
