// The floor of opening a level from the library: the grid of twelve thumbnails drawn once,
// then, in the frame the player's tap arrives (--tap-frame, 150 unless told), level 3's
// photograph and overlay decoded by SDL_image, made textures and drawn as the board
// shows them, the photograph above, the photograph under its overlay below, and the button
// bar: what a tap on a tile costs until the board is on the screen, without anything else.
// Its frames' ends are noted as the game notes them, after the sleep to the next frame.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "bench/reference/Reference.h"

namespace {
std::vector<SDL_Texture*> thumbnails;
int tapFrame = 150;
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--tap-frame") tapFrame = std::atoi(argv[i + 1]);
    return reference::RunDrawing(
        argc, argv,
        [](SDL_Renderer* renderer) {
            for (int id = 1; id <= 12; ++id) {
                char name[32];
                std::snprintf(name, sizeof name, "Thumbs_256/%02d.jpg", id);
                thumbnails.push_back(reference::LoadTexture(renderer, name));
            }
        },
        [](SDL_Renderer* renderer, int frame) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            if (frame == 0) {
                SDL_SetRenderDrawColor(renderer, 0xff, 0xf4, 0xe4, 255);
                SDL_RenderClear(renderer);
                const float tile = static_cast<float>(w) / 3;
                for (std::size_t i = 0; i < thumbnails.size(); ++i) {
                    const SDL_FRect at{
                        static_cast<float>(i % 3) * tile,
                        0.09f * static_cast<float>(h) + static_cast<float>(i / 3) * tile, tile,
                        tile};
                    SDL_RenderCopyF(renderer, thumbnails[i], nullptr, &at);
                }
                return true;
            }
            if (frame != tapFrame) return false;  // nothing changed: nothing drawn
            SDL_Texture* photo = reference::LoadTexture(renderer, "Levels/jpg/03.jpg");
            SDL_Texture* overlay = reference::LoadTexture(renderer, "Levels/png/03.png");
            SDL_Texture* bar = reference::LoadTexture(renderer, "Sprites/bar_bottom.png");
            SDL_SetTextureBlendMode(photo, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0x1c, 0x1e, 0x2e, 255);
            SDL_RenderClear(renderer);
            // The play area above the bar, in two halves; the pictures fill the width.
            const float barHeight = 0.19f * static_cast<float>(h);
            const float half = (static_cast<float>(h) - barHeight) / 2;
            const float pictureW = static_cast<float>(w);
            const float pictureH = pictureW * 765.f / 1080.f;
            for (int k = 0; k < 2; ++k) {
                const SDL_FRect at{0, static_cast<float>(k) * half + (half - pictureH) / 2,
                                   pictureW, pictureH};
                SDL_RenderCopyF(renderer, photo, nullptr, &at);
                if (k == 1) SDL_RenderCopyF(renderer, overlay, nullptr, &at);
            }
            const SDL_FRect barAt{0, static_cast<float>(h) - barHeight, static_cast<float>(w),
                                  barHeight};
            SDL_RenderCopyF(renderer, bar, nullptr, &barAt);
            return true;
        },
        /*endAfterPacing=*/true);
}
