#include "engine/backend/sdl/TextureCache.h"

namespace engine::sdl {

namespace {
bool AllOpaque(const Texture& t) {
    const std::uint8_t* p = t.pixels();
    const std::size_t n =
        static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(t.height());
    for (std::size_t i = 0; i < n; ++i)
        if (p[i * 4 + 3] != 255) return false;
    return true;
}
}  // namespace

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    Entry& e = entries_[texture->id()];
    e.lastFrame = frame_;
    const bool fresh = !e.texture;
    if (fresh || e.width != texture->width() || e.height != texture->height()) {
        opaque_.erase(e.texture);
        SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture->width(), texture->height());
        if (!e.texture) {
            entries_.erase(texture->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.source = texture;
        e.width = texture->width();
        e.height = texture->height();
        e.filter = texture->filter;
        SDL_SetTextureScaleMode(
            e.texture, e.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    if (fresh || e.version != texture->version()) {
        SDL_UpdateTexture(e.texture, nullptr, texture->pixels(), texture->width() * 4);
        e.version = texture->version();
        opaque_[e.texture] = AllOpaque(*texture);
        ++uploads_;
    }
    if (e.filter != texture->filter) {
        e.filter = texture->filter;
        SDL_SetTextureScaleMode(
            e.texture, e.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return e.texture;
}

bool TextureCache::IsOpaque(SDL_Texture* texture) const {
    auto it = opaque_.find(texture);
    return it != opaque_.end() && it->second;
}

void TextureCache::EndFrame() {
    ++frame_;
    // A few seconds' grace: a popup closed and opened again finds its textures still there.
    constexpr std::uint64_t kKeepFrames = 600;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired() || it->second.lastFrame + kKeepFrames < frame_) {
            opaque_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
