// The floor of a board being pinched: level 3's photograph in the upper half and the
// photograph under its overlay in the lower half, both zoomed and panned together every
// frame, each clipped to its half, and the button bar below them: what the board draws
// while a player pinches, without anything else.
#include "bench/reference/Reference.h"

namespace {
SDL_Texture* photo = nullptr;
SDL_Texture* overlay = nullptr;
SDL_Texture* bar = nullptr;
}  // namespace

int main(int argc, char** argv) {
    return reference::Run(
        argc, argv,
        [](SDL_Renderer* renderer) {
            photo = reference::LoadTexture(renderer, "Levels/jpg/03.jpg");
            overlay = reference::LoadTexture(renderer, "Levels/png/03.png");
            bar = reference::LoadTexture(renderer, "Sprites/bar_bottom.png");
            SDL_SetTextureBlendMode(photo, SDL_BLENDMODE_NONE);
        },
        [](SDL_Renderer* renderer, int frame) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            SDL_SetRenderDrawColor(renderer, 0x1c, 0x1e, 0x2e, 255);
            SDL_RenderClear(renderer);
            // The play area above the bar, in two halves; the pictures fill the width.
            const float barHeight = 0.19f * static_cast<float>(h);
            const float half = (static_cast<float>(h) - barHeight) / 2;
            const float zoom = 1 + 2 * reference::Swing(frame, 120);
            const float pictureW = static_cast<float>(w) * zoom;
            const float pictureH = pictureW * 765.f / 1080.f;
            const float panX = (static_cast<float>(w) - pictureW) * reference::Swing(frame, 90);
            const float panY = (half - pictureH) * 0.5f;
            for (int k = 0; k < 2; ++k) {
                const float top = static_cast<float>(k) * half;
                const SDL_Rect clip{0, static_cast<int>(top), w, static_cast<int>(half)};
                SDL_RenderSetClipRect(renderer, &clip);
                const SDL_FRect at{panX, top + panY, pictureW, pictureH};
                SDL_RenderCopyF(renderer, photo, nullptr, &at);
                if (k == 1) SDL_RenderCopyF(renderer, overlay, nullptr, &at);
            }
            SDL_RenderSetClipRect(renderer, nullptr);
            const SDL_FRect barAt{0, static_cast<float>(h) - barHeight, static_cast<float>(w),
                                  barHeight};
            SDL_RenderCopyF(renderer, bar, nullptr, &barAt);
        });
}
