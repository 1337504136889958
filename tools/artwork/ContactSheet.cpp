// The contact sheet: every sprite the screens name (game/scenes/Art.h), grouped by screen,
// each on the library's light page and on the board's dark background, sliced sprites also
// stretched as the screens stretch them, and the difference marker on photograph-like
// grounds at three sizes. A missing sprite shows as a red box, so a glance finds it.
//
//   contact_sheet --assets <generated assets> --font <ttf> [--font <fallback>] --output <png>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Files.h"
#include "engine/media/RingMaterial.h"
#include "engine/media/Texture.h"
#include "game/scenes/Art.h"

namespace {

namespace fs = std::filesystem;
namespace palette = game::art::palette;
using engine::Color;
using engine::Rect;
using engine::Texture;

// A rectangle of the sheet in pixels, from the top-left corner.
struct Box {
    float x, y, w, h;
};

class Sheet {
public:
    Sheet(int width, int height) : canvas_(width, height) {}

    void Fill(Box box, Color color) {
        ForPixels(box, [&](int x, int y) { Blend(x, y, color); });
    }

    // Draws `part` of `texture` (in its pixels) into `box`, tinted, with area sampling so a
    // large sprite shrinks without shimmering.
    void Draw(const Texture& texture, Rect part, Box box, Color tint = {1, 1, 1, 1}) {
        if (box.w <= 0 || box.h <= 0 || part.width <= 0 || part.height <= 0) return;
        const float sx = part.width / box.w, sy = part.height / box.h;
        const int taps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 6);
        ForPixels(box, [&](int x, int y) {
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    const float u = part.x + (x - 0.5f - box.x + (i + 0.5f) / taps) * sx;
                    const float v = part.y + (y - 0.5f - box.y + (j + 0.5f) / taps) * sy;
                    // Kept inside the part, so a slice never picks up its neighbour.
                    const Color c = Sample(texture, std::clamp(u, part.x + 0.5f, part.x + part.width - 0.5f),
                                           std::clamp(v, part.y + 0.5f, part.y + part.height - 0.5f));
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            if (sum.a <= 0) return;
            const float n = float(taps * taps);
            Blend(x, y, {sum.r / sum.a * tint.r, sum.g / sum.a * tint.g, sum.b / sum.a * tint.b,
                         sum.a / n * tint.a});
        });
    }

    void DrawWhole(const Texture& texture, Box box, Color tint = {1, 1, 1, 1}) {
        Draw(texture, {0, 0, float(texture.width()), float(texture.height())}, box, tint);
    }

    // Nine pieces: the corners keep their size (at `scale` screen pixels per texture pixel),
    // the edges stretch one way, the middle both.
    void DrawSliced(const Texture& t, engine::SpriteBorder b, Box box, float scale) {
        const float W = float(t.width()), H = float(t.height());
        const float srcX[] = {0, b.left, W - b.right, W};
        const float srcY[] = {0, b.top, H - b.bottom, H};
        const float dstX[] = {box.x, box.x + b.left * scale, box.x + box.w - b.right * scale,
                              box.x + box.w};
        const float dstY[] = {box.y, box.y + b.top * scale, box.y + box.h - b.bottom * scale,
                              box.y + box.h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Draw(t, {srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j]},
                     {dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]});
    }

    void DrawSurface(SDL_Surface* rgba, float x, float y) {
        for (int j = 0; j < rgba->h; ++j)
            for (int i = 0; i < rgba->w; ++i) {
                const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + j * rgba->pitch + 4 * i;
                Blend(int(x) + i, int(y) + j, {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f});
            }
    }

    const Texture& canvas() const { return canvas_; }

private:
    template <class F>
    void ForPixels(Box box, F&& f) {
        // The pixels whose centres lie in the box: boxes that touch share no pixel.
        const int x0 = std::max(0, int(std::ceil(box.x - 0.5f)));
        const int y0 = std::max(0, int(std::ceil(box.y - 0.5f)));
        const int x1 = std::min(canvas_.width(), int(std::ceil(box.x + box.w - 0.5f)));
        const int y1 = std::min(canvas_.height(), int(std::ceil(box.y + box.h - 0.5f)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y);
    }

    static Color Sample(const Texture& t, float u, float v) {
        const float fx = std::clamp(u - 0.5f, 0.f, t.width() - 1.f);
        const float fy = std::clamp(v - 0.5f, 0.f, t.height() - 1.f);
        const int x0 = int(fx), y0 = int(fy);
        const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
        const float ax = fx - x0, ay = fy - y0;
        auto at = [&](int x, int y) { return t.GetPixel(x, y); };
        auto mix = [](Color a, Color b, float k) {
            // Blend in premultiplied terms so transparent pixels do not darken edges.
            const float pa = a.a * (1 - k), pb = b.a * k, alpha = pa + pb;
            if (alpha <= 0) return Color{0, 0, 0, 0};
            return Color{(a.r * pa + b.r * pb) / alpha, (a.g * pa + b.g * pb) / alpha,
                         (a.b * pa + b.b * pb) / alpha, alpha};
        };
        return mix(mix(at(x0, y0), at(x1, y0), ax), mix(at(x0, y1), at(x1, y1), ax), ay);
    }

    void Blend(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= canvas_.width() || y >= canvas_.height()) return;
        std::uint8_t* p = canvas_.pixels() + 4 * (y * canvas_.width() + x);
        const float a = engine::Clamp01(c.a);
        auto mixByte = [a](std::uint8_t d, float s) {
            return static_cast<std::uint8_t>(std::lround(d * (1 - a) + engine::Clamp01(s) * 255 * a));
        };
        p[0] = mixByte(p[0], c.r);
        p[1] = mixByte(p[1], c.g);
        p[2] = mixByte(p[2], c.b);
        p[3] = 255;
    }

    Texture canvas_;
};

class Writer {
public:
    explicit Writer(const std::vector<std::string>& fonts) {
        TTF_Init();
        for (const std::string& path : fonts) {
            if (!fs::exists(path)) continue;
            small_ = TTF_OpenFont(path.c_str(), 15);
            large_ = TTF_OpenFont(path.c_str(), 30);
            if (small_ && large_) return;
        }
        std::fprintf(stderr, "contact_sheet: no font found; the sheet has no captions\n");
    }
    ~Writer() {
        if (small_) TTF_CloseFont(small_);
        if (large_) TTF_CloseFont(large_);
        TTF_Quit();
    }
    void Text(Sheet& sheet, std::string_view text, float x, float y, Color color, bool large = false,
              bool centred = false) {
        TTF_Font* font = large ? large_ : small_;
        if (!font) return;
        const SDL_Color c{Uint8(color.r * 255), Uint8(color.g * 255), Uint8(color.b * 255), 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, std::string(text).c_str(), c);
        if (!rendered) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return;
        sheet.DrawSurface(rgba, centred ? x - rgba->w / 2.f : x, y);
        SDL_FreeSurface(rgba);
    }

private:
    TTF_Font* small_ = nullptr;
    TTF_Font* large_ = nullptr;
};

std::shared_ptr<Texture> LoadSprite(const fs::path& assets, std::string_view name) {
    const auto bytes = engine::files::ReadBytes(assets / (std::string(name) + ".png"));
    return bytes ? Texture::Decode(*bytes) : nullptr;
}

const engine::SpriteBorder* BorderOf(std::string_view name) {
    for (const auto& sliced : game::art::kSlicedSprites)
        if (sliced.name == name) return &sliced.border;
    return nullptr;
}

// Layout, in sheet pixels.
constexpr float kMargin = 40;
constexpr float kSwatch = 132;  // one background square of a cell
constexpr float kCellW = 2 * kSwatch + 16;
constexpr float kCellH = kSwatch + 34;
constexpr int kColumns = 6;
constexpr float kHeader = 56;
constexpr float kSheetW = 2 * kMargin + kColumns * kCellW;
// The sheet shows sprites at 0.4 of their texture size at most (a 100-unit icon at about
// 100 pixels): about the size of a 1080 x 1920 phone's screen held at arm's length.
constexpr float kShowScale = 0.4f;

void DrawCell(Sheet& sheet, Writer& writer, const fs::path& assets, std::string_view name, float x,
              float y, int& missing) {
    const Box light{x, y, kSwatch, kSwatch}, dark{x + kSwatch, y, kSwatch, kSwatch};
    sheet.Fill(light, palette::kCream);
    sheet.Fill(dark, palette::kNight);
    const std::string_view shortName = name.substr(name.find('/') + 1);
    const std::shared_ptr<Texture> texture = LoadSprite(assets, name);
    if (!texture) {
        ++missing;
        sheet.Fill({x, y, 2 * kSwatch, kSwatch}, palette::kCoral);
        writer.Text(sheet, "MISSING", x + kSwatch, y + kSwatch / 2 - 10, palette::kWhite, false, true);
    } else {
        const engine::SpriteBorder* border = BorderOf(name);
        for (const Box& ground : {light, dark}) {
            const float room = kSwatch - 20;
            if (border) {
                // Stretched to a wide button shape, corners at the sheet's scale.
                const float h = std::min(room * 0.55f, texture->height() * kShowScale);
                const Box box{ground.x + 10, ground.y + (kSwatch - h) / 2, room, h};
                sheet.DrawSliced(*texture, *border, box, std::min(kShowScale, h / texture->height()));
            } else {
                const float scale = std::min({kShowScale, room / texture->width(), room / texture->height()});
                const float w = texture->width() * scale, h = texture->height() * scale;
                sheet.DrawWhole(*texture, {ground.x + (kSwatch - w) / 2, ground.y + (kSwatch - h) / 2, w, h});
            }
        }
    }
    const std::string caption = texture ? std::string(shortName) + "  " +
                                              std::to_string(texture->width()) + "x" +
                                              std::to_string(texture->height())
                                        : std::string(shortName);
    writer.Text(sheet, caption, x + kSwatch, y + kSwatch + 6, palette::kInk, false, true);
}

// Photograph-like grounds (sky, foliage, a white wall, night, sand) with the marker ring at
// the sizes of differences of radius 2.2, 5 and 9, at the sheet's scale.
void DrawMarkers(Sheet& sheet, Writer& writer, float y) {
    const float pixelsPerUnit = game::art::kPixelsPerUnit * kShowScale;
    const float w = (kSheetW - 2 * kMargin) / 5, h = 220;
    struct Ground {
        const char* name;
        Color top, bottom;
        float grain;
    };
    const Ground grounds[] = {{"sky", Color::FromRgb(0x5AA9E6), Color::FromRgb(0xDDEFFC), 0.02f},
                              {"foliage", Color::FromRgb(0x2F6B2A), Color::FromRgb(0x7BBF4A), 0.22f},
                              {"white wall", Color::FromRgb(0xF7F7F2), Color::FromRgb(0xE2E0D8), 0.03f},
                              {"night", Color::FromRgb(0x0B0D1A), Color::FromRgb(0x303A55), 0.08f},
                              {"sand", Color::FromRgb(0xE9CF9A), Color::FromRgb(0xC79A5B), 0.1f}};
    std::uint32_t seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24) - 0.5f;
    };
    for (int g = 0; g < 5; ++g) {
        const float x0 = kMargin + g * w;
        for (int row = 0; row < int(h); row += 2)
            for (int col = 0; col < int(w); col += 2) {
                const float k = row / h;
                const Ground& gr = grounds[g];
                const float n = gr.grain * noise();
                sheet.Fill({x0 + col, y + row, 2, 2},
                           {engine::Clamp01(engine::Lerp(gr.top.r, gr.bottom.r, k) + n),
                            engine::Clamp01(engine::Lerp(gr.top.g, gr.bottom.g, k) + n),
                            engine::Clamp01(engine::Lerp(gr.top.b, gr.bottom.b, k) + n), 1});
            }
        const float radii[] = {2.2f, 5, 9};
        const float centres[] = {0.14f, 0.36f, 0.7f};
        for (int i = 0; i < 3; ++i) {
            const float size = radii[i] * 15 * pixelsPerUnit;
            const auto ring = engine::RingTexture(50 / radii[i], int(size));
            const float cx = x0 + w * centres[i], cy = y + h * 0.45f;
            sheet.DrawWhole(*ring, {cx - size / 2, cy - size / 2, size, size}, palette::kMarker);
        }
        writer.Text(sheet, grounds[g].name, x0 + 10, y + h - 26, g == 0 || g == 2 || g == 4 ? palette::kInk : palette::kWhite);
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, output;
    std::vector<std::string> fonts;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--assets") assets = argv[i + 1];
        else if (flag == "--output") output = argv[i + 1];
        else if (flag == "--font") fonts.emplace_back(argv[i + 1]);
    }
    if (assets.empty() || output.empty()) {
        std::fprintf(stderr, "usage: contact_sheet --assets <dir> --font <ttf> --output <png>\n");
        return 2;
    }
    engine::SetRingStyle({.band = {1, 1, 1, 1}, .edge = palette::kInk.WithAlpha(0.6f), .edgeShare = 0.2f});

    float height = kMargin + 70;
    for (const auto& group : game::art::kSpriteGroups)
        height += kHeader + std::ceil(group.names.size() / float(kColumns)) * kCellH;
    height += kHeader + 220 + kMargin;

    Sheet sheet{static_cast<int>(kSheetW), static_cast<int>(height)};
    sheet.Fill({0, 0, kSheetW, height}, palette::kPaper);
    Writer writer(fonts);
    writer.Text(sheet, "Second Look: sprites on the library page and on the board", kMargin, kMargin - 10,
                palette::kInk, true);
    writer.Text(sheet, "Shown at 0.4 of texture size (2.56 px per UI unit); sliced sprites stretched.",
                kMargin, kMargin + 30, palette::kInkSoft);
    float y = kMargin + 70;
    int missing = 0;
    for (const auto& group : game::art::kSpriteGroups) {
        writer.Text(sheet, group.screen, kMargin, y + 12, palette::kInk, true);
        y += kHeader;
        for (std::size_t i = 0; i < group.names.size(); ++i) {
            const float x = kMargin + (i % kColumns) * kCellW;
            const float cy = y + (i / kColumns) * kCellH;
            DrawCell(sheet, writer, assets, group.names[i], x, cy, missing);
        }
        y += std::ceil(group.names.size() / float(kColumns)) * kCellH;
    }
    writer.Text(sheet, "The difference marker (radius 2.2, 5 and 9) on photograph-like grounds", kMargin,
                y + 12, palette::kInk, true);
    DrawMarkers(sheet, writer, y + kHeader);

    if (!engine::files::WriteAtomically(output, sheet.canvas().EncodePng())) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("contact sheet: %s (%d missing)\n", output.c_str(), missing);
    return missing ? 1 : 0;
}
