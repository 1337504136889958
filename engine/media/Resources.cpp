/*
 * Turns a resource name into a file under one of several root folders and loads it as bytes, text,
 * a texture or a sprite. Every file read starts from Find, and a name it cannot place gives an
 * empty result. Only sprites are kept: callers share one object per name, and a larger scale swaps
 * the texture inside it. The static functions at the end forward to one installed store, which
 * must be set before they load.
 */
#include "engine/media/Resources.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <system_error>

#include "engine/core/Drawn.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Earlier entries win within a root: with heart.png and heart.jpg side by side, "Sprites/heart"
// gives the PNG.
constexpr std::array<std::string_view, 9> kExtensions = {".json", ".txt", ".png", ".jpg", ".jpeg",
                                                         ".wav",  ".ogg", ".ttf", ".otf"};

// The error_code overload does not throw, so a path that cannot be examined counts as no file.
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}
}  // namespace

ResourceStore::ResourceStore(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

std::optional<fs::path> ResourceStore::Find(std::string_view name) const {
    const std::optional<fs::path> inside = files::NormalRelativePath(name);
    if (!inside || inside->empty()) return std::nullopt;
    // Root order outranks the kind of match: "a.otf" in the first root is found before a file
    // named exactly "a" in the second.
    for (const fs::path& root : roots_) {
        const fs::path exact = root / *inside;
        if (IsFile(exact)) return exact;
        for (std::string_view extension : kExtensions) {
            fs::path candidate = exact;
            // Appends, where replace_extension would cut a dotted name: "v1.2" becomes "v1.2.png",
            // not "v1.png".
            candidate += extension;
            if (IsFile(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<Bytes> ResourceStore::LoadBytes(std::string_view name) const {
    const auto path = Find(name);
    return path ? files::ReadBytes(*path) : std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view name) const {
    const auto path = Find(name);
    return path ? files::ReadText(*path) : std::nullopt;
}

std::shared_ptr<Texture> ResourceStore::LoadTexture(std::string_view name) const {
    const std::optional<Bytes> bytes = LoadBytes(name);
    return bytes ? Texture::Decode(*bytes) : nullptr;
}

std::shared_ptr<Sprite> ResourceStore::LoadSprite(std::string_view name) {
    // The key is the name as given, so "Sprites/heart" and "Sprites/heart.png" are cached as
    // separate sprites.
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    // A failure is not cached; the next call looks for the file again.
    if (!DecodeSprite(name, *sprite)) return nullptr;
    sprites_.emplace(std::string(name), sprite);
    return sprite;
}

// Changes the sprite only once the new texture exists, so a failed second decode leaves the old
// picture showing.
bool ResourceStore::DecodeSprite(std::string_view name, Sprite& sprite) const {
    std::optional<Bytes> bytes = LoadBytes(name);
    const std::optional<Vec2i> size = bytes ? Texture::PictureSize(*bytes) : std::nullopt;
    if (!size) return false;
    // At scale 0.125 a 300 x 3 picture becomes 38 x 1: 37.5 rounds up, and 0.375 would round to 0
    // without the max.
    const Vec2i shrunk{std::max(1, static_cast<int>(std::lround(size->x * spriteScale_))),
                       std::max(1, static_cast<int>(std::lround(size->y * spriteScale_)))};
    std::shared_ptr<Texture> texture = Texture::DecodeInBackground(std::move(*bytes), shrunk);
    if (!texture) return false;
    if (sprite.texture) texture->filter = sprite.texture->filter;
    // The rect stays in the file's pixels whatever the scale; texelsPerPixel carries the true
    // ratio after rounding (38 / 300, not 0.125), which TextureUv divides by.
    sprite.rect = {0, 0, static_cast<float>(size->x), static_cast<float>(size->y)};
    sprite.texelsPerPixel = {static_cast<float>(texture->width()) / static_cast<float>(size->x),
                             static_cast<float>(texture->height()) / static_cast<float>(size->y)};
    sprite.texture = std::move(texture);
    MarkSceneChanged();  // what draws the sprite draws it anew
    return true;
}

void ResourceStore::SetSpriteScale(float scale) {
    // Rounds up to the next eighth, so 0.3 becomes 0.375 and sprites are not blurrier than asked.
    scale = std::clamp(std::ceil(scale * 8) / 8, 0.125f, 1.f);
    if (scale <= spriteScale_) {
        spriteScale_ = sprites_.empty() ? scale : spriteScale_;  // never shrinks what is shown
        return;
    }
    spriteScale_ = scale;
    // DecodeSprite reads spriteScale_, so it is set before this loop.
    for (auto& [name, sprite] : sprites_)
        if (sprite->texelsPerPixel.x < scale) DecodeSprite(name, *sprite);
}

Job<std::optional<Bytes>> ResourceStore::LoadAsync(std::string_view name) const {
    // Finding the file is a few stat calls, done here so the worker needs nothing of the
    // store (which may be gone before the load ends).
    return Workers::Shared().Run([path = Find(name)]() -> std::optional<Bytes> {
        return path ? files::ReadBytes(*path) : std::nullopt;
    });
}

// --- the engine's store ------------------------------------------------------------------

namespace {
// Borrowed, not owned: whoever installs a store keeps it alive until another or nullptr replaces
// it.
ResourceStore* g_store = nullptr;

ResourceStore& Store() {
    assert(g_store && "no engine is running");
    return *g_store;
}
}  // namespace

void Resources::SetStore(ResourceStore* store) {
    g_store = store;
}
// May be null, so code that can run without an engine checks this before loading.
ResourceStore* Resources::store() {
    return g_store;
}

std::optional<Bytes> Resources::LoadBytes(std::string_view name) {
    return Store().LoadBytes(name);
}
std::optional<std::string> Resources::LoadText(std::string_view name) {
    return Store().LoadText(name);
}
std::shared_ptr<Texture> Resources::LoadTexture(std::string_view name) {
    return Store().LoadTexture(name);
}
std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view name) {
    return Store().LoadSprite(name);
}
Job<std::optional<Bytes>> Resources::LoadAsync(std::string_view name) {
    return Store().LoadAsync(name);
}

}  // namespace engine
