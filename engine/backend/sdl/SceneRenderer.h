#pragma once
// Draws an engine's scene with an SDL renderer: in the order of DrawOrder.h, images, raw
// images, text labels and particle effects, faded by canvas groups and clipped by masks.
// Works on any renderer: the window's, or a software one drawing into memory (headless
// screenshots, tests, benchmarks).
#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/sdl/ImageMesh.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/media/Texture.h"

namespace engine {
class Engine;
class GameObject;
class ParticleSystem;
class TextLabel;
struct DrawState;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    // Clears the target and draws the scene; does not present it.
    void Draw(const Engine& engine);
    // The pixels drawn so far (rows from the top); nullptr when they cannot be read.
    std::shared_ptr<Texture> ReadPixels() const;

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    int drawCalls() const { return drawCalls_; }  // in the last frame

private:
    void DrawObject(GameObject& object, const DrawState& state);
    // `snap` puts a plain copy on whole pixels (text stays sharp).
    void DrawMesh(const Mesh& mesh, const Affine& toCanvas, SDL_Texture* texture, Color color,
                  bool snap = false);
    void DrawLabel(const TextLabel& label, const DrawState& state);
    void DrawParticles(const ParticleSystem& system, const DrawState& state);
    void SetClip(const std::optional<Rect>& clip);
    Vec2 ToScreen(Vec2 canvas) const { return {canvas.x * scale_, height_ - canvas.y * scale_}; }

    SDL_Renderer* renderer_;
    TextureCache textures_;
    Mesh mesh_;
    std::vector<SDL_Vertex> vertices_;
    float scale_ = 1, height_ = 0;  // canvas units to pixels; target height in pixels
    float pixelsPerUnit_ = 1;
    std::optional<Rect> clip_;
    int drawCalls_ = 0;
};

// A software renderer drawing into memory, for runs without a window.
class OffscreenTarget {
public:
    explicit OffscreenTarget(Vec2i size);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    SceneRenderer& scene() { return *scene_; }
    bool ok() const { return scene_ != nullptr; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace engine::sdl
