#include "engine/media/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};

void InitImageCodecs() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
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
}  // namespace

Texture::Texture(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0),
      id_(g_nextId.fetch_add(1, std::memory_order_relaxed)) {}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    InitImageCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->pixels() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

void Texture::ReleaseThreadState() {
    SDL_TLSCleanup();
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
        pixels_.data() + (static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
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
