#pragma once
// Where the board shows the points of a built-in level, for tests that play the real game
// binary with scripted taps (in a 540 x 960 window unless told otherwise): the pictures are
// centred across the screen and meet in the middle of the play area above the bottom bar. Points
// are in UI units (1000 high, origin bottom-left); scripts take window pixels from the top-left.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/BoardLayout.h"
#include "game/scenes/BoardScene.h"

namespace testing_support {

inline constexpr int kBoardWidth = 540, kBoardHeight = 960;
inline constexpr float kPixelsPerUnit = kBoardHeight / 1000.f;
inline constexpr float kScreenWidthUI = kBoardWidth / kPixelsPerUnit;

struct Spot {
    float x, y, r;  // difference-file units
};

// The differences of built-in level `level`, from the game's assets.
inline std::vector<Spot> BuiltInDifferences(int level) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", level);
    std::ifstream in(std::string(SECONDLOOK_ASSETS_DIR) + "/Levels/json/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Spot> spots;
    const nlohmann::json file = nlohmann::json::parse(text.str());
    for (const auto& d : file["data"])
        spots.push_back({d["x"].get<float>(), d["y"].get<float>(), d["r"].get<float>()});
    return spots;
}

// Each picture's size in pixels, as the board makes it: as large as its area's height
// allows, and no wider than kWidestOverScreen times the screen's width, in whole pixels.
inline engine::Vec2i PicturePixels(engine::Vec2i screen = {kBoardWidth, kBoardHeight}) {
    using namespace game::board_layout;
    const float perUnit = static_cast<float>(screen.y) / 1000;
    const float area = ((1000 - kBarHeight) / 2 - kDivider / 2) * perUnit;
    const float aspect = 1080.f / 765.f;
    const float widest = std::floor(static_cast<float>(screen.x) * kWidestOverScreen);
    if (widest / aspect <= area)
        return {static_cast<int>(widest), static_cast<int>(std::floor(widest / aspect))};
    return {static_cast<int>(std::lround(std::floor(area) * aspect)),
            static_cast<int>(std::floor(area))};
}

// A point of the level (file units) on the upper or lower picture, both centred across the
// screen and meeting in the middle of the play area.
inline engine::Vec2 OnPicture(Spot s, bool upper,
                              engine::Vec2i screen = {kBoardWidth, kBoardHeight}) {
    const float perUnit = static_cast<float>(screen.y) / 1000;
    const float width = static_cast<float>(screen.x) / perUnit;
    const float area = (1000 - game::board_layout::kBarHeight) / 2;
    const engine::Vec2i pixels = PicturePixels(screen);
    const engine::Vec2 size{static_cast<float>(pixels.x) / perUnit,
                            static_cast<float>(pixels.y) / perUnit};
    const float top = upper ? game::board_layout::kBarHeight + area + size.y
                            : game::board_layout::kBarHeight + area;
    return {(width - size.x) / 2 + s.x / 765.f * size.x,
            top - s.y / 765.f * (1080.f / 765.f) * size.y};
}

// The point of the picture farthest from every difference of the level.
inline Spot FarFromEveryDifference(int level) {
    const std::vector<Spot> spots = BuiltInDifferences(level);
    Spot far{0, 0, 0};
    float best = 0;
    for (float x = 40; x < 740; x += 20)
        for (float y = 40; y < 520; y += 20) {
            float nearest = 1e9f;
            for (const Spot& s : spots)
                nearest = std::min(nearest, std::hypot(s.x - x, s.y - y) - s.r);
            if (nearest > best) best = nearest, far = {x, y, 0};
        }
    return far;
}

// "X Y": a UI point as a script's window pixels.
inline std::string ScriptPixels(engine::Vec2 ui,
                                engine::Vec2i screen = {kBoardWidth, kBoardHeight}) {
    const float perUnit = static_cast<float>(screen.y) / 1000;
    return std::to_string(static_cast<int>(ui.x * perUnit)) + " " +
           std::to_string(static_cast<int>((1000 - ui.y) * perUnit));
}

// A script for `level`: its first difference found at frame 20, a wrong tap at frame 35.
inline std::string OneFindAndOneMiss(int level) {
    return "20 tap " + ScriptPixels(OnPicture(BuiltInDifferences(level).at(0), true)) +
           "\n35 tap " + ScriptPixels(OnPicture(FarFromEveryDifference(level), true)) + "\n";
}

}  // namespace testing_support
