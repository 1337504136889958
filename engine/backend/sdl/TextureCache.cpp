#include "engine/backend/sdl/TextureCache.h"

#include <utility>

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
    Clear();
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    Entry& e = entries_[texture->id()];
    e.lastFrame = frame_;
    const bool fresh = !e.texture;
    if (fresh || e.width != texture->width() || e.height != texture->height()) {
        traits_.erase(e.texture);
        SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture->width(), texture->height());
        if (!e.texture) {
            entries_.erase(texture->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.source = texture;
        traits_[e.texture].id = texture->id();
        e.width = texture->width();
        e.height = texture->height();
        e.filter = texture->filter;
        SetFilter(e);
    }
    if (fresh || e.version != texture->version()) {
        const Texture& source = *texture;  // read, not written: its file stays
        SDL_UpdateTexture(e.texture, nullptr, source.pixels(), source.width() * 4);
        e.version = source.version();
        traits_[e.texture].opaque = AllOpaque(source);
        ++uploads_;
        e.uploadedFrame = frame_;
        e.holdsPixels = true;
    }
    if (e.filter != texture->filter) {
        e.filter = texture->filter;
        SetFilter(e);
    }
    return e.texture;
}

void TextureCache::Clear() {
    for (auto& [id, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [key, copy] : shrunk_) SDL_DestroyTexture(copy.texture);
    entries_.clear();
    shrunk_.clear();
    traits_.clear();
}

void TextureCache::SetFilter(const Entry& e) {
    SDL_SetTextureScaleMode(
        e.texture, e.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    traits_[e.texture].pointFiltered = e.filter == FilterMode::Point;
}

bool TextureCache::IsOpaque(SDL_Texture* texture) const {
    auto it = traits_.find(texture);
    return it != traits_.end() && it->second.opaque;
}

bool TextureCache::IsPointFiltered(SDL_Texture* texture) const {
    auto it = traits_.find(texture);
    return it != traits_.end() && it->second.pointFiltered;
}

SDL_Texture* TextureCache::Shrunk(SDL_Texture* texture, Vec2i size) {
    const auto traits = traits_.find(texture);
    if (traits == traits_.end() || traits->second.id == 0) return nullptr;
    const std::uint64_t id = traits->second.id;
    const Entry& e = entries_.at(id);
    const std::shared_ptr<Texture> source = e.source.lock();
    if (!source) return nullptr;
    const std::tuple key{id, size.x, size.y};
    ShrunkCopy& copy = shrunk_[key];
    copy.lastFrame = frame_;
    if (copy.texture && copy.version == e.version) return copy.texture;
    if (!copy.texture) {
        copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, size.x, size.y);
        if (!copy.texture) {
            shrunk_.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeNearest);
    }
    const std::shared_ptr<Texture> small = std::as_const(*source).Shrunk(size);
    source->ReleasePixels();  // decoded again for the copy, if they had been let go
    SDL_UpdateTexture(copy.texture, nullptr, std::as_const(*small).pixels(), small->width() * 4);
    copy.version = e.version;
    traits_[copy.texture].opaque = AllOpaque(*small);
    ++uploads_;
    return copy.texture;
}

void TextureCache::EndFrame() {
    // The renderer has the pixels of what it uploaded; a decoded picture gets them from its
    // file again if it is ever uploaded anew (evicted, or the device reset). They are let
    // go a frame after the upload, once a picture drawn smaller had its shrunk copy made
    // from them (the size it is drawn at must hold for two frames): decoding it again for
    // the copy would cost the frame its time and, for a moment, more memory than it saves.
    for (auto& [id, e] : entries_) {
        if (!e.holdsPixels || e.uploadedFrame + 1 > frame_) continue;
        if (const std::shared_ptr<Texture> source = e.source.lock()) source->ReleasePixels();
        e.holdsPixels = false;
    }
    ++frame_;
    // A few seconds' grace: a popup closed and opened again finds its textures still there.
    constexpr std::uint64_t kKeepFrames = 600;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired() || it->second.lastFrame + kKeepFrames < frame_) {
            traits_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = shrunk_.begin(); it != shrunk_.end();) {
        if (!entries_.contains(std::get<0>(it->first)) ||
            it->second.lastFrame + kKeepFrames < frame_) {
            traits_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = shrunk_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
