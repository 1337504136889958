#pragma once
// Draws an engine's scene with an SDL renderer: in the order of DrawOrder.h, images, raw
// images, text labels and particle effects, faded by canvas groups and clipped by masks.
// Works on any renderer: the window's, or a software one drawing into memory (headless
// screenshots, tests, benchmarks).
//
// A frame is recorded as a list of calls first and drawn after; calls that change no pixel
// (off the screen, hidden whole under an opaque rectangle) are left out. When the list is
// the same as the one drawn last and no texture changed, nothing visible moved, changed or
// animated: the frame is not drawn again (a phone's battery does not pay for it).
//
// A frame in which nothing was written that is drawn (no scene change counted since the
// last recording, engine/core/Drawn.h) is not even recorded: a still screen costs nothing.
// Nor is one in which only images were written that an opaque rectangle drawn after them
// hid whole in the last recording (their rectangles unchanged): a spinner turning under
// the page that has grown over it.
// Debug builds record it all the same and stop when it differs from the one drawn last:
// a change that was not counted would leave the screen behind the game.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/ImageMesh.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/media/Texture.h"

namespace engine {
class World;
class Component;
class GameObject;
class ParticleSystem;
class TextLabel;
struct DrawState;
}  // namespace engine

namespace engine::sdl {

// One call to the renderer.
struct DrawCall {
    enum class Kind : std::uint8_t { Fill, Copy, Geometry };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    SDL_Color color{};              // Fill: its colour; Copy: the texture's tint
    std::optional<SDL_Rect> clip;   // pixels
    SDL_Rect source{};              // Copy: texture pixels
    SDL_FRect area{};               // Fill, Copy: target pixels
    int firstIndex = 0, count = 0;  // Geometry: its part of the frame's indices
    bool unscaled = false;          // Copy: one texel to a pixel, on whole pixels
};

// A frame's calls; geometry shares one vertex pool.
struct DrawList {
    std::vector<DrawCall> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // into `vertices`, three a triangle
    void Clear();
    bool operator==(const DrawList& other) const;
};

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    // Records the scene and draws it (clearing the target first) unless it is the frame
    // drawn last and `redraw` is false; whether it drew. Does not present. Records nothing
    // when no scene change was counted since the last recording, and `redraw` is false.
    bool Render(const World& world, bool redraw = false);
    // Clears the target and draws the scene, changed or not; does not present it.
    void Draw(const World& world) { Render(world, true); }
    // The pixels drawn so far (rows from the top); nullptr when they cannot be read.
    std::shared_ptr<Texture> ReadPixels() const;

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    // Calls made to the renderer in the last frame drawn: neighbouring triangles of one
    // texture, blending and clip go in one call.
    int drawCalls() const { return drawCalls_; }
    // Runs of calls in one texture, blending, tint and clip in the last frame drawn: the
    // times the renderer changed its state.
    int stateChanges() const { return stateChanges_; }
    // The frames recorded (and compared with the one drawn last) so far.
    int recordings() const { return recordings_; }

private:
    void Record(const World& world);
    // Debug builds: a frame not recorded for want of a counted change is the one drawn last.
    void CheckNothingChanged(const World& world);
    // Whether every change since the last recording was written to an image that the
    // recording found hidden whole.
    bool OnlyHiddenImagesChanged(std::uint64_t since) const;
    void NoteImage(const Component& image, std::size_t size, const DrawState& state);
    void DrawSmallerPicturesShrunk();
    void ChooseSampling();
    void Submit();
    // Records a call, unless it draws nothing: off the target, clipped away or repainting
    // the background. `turned` geometry (the frame's last indices) may be cut finer.
    void Add(DrawCall call, bool turned = false);
    void CutLargeTriangles(DrawCall& call, const SDL_Rect& limit);
    static bool IsOpaqueRectangle(const DrawCall& call);  // paints every pixel it covers
    void DropCallsHiddenBy(const SDL_FRect& cover);
    SDL_FRect BoundsOf(const DrawCall& call) const;
    SDL_Rect LimitOf(const DrawCall& call) const;  // its clip, or the target
    // What a call can touch: its bounds inside its limit; nothing when they miss it.
    std::optional<SDL_FRect> Touched(const DrawCall& call) const;
    bool CoversTheTarget(const SDL_FRect& bounds) const;
    bool IsBackground(std::size_t call) const;  // of the frame being recorded
    bool RepaintsTheBackground(const DrawCall& call, const SDL_FRect& bounds) const;
    std::vector<std::size_t> DrawingOrder(std::size_t first);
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
    DrawList frame_;                  // being recorded
    DrawList shown_;                  // drawn last
    std::vector<SDL_FRect> touched_;  // what each recorded call can touch, target pixels
    float scale_ = 1, height_ = 0;    // canvas units to pixels; target height in pixels
    int width_ = 0;                   // target width in pixels
    float pixelsPerUnit_ = 1;
    std::optional<Rect> clip_;        // canvas units
    std::optional<SDL_Rect> clipPx_;  // the same in target pixels
    // The size each texture drawn shrunk was drawn at in the frame recorded last, pixels.
    std::unordered_map<SDL_Texture*, Vec2i> shownBefore_;
    int drawCalls_ = 0;
    int stateChanges_ = 0;
    int recordings_ = 0;
    std::optional<std::uint64_t> recordedAt_;  // SceneChanges() when recorded last
    // The next frame is recorded even when nothing changes: a texture uploaded in the last
    // one lets go of the engine's pixels there, a picture drawn smaller gets its copy.
    bool settling_ = false;
    bool shrinkPending_ = false;  // a picture drawn smaller for the first time, or resized
    // Of the last recording: each image and raw image drawn, where its rectangle could
    // paint (target pixels, clipped), and the opaque rectangles, each after the calls
    // recorded before it.
    struct Noted {
        const char* at;  // the component's memory
        std::size_t size;
        std::size_t after;  // calls added up to its own last
        std::optional<SDL_FRect> reach;
    };
    std::vector<Noted> images_;
    std::vector<std::pair<std::size_t, SDL_FRect>> covers_;
    std::size_t added_ = 0;  // calls added in the recording so far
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
