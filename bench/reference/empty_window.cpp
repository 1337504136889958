// The floor of starting and running at all: the game's window and renderer, cleared and
// presented every frame, nothing loaded.
#include "bench/reference/Reference.h"

int main(int argc, char** argv) {
    return reference::Run(
        argc, argv, [](SDL_Renderer*) {},
        [](SDL_Renderer* renderer, int) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        });
}
