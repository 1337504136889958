// The floor of the library being scrolled: the header and the tiles the screen shows (a
// thumbnail under its frame, three to a row) moved up and down every frame, without
// anything else.
#include <vector>

#include "bench/reference/Reference.h"

namespace {
// Filled once by the load callback and read by every draw. The tile index is a remainder by its
// size, so it must not be empty when drawing starts.
std::vector<SDL_Texture*> thumbnails;
SDL_Texture* frameTexture = nullptr;
SDL_Texture* header = nullptr;
}  // namespace

int main(int argc, char** argv) {
    return reference::Run(
        argc, argv,
        [](SDL_Renderer* renderer) {
            for (int id = 1; id <= 20; ++id) {
                char name[32];
                std::snprintf(name, sizeof name, "Thumbs_256/%02d.jpg", id);
                thumbnails.push_back(reference::LoadTexture(renderer, name));
                // With blending off, the copy replaces the pixels beneath instead of mixing with
                // them.
                SDL_SetTextureBlendMode(thumbnails.back(), SDL_BLENDMODE_NONE);
            }
            frameTexture = reference::LoadTexture(renderer, "Sprites/tile_normal.png");
            header = reference::LoadTexture(renderer, "Sprites/bar_top.png");
        },
        [](SDL_Renderer* renderer, int frame) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            SDL_SetRenderDrawColor(renderer, 0xff, 0xf4, 0xe4, 255);
            SDL_RenderClear(renderer);
            const float tile = static_cast<float>(w) / 3;
            const float headerHeight = 0.09f * static_cast<float>(h);
            // The list travels two rows down and back in 120 frames. At a width of 540 a tile is
            // 180, so frame 40, where Swing gives 0.75, has scrolled 270 and starts at row 1, the
            // half-hidden one; row 0 is wholly past.
            const float scrolled = 2 * tile * reference::Swing(frame, 120);
            const int firstRow = static_cast<int>(scrolled / tile);
            for (int row = firstRow; row * tile - scrolled < static_cast<float>(h); ++row)
                for (int column = 0; column < 3; ++column) {
                    const float x = static_cast<float>(column) * tile;
                    const float y = headerHeight + static_cast<float>(row) * tile - scrolled;
                    const float inset = tile * 0.06f;
                    const SDL_FRect window{x + inset, y + inset, tile - 2 * inset,
                                           tile - 2 * inset};
                    // Twenty pictures serve any number of rows: row 6, column 2 gives 20, which
                    // wraps to the first.
                    const auto index =
                        static_cast<std::size_t>(row * 3 + column) % thumbnails.size();
                    SDL_RenderCopyF(renderer, thumbnails[index], nullptr, &window);
                    const SDL_FRect whole{x, y, tile, tile};
                    // Copied after the thumbnail, which is inset by 6% of the tile, so the frame
                    // lies on top.
                    SDL_RenderCopyF(renderer, frameTexture, nullptr, &whole);
                }
            const SDL_FRect top{0, 0, static_cast<float>(w), headerHeight};
            // Drawn last, so that rows scrolled up pass beneath it.
            SDL_RenderCopyF(renderer, header, nullptr, &top);
        });
}
