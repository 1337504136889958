#pragma once
// Textures on the renderer, one per engine texture: uploaded on first use, uploaded again
// when the texture's version changes, let go once the texture is gone or unused for a
// while. The filter follows Texture::filter. A frame after its upload, a decoded picture
// lets go of the engine's copy of its pixels (Texture::ReleasePixels): one copy of each
// picture is held, the renderer's.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/media/Texture.h"

namespace engine::sdl {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The renderer's copy of `texture`, up to date; nullptr when it cannot be uploaded.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
    // Whether a texture given by Get has no transparent pixel: drawn without blending when
    // its tint is opaque too, which the software renderer copies much faster.
    bool IsOpaque(SDL_Texture* texture) const;
    // Whether its texture asks for point sampling (FilterMode::Point).
    bool IsPointFiltered(SDL_Texture* texture) const;
    // A texture given by Get, shrunk to `size` (smaller) by averaging the texels each pixel
    // covers, as Texture::Shrunk does; nullptr when it cannot be made. Drawn one texel to
    // a pixel, it costs a software GL far less than the larger one sampled bilinearly, and
    // looks as good. Kept, and let go, as the texture it comes from.
    SDL_Texture* Shrunk(SDL_Texture* texture, Vec2i size);
    // Called once a drawn frame: lets go of textures that are gone or long unused.
    void EndFrame();
    // Forgets every texture, to upload each again at its next use: after the render device
    // was reset, the renderer's textures are gone.
    void Clear();
    std::size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        int width = 0, height = 0;
        bool opaque = false;
        std::uint64_t lastFrame = 0;
        std::uint64_t uploadedFrame = 0;
        bool holdsPixels = false;  // the engine texture's, not yet let go since the upload
    };
    void SetFilter(const Entry& e);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    struct Traits {
        std::uint64_t id = 0;  // of the engine texture; 0 for a shrunk copy
        bool opaque = false;
        bool pointFiltered = false;
    };
    struct ShrunkCopy {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;  // of the engine texture it was made from
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<SDL_Texture*, Traits> traits_;
    std::map<std::tuple<std::uint64_t, int, int>, ShrunkCopy> shrunk_;  // by id and size
    std::uint64_t frame_ = 0;
    int uploads_ = 0;
};

}  // namespace engine::sdl
