#include "engine/backend/sdl/SceneRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RingMaterial.h"
#include "engine/media/TextLayout.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabelLayout.h"

namespace engine::sdl {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Draw(const Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    height_ = static_cast<float>(h);
    scale_ = height_ / 1000.f;
    pixelsPerUnit_ = TextPixelsPerUnit(engine);
    drawCalls_ = 0;
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    VisitInDrawOrder(engine, [this](GameObject& o, const DrawState& s) { DrawObject(o, s); });
    SetClip(std::nullopt);
    textures_.EndFrame();
    TextCache::Get().EndFrame();
}

void SceneRenderer::DrawObject(GameObject& object, const DrawState& state) {
    if (state.alpha <= 0) return;
    if (state.clip && (state.clip->width <= 0 || state.clip->height <= 0)) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        Component* c = component.get();
        if (auto* image = dynamic_cast<Image*>(c)) {
            Color color = image->color;
            color.a *= state.alpha;
            if (color.a <= 0) continue;
            const Rect local = object.rect.LocalRect();
            SDL_Texture* texture = nullptr;
            // A marker's ring is drawn with a ring texture of its thickness instead of the
            // sprite, made for the size it shows at.
            const float across =
                local.width * Vec2{state.toCanvas.a, state.toCanvas.b}.Length() * scale_;
            if (auto ring = RingTextureFor(image->material, static_cast<int>(across))) {
                texture = textures_.Get(ring);
                if (!texture) continue;
                mesh_.Clear();
                mesh_.AddQuad(local, {0, 0, 1, 1});
            } else {
                if (image->sprite) {
                    texture = textures_.Get(image->sprite->texture);
                    if (!texture) continue;
                }
                BuildImageMesh(*image, local, mesh_);
            }
            SetClip(state.clip);
            DrawMesh(mesh_, state.toCanvas, texture, color);
        } else if (auto* raw = dynamic_cast<RawImage*>(c)) {
            Color color = raw->color;
            color.a *= state.alpha;
            if (color.a <= 0) continue;
            SDL_Texture* texture = raw->texture ? textures_.Get(raw->texture) : nullptr;
            if (raw->texture && !texture) continue;
            BuildRawImageMesh(*raw, object.rect.LocalRect(), mesh_);
            SetClip(state.clip);
            DrawMesh(mesh_, state.toCanvas, texture, color);
        } else if (auto* label = dynamic_cast<TextLabel*>(c)) {
            DrawLabel(*label, state);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            DrawParticles(*particles, state);
        }
    }
}

void SceneRenderer::DrawLabel(const TextLabel& label, const DrawState& state) {
    const float alpha = label.color.a * state.alpha;
    if (alpha <= 0 || label.text.empty() || pixelsPerUnit_ <= 0) return;
    const TextSettings settings = TextSettingsOf(label, pixelsPerUnit_);
    TextCache& cache = TextCache::Get();
    const TextRaster& raster = cache.Raster(settings, label.color);
    const TextBlock& block = cache.Layout(settings);
    if (!raster.texture) return;
    SDL_Texture* texture = textures_.Get(raster.texture);
    if (!texture) return;
    const Rect placed = TextBlockRect(label, block, pixelsPerUnit_);
    const float w = static_cast<float>(raster.texture->width()) / pixelsPerUnit_;
    const float h = static_cast<float>(raster.texture->height()) / pixelsPerUnit_;
    const float left = placed.x + raster.origin.x / pixelsPerUnit_;
    const float top = placed.y + placed.height - raster.origin.y / pixelsPerUnit_;
    mesh_.Clear();
    mesh_.AddQuad({left, top - h, w, h}, {0, 0, 1, 1});
    // Colour tags are drawn into the raster; plain text is white and takes the label's tint.
    const Color tint = block.hasColorTags ? Color{1, 1, 1, alpha} : label.color.WithAlpha(alpha);
    SetClip(state.clip);
    DrawMesh(mesh_, state.toCanvas, texture, tint, true);
}

void SceneRenderer::DrawParticles(const ParticleSystem& system, const DrawState& state) {
    if (system.particles().empty()) return;
    SDL_Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};
    if (system.sprite && system.sprite->texture) {
        texture = textures_.Get(system.sprite->texture);
        if (!texture) return;
        const Sprite& s = *system.sprite;
        const float tw = static_cast<float>(s.texture->width());
        const float th = static_cast<float>(s.texture->height());
        uv = {s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
    }
    mesh_.Clear();
    std::vector<SDL_Color> colors;
    for (const ParticleSystem::Particle& p : system.particles()) {
        Color c = system.ColorOf(p);
        c.a *= state.alpha;
        if (c.a <= 0) continue;
        const float half = system.SizeOf(p) / 2;
        const Affine spin = Affine::Translate(p.position) * Affine::Rotate(p.rotation);
        const int base = static_cast<int>(mesh_.vertices.size());
        const Vec2 corners[4] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
        const Vec2 uvs[4] = {{uv.x, uv.y},
                             {uv.x + uv.width, uv.y},
                             {uv.x + uv.width, uv.y + uv.height},
                             {uv.x, uv.y + uv.height}};
        for (int k = 0; k < 4; ++k) {
            mesh_.vertices.push_back({spin.Apply(corners[k]), uvs[k]});
            colors.push_back(ToSdl(c));
        }
        mesh_.indices.insert(mesh_.indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (mesh_.vertices.empty()) return;
    SetClip(state.clip);
    vertices_.clear();
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const Vec2 p = ToScreen(state.toCanvas.Apply(mesh_.vertices[i].position));
        vertices_.push_back(
            {{p.x, p.y}, colors[i], {mesh_.vertices[i].uv.x, mesh_.vertices[i].uv.y}});
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
    ++drawCalls_;
}

void SceneRenderer::DrawMesh(const Mesh& mesh, const Affine& m, SDL_Texture* texture, Color color,
                             bool snap) {
    if (mesh.vertices.empty()) return;
    const SDL_Color c = ToSdl(color);
    ++drawCalls_;
    // A rectangle that is neither turned nor mirrored is a plain copy: the fastest path on
    // every renderer, and the software one blits it.
    if (mesh.IsSingleQuad() && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        const MeshVertex& topLeft = mesh.vertices[0];
        const MeshVertex& bottomRight = mesh.vertices[2];
        Vec2 a = ToScreen(m.Apply(topLeft.position)), b = ToScreen(m.Apply(bottomRight.position));
        if (snap) {
            const Vec2 size = b - a;
            a = {std::round(a.x), std::round(a.y)};
            b = a + size;
        }
        const SDL_FRect dst{a.x, a.y, b.x - a.x, b.y - a.y};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const float u0 = topLeft.uv.x * static_cast<float>(tw),
                    v0 = topLeft.uv.y * static_cast<float>(th);
        const float u1 = bottomRight.uv.x * static_cast<float>(tw);
        const float v1 = bottomRight.uv.y * static_cast<float>(th);
        const SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                           static_cast<int>(std::lround(u1 - u0)),
                           static_cast<int>(std::lround(v1 - v0))};
        if (src.w <= 0 || src.h <= 0) return;
        SDL_SetTextureBlendMode(texture, c.a == 255 && textures_.IsOpaque(texture)
                                             ? SDL_BLENDMODE_NONE
                                             : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    vertices_.clear();
    // Unturned meshes of several quads (sliced panels, fills) get whole-pixel corners, so
    // neighbouring quads share their edges exactly and no seam shows between them.
    const bool axisAligned = m.b == 0 && m.c == 0;
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = ToScreen(m.Apply(v.position));
        if (axisAligned) p = {std::round(p.x), std::round(p.y)};
        vertices_.push_back({{p.x, p.y}, c, {v.uv.x, v.uv.y}});
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // turned edges need it
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void SceneRenderer::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::lround(clip->x * scale_));
    const int x1 = static_cast<int>(std::lround((clip->x + clip->width) * scale_));
    const int y0 = static_cast<int>(std::lround(height_ - (clip->y + clip->height) * scale_));
    const int y1 = static_cast<int>(std::lround(height_ - clip->y * scale_));
    // An empty rectangle would switch clipping off: keep one pixel outside the target.
    const SDL_Rect r =
        x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

std::shared_ptr<Texture> SceneRenderer::ReadPixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    auto picture = std::make_shared<Texture>(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels(),
                             w * 4) != 0)
        return nullptr;
    // Window framebuffers may leave alpha undefined: a screenshot is opaque.
    std::uint8_t* p = picture->pixels();
    for (std::size_t i = 3; i < static_cast<std::size_t>(w) * h * 4; i += 4) p[i] = 255;
    picture->MarkChanged();
    return picture;
}

// --- offscreen -------------------------------------------------------------------------

OffscreenTarget::OffscreenTarget(Vec2i size) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) scene_ = std::make_unique<SceneRenderer>(renderer_);
}

OffscreenTarget::~OffscreenTarget() {
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine::sdl
