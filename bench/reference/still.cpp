// The floor of a still screen: the library's tiles drawn once and presented, then nothing
// drawn again while one of the game's songs plays (SDL_mixer, as the game opens it): what a
// frame costs when nothing on the screen changes.
#include <SDL_mixer.h>

#include <vector>

#include "bench/reference/Reference.h"

namespace {
std::vector<SDL_Texture*> thumbnails;
Mix_Music* song = nullptr;
}  // namespace

int main(int argc, char** argv) {
    return reference::RunDrawing(
        argc, argv,
        [](SDL_Renderer* renderer) {
            SDL_InitSubSystem(SDL_INIT_AUDIO);
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
                song = Mix_LoadMUS(SECONDLOOK_GENERATED_ASSETS_DIR "/Music/Morning_Light.ogg");
                if (song) Mix_PlayMusic(song, -1);
            }
            if (!song) {
                std::fprintf(stderr, "reference: cannot play the song: %s\n", Mix_GetError());
                std::exit(1);
            }
            for (int id = 1; id <= 12; ++id) {
                char name[32];
                std::snprintf(name, sizeof name, "Thumbs_256/%02d.jpg", id);
                thumbnails.push_back(reference::LoadTexture(renderer, name));
            }
        },
        [](SDL_Renderer* renderer, int frame) {
            if (frame > 0) return false;  // nothing changed: nothing drawn
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            SDL_SetRenderDrawColor(renderer, 0xff, 0xf4, 0xe4, 255);
            SDL_RenderClear(renderer);
            const float tile = static_cast<float>(w) / 3;
            for (std::size_t i = 0; i < thumbnails.size(); ++i) {
                const SDL_FRect at{static_cast<float>(i % 3) * tile,
                                   0.09f * static_cast<float>(h) + static_cast<float>(i / 3) * tile,
                                   tile, tile};
                SDL_RenderCopyF(renderer, thumbnails[i], nullptr, &at);
            }
            return true;
        });
}
