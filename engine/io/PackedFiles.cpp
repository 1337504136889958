/*
 * Reads a packed file whole through SDL in chunks of 64 KiB until a read returns nothing, without
 * asking for its size first.
 */
#include "engine/io/PackedFiles.h"

#include <SDL.h>

namespace engine {

std::optional<std::string> ReadPackedFile(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    for (std::size_t got; (got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0;)
        bytes.append(chunk, got);
    SDL_RWclose(file);
    return bytes;
}

}  // namespace engine
