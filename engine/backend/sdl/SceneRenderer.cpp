#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Drawn.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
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

// --- the frame's calls ------------------------------------------------------------------

namespace {

template <class T>
bool SameBytes(const T& a, const T& b) {
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T> ||
                  sizeof(T) % 4 == 0);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a.has_value() == b.has_value() && (!a || SameBytes(*a, *b));
}

bool Same(const DrawCall& a, const DrawCall& b) {
    return a.kind == b.kind && a.blend == b.blend && a.texture == b.texture &&
           SameBytes(a.color, b.color) && SameClip(a.clip, b.clip) &&
           SameBytes(a.source, b.source) && SameBytes(a.area, b.area) && a.count == b.count &&
           a.unscaled == b.unscaled;
}

// Geometry that can go to the renderer in one call with the geometry before it.
bool Joins(const DrawCall& previous, const DrawCall& next) {
    return previous.kind == DrawCall::Kind::Geometry && next.kind == DrawCall::Kind::Geometry &&
           previous.texture == next.texture && previous.blend == next.blend &&
           SameClip(previous.clip, next.clip) &&
           previous.firstIndex + previous.count == next.firstIndex;
}

bool SameState(const DrawCall& a, const DrawCall& b) {
    return a.kind == b.kind && a.texture == b.texture && a.blend == b.blend &&
           SameClip(a.clip, b.clip) &&
           (a.kind == DrawCall::Kind::Geometry || SameBytes(a.color, b.color));
}

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// A copy within half a pixel of its texels' own size is drawn at that size on whole
// pixels (as text is), where each pixel takes one texel: any sampling draws the same.
void SnapUnscaled(DrawCall& call) {
    const auto w = static_cast<float>(call.source.w), h = static_cast<float>(call.source.h);
    if (std::abs(call.area.w - w) >= 0.5f || std::abs(call.area.h - h) >= 0.5f) return;
    call.area = {std::round(call.area.x), std::round(call.area.y), w, h};
    call.unscaled = true;
}

// Twice the area of a triangle, in pixels.
float DoubleArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

bool Touches(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_Rect& r) {
    const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    return x1 > static_cast<float>(r.x) && x0 < static_cast<float>(r.x + r.w) &&
           y1 > static_cast<float>(r.y) && y0 < static_cast<float>(r.y + r.h);
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mean = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mean(a.color.r, b.color.r), mean(a.color.g, b.color.g), mean(a.color.b, b.color.b),
             mean(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// SDL's software renderer finds a textured triangle's texels with 32-bit sums of a texel
// coordinate times four times the triangle's doubled area: half their range, for its
// rounding of the corners first.
constexpr float kSoftwareTriangleLimit = 1 << 30;

}  // namespace

void DrawList::Clear() {
    calls.clear();
    vertices.clear();
    indices.clear();
}

// Geometry is compared by the triangles it draws, not by where they lie in the pools: a
// call hidden by a later one leaves its vertices and indices behind there.
bool DrawList::operator==(const DrawList& other) const {
    if (calls.size() != other.calls.size() ||
        !std::equal(calls.begin(), calls.end(), other.calls.begin(), Same))
        return false;
    for (std::size_t c = 0; c < calls.size(); ++c) {
        const int first = calls[c].firstIndex, otherFirst = other.calls[c].firstIndex;
        for (int k = 0; k < calls[c].count; ++k) {
            const SDL_Vertex& a = vertices[static_cast<std::size_t>(indices[first + k])];
            const SDL_Vertex& b =
                other.vertices[static_cast<std::size_t>(other.indices[otherFirst + k])];
            if (!SameBytes(a, b)) return false;
        }
    }
    return true;
}

// --- recording and drawing -------------------------------------------------------------

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {}

bool SceneRenderer::Render(const World& world, bool redraw) {
    const std::uint64_t changes = SceneChanges();
    if (!redraw && !settling_ && recordedAt_ &&
        (*recordedAt_ == changes || OnlyHiddenImagesChanged(*recordedAt_))) {
        recordedAt_ = changes;
        ListWrittenFieldsFromNow();
        CheckNothingChanged(world);
        return false;
    }
    recordedAt_ = changes;
    ListWrittenFieldsFromNow();
    ++recordings_;
    const int uploadsBefore = textures_.uploads();
    Record(world);
    // A texture uploaded again changed its pixels under the same calls.
    const bool uploaded = textures_.uploads() != uploadsBefore;
    settling_ = uploaded || shrinkPending_;
    const bool changed = redraw || uploaded || !(frame_ == shown_);
    if (changed) Submit();
    std::swap(frame_, shown_);
    return changed;
}

bool SceneRenderer::OnlyHiddenImagesChanged(std::uint64_t since) const {
    const auto fields = FieldsWrittenSince(since);
    if (!fields || fields->empty()) return false;
    for (const void* written : *fields) {
        const char* field = static_cast<const char*>(written);
        const auto noted = std::find_if(images_.begin(), images_.end(), [&](const Noted& n) {
            return field >= n.at && field < n.at + n.size;
        });
        if (noted == images_.end()) return false;
        if (!noted->reach) continue;  // it can paint no pixel
        const SDL_FRect& r = *noted->reach;
        const bool hidden = std::any_of(covers_.begin(), covers_.end(), [&](const auto& cover) {
            const SDL_FRect& c = cover.second;
            return cover.first > noted->after && std::floor(r.x) >= std::ceil(c.x) &&
                   std::floor(r.y) >= std::ceil(c.y) &&
                   std::ceil(r.x + r.w) <= std::floor(c.x + c.w) &&
                   std::ceil(r.y + r.h) <= std::floor(c.y + c.h);
        });
        if (!hidden) return false;
    }
    return true;
}

void SceneRenderer::NoteImage(const Component& image, std::size_t size, const DrawState& state) {
    const Rect local = image.gameObject().rect.LocalRect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner : {local.Min(), local.Max(), Vec2{local.x, local.y + local.height},
                        Vec2{local.x + local.width, local.y}}) {
        const Vec2 p = ToScreen(state.toCanvas.Apply(corner));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    DrawCall probe;
    probe.area = {x0, y0, x1 - x0, y1 - y0};
    probe.clip = clipPx_;
    images_.push_back({reinterpret_cast<const char*>(&image), size, added_, Touched(probe)});
}

void SceneRenderer::CheckNothingChanged([[maybe_unused]] const World& world) {
#ifndef NDEBUG
    const int uploadsBefore = textures_.uploads();
    Record(world);
    const bool same = textures_.uploads() == uploadsBefore && frame_ == shown_;
    if (!same)
        log::Error("renderer: the scene changed with no change counted (engine/core/Drawn.h)");
    assert(same && "a change to what is drawn was not counted");
#endif
}

void SceneRenderer::Record(const World& world) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    width_ = w;
    height_ = static_cast<float>(h);
    scale_ = height_ / 1000.f;
    pixelsPerUnit_ = TextPixelsPerUnit(world);
    frame_.Clear();
    touched_.clear();
    images_.clear();
    covers_.clear();
    added_ = 0;
    clip_.reset();
    clipPx_.reset();
    VisitInDrawOrder(world, [this](GameObject& o, const DrawState& s) { DrawObject(o, s); });
    DrawSmallerPicturesShrunk();
    textures_.EndFrame();
    TextCache::Get().EndFrame();
}

SDL_FRect SceneRenderer::BoundsOf(const DrawCall& call) const {
    if (call.kind != DrawCall::Kind::Geometry) return call.area;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = call.firstIndex; k < call.firstIndex + call.count; ++k) {
        const SDL_FPoint p = frame_.vertices[static_cast<std::size_t>(frame_.indices[k])].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect SceneRenderer::LimitOf(const DrawCall& call) const {
    return call.clip ? *call.clip : SDL_Rect{0, 0, width_, static_cast<int>(height_)};
}

std::optional<SDL_FRect> SceneRenderer::Touched(const DrawCall& call) const {
    const SDL_FRect bounds = BoundsOf(call);
    const SDL_Rect limit = LimitOf(call);
    const float x0 = std::max(bounds.x, static_cast<float>(limit.x));
    const float y0 = std::max(bounds.y, static_cast<float>(limit.y));
    const float x1 = std::min(bounds.x + bounds.w, static_cast<float>(limit.x + limit.w));
    const float y1 = std::min(bounds.y + bounds.h, static_cast<float>(limit.y + limit.h));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

void SceneRenderer::Add(DrawCall call, bool turned) {
    ++added_;
    call.clip = clipPx_;
    const std::optional<SDL_FRect> touched = Touched(call);
    if (!touched) return;  // off the screen, or clipped away whole
    const SDL_FRect bounds = *touched;
    const SDL_Rect limit = LimitOf(call);
    if (IsOpaqueRectangle(call)) {
        DropCallsHiddenBy(bounds);
        covers_.emplace_back(added_, bounds);
    }
    if (RepaintsTheBackground(call, bounds)) return;
    if (turned) CutLargeTriangles(call, limit);
    if (call.kind == DrawCall::Kind::Geometry && call.count == 0) return;
    frame_.calls.push_back(call);
    touched_.push_back(bounds);
}

bool SceneRenderer::IsOpaqueRectangle(const DrawCall& call) {
    return call.kind != DrawCall::Kind::Geometry && call.blend == SDL_BLENDMODE_NONE;
}

// What an opaque rectangle hides whole is not drawn: a spinner turning under a list that
// has grown over it changes no pixel, and the frame stays the one drawn last. A call is
// hidden when every pixel it can touch lies whole inside the rectangle, which every
// renderer paints, however it rounds the rectangle's edges.
void SceneRenderer::DropCallsHiddenBy(const SDL_FRect& cover) {
    const float left = std::ceil(cover.x), top = std::ceil(cover.y);
    const float right = std::floor(cover.x + cover.w), bottom = std::floor(cover.y + cover.h);
    const auto hidden = [&](const SDL_FRect& r) {
        return std::floor(r.x) >= left && std::floor(r.y) >= top && std::ceil(r.x + r.w) <= right &&
               std::ceil(r.y + r.h) <= bottom;
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < frame_.calls.size(); ++i) {
        if (hidden(touched_[i])) continue;
        frame_.calls[kept] = frame_.calls[i];
        touched_[kept] = touched_[i];
        ++kept;
    }
    frame_.calls.resize(kept);
    touched_.resize(kept);
}

// A triangle large enough to overflow the software renderer's sums (the win screen's rays
// at a large scale, a pinched picture turned) made it read far outside the texture, and
// crash. Every triangle of such a call is cut in four, as many times as its largest one
// needs: all of them alike, so that neighbours are cut at the same points and no seam
// opens between them. The parts that miss the target are left out. Any renderer draws
// the same picture from the smaller triangles. Upright rectangles never need it: the
// software renderer copies them as rectangles.
void SceneRenderer::CutLargeTriangles(DrawCall& call, const SDL_Rect& limit) {
    std::vector<SDL_Vertex>& vertices = frame_.vertices;
    std::vector<int>& indices = frame_.indices;
    assert(call.firstIndex + call.count == static_cast<int>(indices.size()));  // the last call
    int tw = 1, th = 1;
    if (call.texture) SDL_QueryTexture(call.texture, nullptr, nullptr, &tw, &th);
    const float texels = static_cast<float>(std::max({tw, th, 1}));
    std::vector<std::array<int, 3>> triangles;
    float largest = 0;
    for (int k = call.firstIndex; k + 2 < call.firstIndex + call.count; k += 3) {
        triangles.push_back({indices[k], indices[k + 1], indices[k + 2]});
        largest = std::max(
            largest, DoubleArea(vertices[indices[k]].position, vertices[indices[k + 1]].position,
                                vertices[indices[k + 2]].position));
    }
    const auto touches = [&](const std::array<int, 3>& t) {
        return Touches(vertices[t[0]].position, vertices[t[1]].position, vertices[t[2]].position,
                       limit);
    };
    const auto midpoint = [&](int a, int b) {
        vertices.push_back(Midpoint(vertices[a], vertices[b]));
        return static_cast<int>(vertices.size()) - 1;
    };
    bool cut = false;
    for (float size = 4 * largest * texels; size >= kSoftwareTriangleLimit; size /= 4) {
        std::vector<std::array<int, 3>> finer;
        for (const auto& [a, b, c] : triangles) {
            if (!touches({a, b, c})) continue;
            const int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            finer.insert(finer.end(), {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}});
        }
        triangles = std::move(finer);
        cut = true;
    }
    if (!cut) return;
    indices.resize(static_cast<std::size_t>(call.firstIndex));
    for (const auto& t : triangles)
        if (touches(t)) indices.insert(indices.end(), t.begin(), t.end());
    call.count = static_cast<int>(indices.size()) - call.firstIndex;
}

// An opaque fill in the background's colour where nothing has been drawn yet changes no
// pixel (a list's page over the screen's page).
bool SceneRenderer::RepaintsTheBackground(const DrawCall& call, const SDL_FRect& bounds) const {
    if (call.kind != DrawCall::Kind::Fill || call.blend != SDL_BLENDMODE_NONE ||
        frame_.calls.empty() || !IsBackground(0) ||
        !SameBytes(frame_.calls.front().color, call.color))
        return false;
    return std::none_of(touched_.begin() + 1, touched_.end(),
                        [&](const SDL_FRect& r) { return Overlap(r, bounds); });
}

bool SceneRenderer::CoversTheTarget(const SDL_FRect& bounds) const {
    return bounds.x <= 0 && bounds.y <= 0 && bounds.x + bounds.w >= static_cast<float>(width_) &&
           bounds.y + bounds.h >= height_;
}

bool SceneRenderer::IsBackground(std::size_t call) const {
    const DrawCall& c = frame_.calls[call];
    return c.kind == DrawCall::Kind::Fill && c.blend == SDL_BLENDMODE_NONE && !c.clip &&
           CoversTheTarget(touched_[call]);
}

// Calls are drawn in runs of one texture, blending, tint and clip. A call moves up past
// every run it does not overlap, into the earliest run of its own state there, else into
// a run of its own just after the last one it overlaps (a grid's pictures go up, and its
// tiles' frames then all follow in one run). The picture stays the same, and the renderer
// changes its state less often: each change costs a software GL some 40 microseconds,
// more than a small image's pixels.
std::vector<std::size_t> SceneRenderer::DrawingOrder(std::size_t first) {
    struct Run {
        std::size_t lead;
        SDL_FRect bounds;
        std::vector<std::size_t> calls;
    };
    constexpr std::size_t kLookBack = 64;
    std::vector<Run> runs;
    const std::vector<DrawCall>& calls = frame_.calls;
    for (std::size_t i = first; i < calls.size(); ++i) {
        std::optional<std::size_t> join;
        std::size_t earliest = runs.size();  // where a run of its own may go
        for (std::size_t k = runs.size(); k-- > 0 && runs.size() - k <= kLookBack;) {
            if (SameState(calls[runs[k].lead], calls[i])) join = k;
            if (Overlap(runs[k].bounds, touched_[i])) break;
            earliest = k;
        }
        if (join) {
            runs[*join].calls.push_back(i);
            runs[*join].bounds = Union(runs[*join].bounds, touched_[i]);
        } else {
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(earliest),
                        Run{i, touched_[i], {i}});
        }
    }
    stateChanges_ = static_cast<int>(runs.size());
    std::vector<std::size_t> order;
    order.reserve(calls.size());
    for (const Run& run : runs) order.insert(order.end(), run.calls.begin(), run.calls.end());
    return order;
}

// A texture that the frame copies whole, at one size smaller than its own (a grid's tile
// frames and thumbnails), and did so the frame before, is drawn from a copy shrunk to that
// size, one texel to a pixel. A size that changes from frame to frame (a zoom) keeps the
// texture as it is, and so does a texture that asks for point sampling (its texels are
// not to be blended).
void SceneRenderer::DrawSmallerPicturesShrunk() {
    std::unordered_map<SDL_Texture*, std::optional<Vec2i>> sizes;  // none: drawn otherwise
    for (const DrawCall& call : frame_.calls) {
        if (!call.texture) continue;
        int tw = 0, th = 0;
        SDL_QueryTexture(call.texture, nullptr, nullptr, &tw, &th);
        const Vec2i size{static_cast<int>(std::lround(call.area.w)),
                         static_cast<int>(std::lround(call.area.h))};
        const bool smaller = call.kind == DrawCall::Kind::Copy && !call.unscaled &&
                             !textures_.IsPointFiltered(call.texture) &&
                             SameBytes(call.source, SDL_Rect{0, 0, tw, th}) && size.x > 0 &&
                             size.y > 0 && size.x <= tw && size.y <= th;
        auto [it, first] = sizes.try_emplace(call.texture, size);
        if (!smaller || (!first && it->second != size)) it->second.reset();
    }
    std::unordered_map<SDL_Texture*, Vec2i> shown;
    shrinkPending_ = false;
    for (const auto& [texture, size] : sizes) {
        if (!size) continue;
        shown.emplace(texture, *size);
        const auto before = shownBefore_.find(texture);
        if (before == shownBefore_.end() || before->second != *size) shrinkPending_ = true;
    }
    for (std::size_t i = 0; i < frame_.calls.size(); ++i) {
        DrawCall& call = frame_.calls[i];
        const auto now = shown.find(call.texture);
        if (now == shown.end()) continue;
        const auto before = shownBefore_.find(call.texture);
        if (before == shownBefore_.end() || before->second != now->second) continue;
        SDL_Texture* small = textures_.Shrunk(call.texture, now->second);
        if (!small) continue;
        const Vec2i size = now->second;
        call.texture = small;
        call.source = {0, 0, size.x, size.y};
        call.area = {std::round(call.area.x), std::round(call.area.y), static_cast<float>(size.x),
                     static_cast<float>(size.y)};
        call.unscaled = true;
        touched_[i] = Touched(call).value_or(touched_[i]);
    }
    shownBefore_ = std::move(shown);
}

// A texture that the frame draws only one texel to a pixel is sampled nearest: the same
// pixels as bilinear sampling there, for a fraction of its cost under a software GL. A
// texture's sampling holds for every call of it that waits in the renderer's queue, so
// the queue is flushed before one changes.
void SceneRenderer::ChooseSampling() {
    std::unordered_map<SDL_Texture*, bool> unscaled;  // whether all its calls are
    for (const DrawCall& call : frame_.calls) {
        if (!call.texture) continue;
        auto [it, fresh] = unscaled.try_emplace(call.texture, call.unscaled);
        if (!fresh) it->second = it->second && call.unscaled;
    }
    bool flushed = false;
    for (const auto& [texture, nearest] : unscaled) {
        const SDL_ScaleMode wanted = nearest || textures_.IsPointFiltered(texture)
                                         ? SDL_ScaleModeNearest
                                         : SDL_ScaleModeLinear;
        SDL_ScaleMode now = wanted;
        if (SDL_GetTextureScaleMode(texture, &now) != 0 || now == wanted) continue;
        if (!flushed) SDL_RenderFlush(renderer_);
        flushed = true;
        SDL_SetTextureScaleMode(texture, wanted);
    }
}

void SceneRenderer::Submit() {
    drawCalls_ = 0;
    ChooseSampling();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const std::vector<DrawCall>& calls = frame_.calls;
    // A screen's background is an opaque fill over all of it: clearing to its colour costs
    // next to nothing, where drawing it fills every pixel once more.
    const bool background = !calls.empty() && IsBackground(0);
    const SDL_Color clear = background ? calls[0].color : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    std::optional<SDL_Rect> clip;
    const std::vector<std::size_t> order = DrawingOrder(background ? 1 : 0);
    for (std::size_t n = 0; n < order.size(); ++n) {
        const DrawCall& call = calls[order[n]];
        if (!SameClip(call.clip, clip)) {
            clip = call.clip;
            SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
        }
        ++drawCalls_;
        switch (call.kind) {
            case DrawCall::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, call.blend);
                SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b,
                                       call.color.a);
                SDL_RenderFillRectF(renderer_, &call.area);
                break;
            case DrawCall::Kind::Copy:
                SDL_SetTextureBlendMode(call.texture, call.blend);
                SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
                SDL_SetTextureAlphaMod(call.texture, call.color.a);
                SDL_RenderCopyF(renderer_, call.texture, &call.source, &call.area);
                break;
            case DrawCall::Kind::Geometry: {
                int count = call.count;
                while (n + 1 < order.size() && Joins(calls[order[n]], calls[order[n + 1]]))
                    count += calls[order[++n]].count;
                if (call.texture) {
                    SDL_SetTextureBlendMode(call.texture, call.blend);
                    SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(call.texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer_, call.blend);
                }
                SDL_RenderGeometry(renderer_, call.texture, frame_.vertices.data(),
                                   static_cast<int>(frame_.vertices.size()),
                                   frame_.indices.data() + call.firstIndex, count);
                break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::DrawObject(GameObject& object, const DrawState& state) {
    if (state.alpha <= 0) return;
    if (state.clip && (state.clip->width <= 0 || state.clip->height <= 0)) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        Component* c = component.get();
        if (auto* image = dynamic_cast<Image*>(c)) {
            SetClip(state.clip);
            NoteImage(*image, sizeof(Image), state);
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
            images_.back().after = added_;  // its own calls hide nothing of it
        } else if (auto* raw = dynamic_cast<RawImage*>(c)) {
            SetClip(state.clip);
            NoteImage(*raw, sizeof(RawImage), state);
            Color color = raw->color;
            color.a *= state.alpha;
            if (color.a <= 0) continue;
            SDL_Texture* texture = raw->texture ? textures_.Get(raw->texture) : nullptr;
            if (raw->texture && !texture) continue;
            BuildRawImageMesh(*raw, object.rect.LocalRect(), mesh_);
            SetClip(state.clip);
            DrawMesh(mesh_, state.toCanvas, texture, color);
            images_.back().after = added_;
        } else if (auto* label = dynamic_cast<TextLabel*>(c)) {
            DrawLabel(*label, state);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            DrawParticles(*particles, state);
        }
    }
}

void SceneRenderer::DrawLabel(const TextLabel& label, const DrawState& state) {
    const float alpha = label.color.a * state.alpha;
    if (alpha <= 0 || label.text->empty() || pixelsPerUnit_ <= 0) return;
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
        uv = system.sprite->TextureUv();
    }
    SetClip(state.clip);
    const int firstVertex = static_cast<int>(frame_.vertices.size());
    const int firstIndex = static_cast<int>(frame_.indices.size());
    for (const ParticleSystem::Particle& p : system.particles()) {
        Color c = system.ColorOf(p);
        c.a *= state.alpha;
        if (c.a <= 0) continue;
        const SDL_Color color = ToSdl(c);
        const float half = system.SizeOf(p) / 2;
        const Affine spin = Affine::Translate(p.position) * Affine::Rotate(p.rotation);
        const Vec2 corners[4] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
        const Vec2 uvs[4] = {{uv.x, uv.y},
                             {uv.x + uv.width, uv.y},
                             {uv.x + uv.width, uv.y + uv.height},
                             {uv.x, uv.y + uv.height}};
        const int base = static_cast<int>(frame_.vertices.size());
        for (int k = 0; k < 4; ++k) {
            const Vec2 at = ToScreen(state.toCanvas.Apply(spin.Apply(corners[k])));
            frame_.vertices.push_back({{at.x, at.y}, color, {uvs[k].x, uvs[k].y}});
        }
        frame_.indices.insert(frame_.indices.end(),
                              {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (static_cast<int>(frame_.vertices.size()) == firstVertex) return;
    DrawCall call;
    call.kind = DrawCall::Kind::Geometry;
    call.texture = texture;
    call.firstIndex = firstIndex;
    call.count = static_cast<int>(frame_.indices.size()) - firstIndex;
    Add(call, /*turned=*/true);
}

void SceneRenderer::DrawMesh(const Mesh& mesh, const Affine& m, SDL_Texture* texture, Color color,
                             bool snap) {
    if (mesh.vertices.empty()) return;
    const SDL_Color c = ToSdl(color);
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
        DrawCall call;
        call.color = c;
        call.area = {a.x, a.y, b.x - a.x, b.y - a.y};
        if (!texture) {
            // A GL fills the pixels whose centres a rectangle covers: its edges rounded to
            // whole pixels, which is what a fill gets here on every renderer. Then what it
            // covers is plain (see DropCallsHiddenBy).
            const float x0 = std::round(a.x), y0 = std::round(a.y);
            call.area = {x0, y0, std::round(b.x) - x0, std::round(b.y) - y0};
            if (call.area.w <= 0 || call.area.h <= 0) return;
            call.kind = DrawCall::Kind::Fill;
            call.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            Add(call);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const float u0 = topLeft.uv.x * static_cast<float>(tw),
                    v0 = topLeft.uv.y * static_cast<float>(th);
        const float u1 = bottomRight.uv.x * static_cast<float>(tw);
        const float v1 = bottomRight.uv.y * static_cast<float>(th);
        call.source = {static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                       static_cast<int>(std::lround(u1 - u0)),
                       static_cast<int>(std::lround(v1 - v0))};
        if (call.source.w <= 0 || call.source.h <= 0) return;
        SnapUnscaled(call);
        call.kind = DrawCall::Kind::Copy;
        call.texture = texture;
        call.blend =
            c.a == 255 && textures_.IsOpaque(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        Add(call);
        return;
    }
    // Unturned meshes of several quads (sliced panels, fills) get whole-pixel corners, so
    // neighbouring quads share their edges exactly and no seam shows between them.
    const bool axisAligned = m.b == 0 && m.c == 0;
    const int base = static_cast<int>(frame_.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = ToScreen(m.Apply(v.position));
        if (axisAligned) p = {std::round(p.x), std::round(p.y)};
        frame_.vertices.push_back({{p.x, p.y}, c, {v.uv.x, v.uv.y}});
    }
    DrawCall call;
    call.kind = DrawCall::Kind::Geometry;
    call.texture = texture;  // turned edges need blending
    call.firstIndex = static_cast<int>(frame_.indices.size());
    call.count = static_cast<int>(mesh.indices.size());
    for (int index : mesh.indices) frame_.indices.push_back(base + index);
    Add(call, /*turned=*/!axisAligned);
}

void SceneRenderer::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    if (!clip) {
        clipPx_.reset();
        return;
    }
    const int x0 = static_cast<int>(std::lround(clip->x * scale_));
    const int x1 = static_cast<int>(std::lround((clip->x + clip->width) * scale_));
    const int y0 = static_cast<int>(std::lround(height_ - (clip->y + clip->height) * scale_));
    const int y1 = static_cast<int>(std::lround(height_ - clip->y * scale_));
    // An empty rectangle would switch clipping off: keep one pixel outside the target.
    clipPx_ = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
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
