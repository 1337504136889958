// One frame of the window's drawing with SDL's software renderer (what a machine without a
// GPU gets): 200 images and 50 text labels on a 540 x 960 screen.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TempDir.h"

namespace {

// Pixels are four bytes each. The second byte runs through 0 to 250 and starts over, so at 128
// pixels wide the rows differ: row 1 starts at 128, row 2 at 256 % 251 = 5.
std::shared_ptr<engine::Texture> Tile(int size, std::uint8_t shade) {
    auto t = std::make_shared<engine::Texture>(size, size);
    for (int i = 0; i < size * size; ++i) {
        std::uint8_t* p = t->pixels() + i * 4;
        p[0] = shade;
        p[1] = static_cast<std::uint8_t>(i % 251);
        p[2] = static_cast<std::uint8_t>(255 - shade);
        p[3] = 255;
    }
    return t;
}

// 200 images (sprites of 8 textures, a quarter of them turned) and 50 labels, like a busy
// library screen.
void BuildScene(engine::Engine& e, bool turned) {
    // A fixed seed repeats the same layout on each run, and turning draws no random numbers, so
    // both variants place their objects alike. Positions are in canvas units: a 540 x 960 screen
    // is 1000 units high and 562.5 wide.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(30, 530), y(30, 970), size(40, 160);
    engine::GameObject& canvas = e.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 8; ++i)
        sprites.push_back(engine::Sprite::Whole(Tile(128, static_cast<std::uint8_t>(i * 30))));
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& o = e.CreateObject("image", &canvas);
        o.rect.SetSize({size(random), size(random)});
        o.rect.SetCanvasPosition({x(random), y(random)});
        if (turned && i % 4 == 0) o.rect.rotation = 15;
        auto& image = o.AddComponent<engine::Image>();
        // Sprites are dealt out in rotation, 25 images to each, so two images created in a row
        // never share a texture.
        image.sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
    }
    for (int i = 0; i < 50; ++i) {
        engine::GameObject& o = e.CreateObject("label", &canvas);
        o.rect.SetSize({200, 60});
        o.rect.SetCanvasPosition({x(random), y(random)});
        auto& label = o.AddComponent<engine::TextLabel>();
        // Every fifth label, 10 of the 50, adds Hangul to the Latin text.
        label.text = "Level " + std::to_string(i + 1) + (i % 5 == 0 ? " 레벨" : "");
        label.fontSize = 36;
    }
}

// Times repeated drawing of a scene that no longer changes; building it, the engine's one frame
// and the first draw stay outside the loop. The data folder is declared first so that it outlives
// the engine using it.
void Frame(benchmark::State& state, bool turned) {
    testing_support::TempDir data;
    engine::HeadlessBackend backend({540, 960});
    engine::Engine e(backend, {data.path(), game::AssetRoots(), 1});
    BuildScene(e, turned);
    e.RunFrame();
    engine::sdl::OffscreenTarget target({540, 960});
    target.scene().Draw(e);  // the first frame uploads the textures and sets the text
    SDL_Renderer* renderer = target.scene().renderer();
    for (auto _ : state) {
        target.scene().Draw(e);
        SDL_RenderFlush(renderer);  // the batch is drawn, not only queued
    }
    state.counters["draw_calls"] = target.scene().drawCalls();
    // kIsRate divides the count by the measured time: 100 iterations in 0.5 s show as 200.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Frame200Images50Labels(benchmark::State& state) {
    Frame(state, false);
}
void BM_Frame200Images50LabelsSomeTurned(benchmark::State& state) {
    Frame(state, true);
}

// The first frame of a screen: every label laid out and rasterised.
void BM_SetFiftyNewLabels(benchmark::State& state) {
    testing_support::TempDir data;
    engine::HeadlessBackend backend({540, 960});
    engine::Engine e(backend, {data.path(), game::AssetRoots(), 1});
    engine::GameObject& canvas = e.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    std::vector<engine::TextLabel*> labels;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject& o = e.CreateObject("label", &canvas);
        o.rect.SetSize({200, 60});
        // Centres run from 10 to 990 in steps of 20, which keeps all 50 within the canvas's 1000
        // units.
        o.rect.SetCanvasPosition({270, 20.f * static_cast<float>(i) + 10});
        labels.push_back(&o.AddComponent<engine::TextLabel>());
    }
    engine::sdl::OffscreenTarget target({540, 960});
    int round = 0;
    for (auto _ : state) {
        ++round;
        // No text comes back in a later round: the first sets "Level 100" to "Level 149", the
        // second "Level 200" to "Level 249". A repeated text could be drawn from work already
        // done. Setting the strings is part of the measured time.
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i]->text = "Level " + std::to_string(round * 100 + static_cast<int>(i));
        target.scene().Draw(e);
        SDL_RenderFlush(target.scene().renderer());
    }
}

BENCHMARK(BM_Frame200Images50Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame200Images50LabelsSomeTurned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetFiftyNewLabels)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
