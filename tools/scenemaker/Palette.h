#pragma once
// The illustrations' colours: the game's own palette (assets/art/palette.css) widened
// with the hues a picture needs (wood, sand, leaves, sea). Each hue has a face and a
// darker shade for the soft two-tone shading; every outline is the game's ink.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/scenemaker/Scene.h"

namespace scenemaker {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct HueInfo {
    const char* name;
    Rgb face, shade;
    double lightness;  // CIE L* of the face, 0..100
};

const HueInfo& Info(Hue hue);
// `a` blended towards `b` by `t` (0: a, 1: b).
Rgb Mix(Rgb a, Rgb b, double t);
const char* HueName(Hue hue);
std::string Hex(Rgb colour);  // "#2B2D42"

inline constexpr Rgb kInk{0x2B, 0x2D, 0x42};

// A recolour changes lightness as well as hue, so that players who tell red from green
// (or blue from purple) badly still see it.
inline constexpr double kRecolourLightness = 14;
// The hues of `choices` a part of colour `from` may be recoloured to.
std::vector<Hue> RecolourChoices(Hue from, const std::vector<Hue>& choices);

}  // namespace scenemaker
