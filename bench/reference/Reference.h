#pragma once
// What the minimal reference programs share: the game's window (540 x 960, resizable, the
// accelerated renderer with vsync when there is one, SDL's software renderer otherwise),
// its pacing of 60 frames a second, and its --frames, --size and --stats flags. Each
// program gives only what it loads and what it draws in a frame: the floor the game is
// held against (bench/run-bench).
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FrameStats.h"

namespace reference {

struct Options {
    int frames = 300;
    int width = 540, height = 960;
    std::string statsFile;
    std::string screenshot;  // the last frame as BMP, to see that it draws what it should
};

inline Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--frames") o.frames = std::atoi(argv[i + 1]);
        if (flag == "--stats") o.statsFile = argv[i + 1];
        if (flag == "--screenshot") o.screenshot = argv[i + 1];
        if (flag == "--size") std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height);
    }
    return o;
}

// A picture of the built-in assets (the hand-made ones, then the generated ones) as a
// texture; exits when it is missing, so a broken run is never measured.
inline SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::string& relative) {
    for (const char* root : {SECONDLOOK_ASSETS_DIR, SECONDLOOK_GENERATED_ASSETS_DIR}) {
        const std::string path = std::string(root) + "/" + relative;
        if (SDL_Texture* t = IMG_LoadTexture(renderer, path.c_str())) return t;
    }
    std::fprintf(stderr, "reference: cannot load %s\n", relative.c_str());
    std::exit(1);
}

inline void Save(SDL_Renderer* renderer, const Options& options) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) return;
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    SDL_SaveBMP(shot, options.screenshot.c_str());
    SDL_FreeSurface(shot);
}

// Opens the window, calls `load` once, then `draw(frame)` every frame, presents what it
// drew (it answers whether it drew) and paces like the game; writes the frame statistics at
// the end. A frame's end is noted when it is presented, or with `endAfterPacing` once it
// has slept to the next frame's time, as the game notes it (the pacer sleeps in the
// game's frame): a frame then lasts at least one step, its own work and nothing before it.
inline int RunDrawing(int argc, char** argv, const std::function<void(SDL_Renderer*)>& load,
                      const std::function<bool(SDL_Renderer*, int frame)>& draw,
                      bool endAfterPacing = false) {
    const Options options = ParseOptions(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    load(renderer);

    engine::FrameStats stats;
    const Uint64 period = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    for (int frame = 0; frame < options.frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const bool drawn = draw(renderer, frame);
        if (frame + 1 == options.frames && !options.screenshot.empty()) Save(renderer, options);
        if (drawn) SDL_RenderPresent(renderer);
        if (!endAfterPacing) stats.FrameEnded(drawn);
        if (!vsync || !drawn) {
            next += period;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < next)
                SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
            else if (now > next + period)
                next = now;
        }
        if (endAfterPacing) stats.FrameEnded(drawn);
    }
    stats.LoopEnded();
    if (!options.statsFile.empty()) stats.Write(options.statsFile);
    SDL_Quit();
    return 0;
}

// The same, drawing and presenting every frame.
inline int Run(int argc, char** argv, const std::function<void(SDL_Renderer*)>& load,
               const std::function<void(SDL_Renderer*, int frame)>& draw) {
    return RunDrawing(argc, argv, load, [&](SDL_Renderer* renderer, int frame) {
        draw(renderer, frame);
        return true;
    });
}

// A gentle back-and-forth over `period` frames, from 0 to 1 and back.
inline float Swing(int frame, int period) {
    return 0.5f -
           0.5f * std::cos(static_cast<float>(frame) * 6.2831853f / static_cast<float>(period));
}

}  // namespace reference
