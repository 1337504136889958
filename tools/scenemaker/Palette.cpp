/*
 * Turns a fixed list of colour pairs into a table indexed by Hue, and answers from it with
 * colours, names and the hues a part may be recoloured to. The table is built once, on the first
 * call of Info(), which the name and recolour lookups go through. Mix() and Hex() work on plain
 * RGB values and need no table.
 */
#include "tools/scenemaker/Palette.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "tools/levelmaker/Picture.h"

namespace scenemaker {

namespace {

struct Entry {
    const char* name;
    std::uint32_t face, shade;
};

// Rows stand in the order of the Hue enum, since Info() uses the enum's value as the index.
constexpr std::array<Entry, kHueCount> kHues = {{
    {"coral", 0xF0435A, 0xC02A40}, {"berry", 0xB8325A, 0x8E2242}, {"orange", 0xE8661E, 0xB84C10},
    {"peach", 0xFFA77A, 0xE57F52}, {"gold", 0xFFC02E, 0xE89A00},  {"lemon", 0xFFE08A, 0xF2C14E},
    {"leaf", 0x8ACB4E, 0x5FA532},  {"green", 0x1E9E5A, 0x157A44}, {"pine", 0x2F6B4F, 0x1F4D38},
    {"mint", 0x8FE0C6, 0x5CBF9F},  {"teal", 0x1AA3A3, 0x127A7A},  {"sky", 0x8FD3F5, 0x5DB3E0},
    {"blue", 0x2D7FF0, 0x1D5FC0},  {"navy", 0x34407A, 0x232C58},  {"grape", 0x7A5AF0, 0x5A3CC8},
    {"lilac", 0xC9B2F7, 0xA084E0}, {"pink", 0xFF8FB8, 0xE0628F},  {"brown", 0x9A5B34, 0x733F20},
    {"wood", 0xC98A4B, 0xA06A32},  {"tan", 0xE8C08A, 0xCC9D60},   {"sand", 0xF6DFA8, 0xE2C27E},
    {"cream", 0xFFF4E4, 0xEAD9BF}, {"white", 0xFFFFFF, 0xD5D9E8}, {"silver", 0xC3C9DB, 0xA0A7BD},
    {"slate", 0x6D7391, 0x4D536E}, {"ink", 0x2B2D42, 0x1C1E2E},
}};

Rgb FromHex(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

std::array<HueInfo, kHueCount> MakeTable() {
    std::array<HueInfo, kHueCount> table{};
    for (int i = 0; i < kHueCount; ++i) {
        const Entry& e = kHues[static_cast<std::size_t>(i)];
        const Rgb face = FromHex(e.face);
        const float rgb[3] = {float(face.r), float(face.g), float(face.b)};
        float lab[3];
        levelmaker::RgbToLab(rgb, lab);
        table[static_cast<std::size_t>(i)] = {e.name, face, FromHex(e.shade), lab[0]};
    }
    return table;
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        // The difference is an int, so blending downwards works, and 0.5 rounds to nearest: 200
        // towards 100 by 0.25 gives 175.5, stored as 175.
        return static_cast<std::uint8_t>(x + (y - x) * t + 0.5);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

const HueInfo& Info(Hue hue) {
    static const std::array<HueInfo, kHueCount> table = MakeTable();
    return table[static_cast<std::size_t>(hue)];
}

const char* HueName(Hue hue) {
    return Info(hue).name;
}

std::string Hex(Rgb c) {
    // Seven characters and the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// A hue never offers itself, its difference being 0; the order of `choices` is kept, and the
// result may be empty.
std::vector<Hue> RecolourChoices(Hue from, const std::vector<Hue>& choices) {
    std::vector<Hue> out;
    for (Hue h : choices)
        if (std::fabs(Info(h).lightness - Info(from).lightness) >= kRecolourLightness)
            out.push_back(h);
    return out;
}

}  // namespace scenemaker
