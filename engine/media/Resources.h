#pragma once
// Built-in resources: files under the asset folders, named by path without extension
// ("Levels/json/01", "Sprites/heart"). Several roots are searched in order: the hand-made
// assets, then those the build generates.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Workers.h"
#include "engine/io/Files.h"
#include "engine/media/Texture.h"

namespace engine {

class ResourceStore {
public:
    explicit ResourceStore(std::vector<std::filesystem::path> roots);

    // The file for a resource name: an exact file name first, then the known extensions.
    std::optional<std::filesystem::path> Find(std::string_view name) const;
    std::optional<Bytes> LoadBytes(std::string_view name) const;
    std::optional<std::string> LoadText(std::string_view name) const;
    std::shared_ptr<Texture> LoadTexture(std::string_view name) const;
    // Sprites are cached: every image showing "Sprites/heart" shares one texture. Their
    // pictures decode in the background (a screen's sprites decode side by side on every
    // core while it is built), shrunk to the sprite scale.
    std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    // The share of their files' size sprites are decoded at, from 1/8 to 1 in steps of
    // 1/8: a sprite made for a screen twice as tall as this one is kept at half its size.
    // A larger scale than before decodes the cached sprites again, in place, so they stay
    // sharp in a window made larger.
    void SetSpriteScale(float scale);
    float spriteScale() const { return spriteScale_; }
    // The bytes read on one of the engine's workers (engine/core/Workers.h), awaited by a
    // routine (co_await); nothing when the resource does not exist.
    Job<std::optional<Bytes>> LoadAsync(std::string_view name) const;

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    // The sprite's texture, decoding in the background at the sprite scale.
    bool DecodeSprite(std::string_view name, Sprite& sprite) const;

    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    float spriteScale_ = 1;
};

// The engine's store, for game code.
class Resources {
public:
    static std::optional<Bytes> LoadBytes(std::string_view name);
    static std::optional<std::string> LoadText(std::string_view name);
    static std::shared_ptr<Texture> LoadTexture(std::string_view name);
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    static Job<std::optional<Bytes>> LoadAsync(std::string_view name);

    // The running engine installs its store (nullptr: none runs).
    static void SetStore(ResourceStore* store);
    static ResourceStore* store();
};

}  // namespace engine
