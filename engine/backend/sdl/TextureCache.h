#pragma once
// Textures on the renderer, one per engine texture: uploaded on first use, uploaded again
// when the texture's version changes, let go once the texture is gone or unused for a
// while. The filter follows Texture::filter.
#include <SDL.h>

#include <cstdint>
#include <memory>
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
    // Called once a drawn frame: lets go of textures that are gone or long unused.
    void EndFrame();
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
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<SDL_Texture*, bool> opaque_;
    std::uint64_t frame_ = 0;
    int uploads_ = 0;
};

}  // namespace engine::sdl
