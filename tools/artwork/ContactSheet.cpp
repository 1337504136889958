// The contact sheet: every sprite the screens name (game/kit/Art.h), grouped by screen,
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
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Files.h"
#include "engine/media/RingMaterial.h"
#include "engine/media/Texture.h"
#include "game/kit/Art.h"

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

// Everything on the sheet ends in Blend, which mixes with what the canvas already holds, so the
// order of calls is the stacking order and the background has to be painted first.
class Sheet {
public:
    Sheet(int width, int height) : canvas_(width, height) {}

    void Fill(Box box, Color color) {
        ForPixels(box, [&](int x, int y) { Blend(x, y, color); });
    }

    // Draws `part` of `texture` (in its pixels) into `box`, tinted, with area sampling so a
    // large sprite shrinks without shimmering.
    void Draw(const Texture& texture, Rect part, Box box, Color tint = {1, 1, 1, 1}) {
        // DrawSliced can hand over pieces with no width or height, or with negative ones; they are
        // dropped here, before the divisions below.
        if (box.w <= 0 || box.h <= 0 || part.width <= 0 || part.height <= 0) return;
        const float sx = part.width / box.w, sy = part.height / box.h;
        // One tap per texture pixel crossed, on the busier axis. A sprite shown at 0.4 of its size
        // steps 2.5 texture pixels per sheet pixel, so it gets 3 x 3 taps. The cap of 6 holds the
        // cost to 36 samples a pixel.
        const int taps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 6);
        ForPixels(box, [&](int x, int y) {
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    const float u = part.x + (x - 0.5f - box.x + (i + 0.5f) / taps) * sx;
                    const float v = part.y + (y - 0.5f - box.y + (j + 0.5f) / taps) * sy;
                    // Kept inside the part, so a slice never picks up its neighbour.
                    const Color c =
                        Sample(texture, std::clamp(u, part.x + 0.5f, part.x + part.width - 0.5f),
                               std::clamp(v, part.y + 0.5f, part.y + part.height - 0.5f));
                    // Colours are summed weighted by their alpha, so clear texture pixels add no
                    // colour of their own.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            // A pixel with no coverage has no colour to recover, and the division by sum.a below
            // needs it above zero.
            if (sum.a <= 0) return;
            // Colour is divided by the summed alpha but alpha by the number of taps. With 9 taps,
            // 3 of them opaque red and 6 clear, the result is full red at alpha 1/3.
            const float n = float(taps * taps);
            Blend(x, y,
                  {sum.r / sum.a * tint.r, sum.g / sum.a * tint.g, sum.b / sum.a * tint.b,
                   sum.a / n * tint.a});
        });
    }

    void DrawWhole(const Texture& texture, Box box, Color tint = {1, 1, 1, 1}) {
        Draw(texture, {0, 0, float(texture.width()), float(texture.height())}, box, tint);
    }

    // Nine pieces: the corners keep their size (at `scale` screen pixels per texture pixel),
    // the edges stretch one way, the middle both.
    void DrawSliced(const Texture& t, engine::SpriteBorder b, Box box, float scale,
                    Color tint = {1, 1, 1, 1}) {
        const float W = float(t.width()), H = float(t.height());
        // Four cut lines on each axis bound the three columns and three rows. The borders are in
        // texture pixels here and are multiplied by `scale` only in the destination arrays.
        const float srcX[] = {0, b.left, W - b.right, W};
        const float srcY[] = {0, b.top, H - b.bottom, H};
        // Neighbouring pieces share a cut line, and ForPixels gives a pixel to one side of it
        // only, so translucent sprites show no seam. If the box is narrower than its two corners
        // together, the middle width turns negative, Draw skips that column, and the corners
        // overlap.
        const float dstX[] = {box.x, box.x + b.left * scale, box.x + box.w - b.right * scale,
                              box.x + box.w};
        const float dstY[] = {box.y, box.y + b.top * scale, box.y + box.h - b.bottom * scale,
                              box.y + box.h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Draw(t, {srcX[i], srcY[j], srcX[i + 1] - srcX[i], srcY[j + 1] - srcY[j]},
                     {dstX[i], dstY[j], dstX[i + 1] - dstX[i], dstY[j + 1] - dstY[j]}, tint);
    }

    // Expects four bytes per pixel in the order red, green, blue, alpha, which is what
    // Writer::Render converts to. The position is cut to whole pixels, so glyphs are copied
    // without resampling.
    void DrawSurface(SDL_Surface* rgba, float x, float y) {
        for (int j = 0; j < rgba->h; ++j)
            for (int i = 0; i < rgba->w; ++i) {
                // Rows are stepped by pitch, because SDL may pad a row beyond 4 * w bytes.
                const auto* p =
                    static_cast<const std::uint8_t*>(rgba->pixels) + j * rgba->pitch + 4 * i;
                Blend(int(x) + i, int(y) + j,
                      {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f});
            }
    }

    const Texture& canvas() const { return canvas_; }

private:
    // Calls `f` once for each covered pixel, already clipped to the canvas. The range is half
    // open: a box from 10.4 to 11.0 covers pixel 10 alone, while one from 10.6 to 10.9 holds no
    // pixel centre and draws nothing.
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

    // Bilinear sample at a position in texture pixels, where pixel centres lie at halves: u = 0.5
    // reads column 0 alone, and u = 1.0 mixes columns 0 and 1 equally. Outside positions take the
    // nearest edge pixel.
    static Color Sample(const Texture& t, float u, float v) {
        const float fx = std::clamp(u - 0.5f, 0.f, t.width() - 1.f);
        const float fy = std::clamp(v - 0.5f, 0.f, t.height() - 1.f);
        const int x0 = int(fx), y0 = int(fy);
        // In the last column or row the neighbour is the pixel itself, so the read stays inside
        // the texture.
        const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
        const float ax = fx - x0, ay = fy - y0;
        auto at = [&](int x, int y) { return t.GetPixel(x, y); };
        auto mix = [](Color a, Color b, float k) {
            // Blend in premultiplied terms so transparent pixels do not darken edges.
            const float pa = a.a * (1 - k), pb = b.a * k, alpha = pa + pb;
            // Two clear inputs have no colour to weigh, and dividing by their zero alpha would
            // give NaN.
            if (alpha <= 0) return Color{0, 0, 0, 0};
            return Color{(a.r * pa + b.r * pb) / alpha, (a.g * pa + b.g * pb) / alpha,
                         (a.b * pa + b.b * pb) / alpha, alpha};
        };
        return mix(mix(at(x0, y0), at(x1, y0), ax), mix(at(x0, y1), at(x1, y1), ax), ay);
    }

    // Lays `c` over the pixel by its alpha, treating the canvas as opaque whatever alpha it held.
    void Blend(int x, int y, Color c) {
        // ForPixels has clipped already, but DrawSurface has not: this test is what cuts off text
        // that runs past the edge of the sheet.
        if (x < 0 || y < 0 || x >= canvas_.width() || y >= canvas_.height()) return;
        std::uint8_t* p = canvas_.pixels() + 4 * (y * canvas_.width() + x);
        const float a = engine::Clamp01(c.a);
        // The old byte is on a 0 to 255 scale and the new component on 0 to 1. White at alpha 0.5
        // over a byte of 200 gives 100 + 127.5, rounded to 228.
        auto mixByte = [a](std::uint8_t d, float s) {
            return static_cast<std::uint8_t>(
                std::lround(d * (1 - a) + engine::Clamp01(s) * 255 * a));
        };
        p[0] = mixByte(p[0], c.r);
        p[1] = mixByte(p[1], c.g);
        p[2] = mixByte(p[2], c.b);
        p[3] = 255;
    }

    Texture canvas_;
};

// Draws text with one regular face and its bold partner, opened at each size as it is asked for.
// Without a font, Render returns null and the calls draw nothing, so a sheet can still be made.
class Writer {
public:
    explicit Writer(const std::vector<std::string>& fonts) {
        TTF_Init();
        for (const std::string& path : fonts) {
            // The first path that exists is taken and the later ones are not looked at. They stand
            // in for a missing file, not for missing glyphs.
            if (!fs::exists(path)) continue;
            regular_ = path;
            // The bold face beside the regular one (DejaVuSans.ttf, DejaVuSans-Bold.ttf).
            fs::path bold = path;
            bold.replace_filename(bold.stem().string() + "-Bold" + bold.extension().string());
            // With no bold file beside it, the regular face serves for bold text too.
            bold_ = fs::exists(bold) ? bold.string() : path;
            return;
        }
        std::fprintf(stderr, "contact_sheet: no font found; the sheet has no captions\n");
    }
    // The fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last. The cache
    // can hold null entries from fonts that failed to open.
    ~Writer() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        TTF_Quit();
    }

    // Text with its top-left corner (or top centre) at (x, y).
    void Text(Sheet& sheet, std::string_view text, float x, float y, Color color,
              bool large = false, bool centred = false) {
        SDL_Surface* rgba = Render(text, large ? 30 : 15, false, color);
        if (!rgba) return;
        sheet.DrawSurface(rgba, centred ? x - rgba->w / 2.f : x, y);
        SDL_FreeSurface(rgba);
    }

    // Text of `px` pixels centred in a box, as the engine lays out a label.
    void Label(Sheet& sheet, std::string_view text, Box box, int px, bool bold, Color color) {
        SDL_Surface* rgba = Render(text, px, bold, color);
        if (!rgba) return;
        // Text larger than the box is neither shrunk nor clipped: the offset turns negative and
        // the text overhangs both sides alike.
        sheet.DrawSurface(rgba, box.x + (box.w - rgba->w) / 2, box.y + (box.h - rgba->h) / 2);
        SDL_FreeSurface(rgba);
    }

private:
    // The caller owns the returned surface and must free it. Null means there is no font or SDL
    // could not render the text, and both callers then skip the drawing.
    SDL_Surface* Render(std::string_view text, int px, bool bold, Color color) {
        TTF_Font* font = Font(std::max(6, px), bold);
        if (!font) return nullptr;
        // The colour's alpha is dropped and text is rendered opaque. The components must lie
        // within 0 to 1, since the conversion to a byte does not clamp.
        const SDL_Color c{Uint8(color.r * 255), Uint8(color.g * 255), Uint8(color.b * 255), 255};
        // The string copy supplies the terminating zero that SDL_ttf needs and a string_view does
        // not promise.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, std::string(text).c_str(), c);
        if (!rendered) return nullptr;
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which
        // DrawSurface relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        return rgba;
    }
    TTF_Font* Font(int px, bool bold) {
        if (regular_.empty()) return nullptr;
        // The lookup inserts a null entry for a new size and weight, and the reference lets the
        // next line fill it. If opening fails the entry stays null, so a later request tries
        // again.
        TTF_Font*& font = fonts_[{px, bold}];
        if (!font) font = TTF_OpenFont((bold ? bold_ : regular_).c_str(), px);
        return font;
    }

    std::string regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

// The name carries its folder, so a sprite "a/b" is read from a/b.png under the assets. Callers
// must be ready for null.
std::shared_ptr<Texture> LoadSprite(const fs::path& assets, std::string_view name) {
    const auto bytes = engine::files::ReadBytes(assets / (std::string(name) + ".png"));
    return bytes ? Texture::Decode(*bytes) : nullptr;
}

// Points into the table of sliced sprites, or is null for a sprite that is drawn whole. Both
// DrawCell and Mock::Sprite choose their way of drawing by it.
const engine::SpriteBorder* BorderOf(std::string_view name) {
    for (const auto& sliced : game::art::kSlicedSprites)
        if (sliced.name == name) return &sliced.border;
    return nullptr;
}

// Layout, in sheet pixels.
constexpr float kMargin = 40;
constexpr float kSwatch = 132;  // one background square of a cell
// Two swatches and a gap of 16: 280 pixels.
constexpr float kCellW = 2 * kSwatch + 16;
// The 34 pixels under the swatches hold the caption.
constexpr float kCellH = kSwatch + 34;
constexpr int kColumns = 6;
constexpr float kHeader = 56;
// 80 for the margins and 6 x 280 for the cells: 1760 pixels. The marker grounds and the mock-ups
// are fitted to this width as well.
constexpr float kSheetW = 2 * kMargin + kColumns * kCellW;
// The sheet shows sprites at 0.4 of their texture size at most (a 100-unit icon at about
// 100 pixels): about the size of a 1080 x 1920 phone's screen held at arm's length.
constexpr float kShowScale = 0.4f;

// Draws one sprite on both grounds with its caption, (x, y) being the cell's top-left corner. A
// sprite that does not load adds one to `missing`, which decides the program's exit code.
void DrawCell(Sheet& sheet, Writer& writer, const fs::path& assets, std::string_view name, float x,
              float y, int& missing) {
    const Box light{x, y, kSwatch, kSwatch}, dark{x + kSwatch, y, kSwatch, kSwatch};
    sheet.Fill(light, palette::kCream);
    sheet.Fill(dark, palette::kNight);
    // A name without a slash is kept whole, because npos + 1 wraps to 0.
    const std::string_view shortName = name.substr(name.find('/') + 1);
    const std::shared_ptr<Texture> texture = LoadSprite(assets, name);
    if (!texture) {
        ++missing;
        sheet.Fill({x, y, 2 * kSwatch, kSwatch}, palette::kCoral);
        writer.Text(sheet, "MISSING", x + kSwatch, y + kSwatch / 2 - 10, palette::kWhite, false,
                    true);
    } else {
        const engine::SpriteBorder* border = BorderOf(name);
        for (const Box& ground : {light, dark}) {
            const float room = kSwatch - 20;
            if (border) {
                // Stretched to a wide button shape, corners at the sheet's scale.
                const float h = std::min(room * 0.55f, texture->height() * kShowScale);
                const Box box{ground.x + 10, ground.y + (kSwatch - h) / 2, room, h};
                // The corners shrink along with the height. A texture 200 pixels high would be 80
                // at the sheet's scale but is held to 61.6, so its corners use 0.308 and the top
                // and bottom borders still fit.
                sheet.DrawSliced(*texture, *border, box,
                                 std::min(kShowScale, h / texture->height()));
            } else {
                // Sprites are shrunk to fit but not enlarged past the sheet's scale. One of 640 x
                // 640 gets 112 / 640 = 0.175, while a small one keeps 0.4 and leaves room around
                // it.
                const float scale =
                    std::min({kShowScale, room / texture->width(), room / texture->height()});
                const float w = texture->width() * scale, h = texture->height() * scale;
                sheet.DrawWhole(*texture,
                                {ground.x + (kSwatch - w) / 2, ground.y + (kSwatch - h) / 2, w, h});
            }
        }
    }
    // The size in the caption is the texture's own, not the size it is shown at.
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
    // Each ground is 1680 / 5 = 336 pixels wide. The height of 220 is repeated in main's layout
    // sums, so the two have to change together.
    const float w = (kSheetW - 2 * kMargin) / 5, h = 220;
    struct Ground {
        const char* name;
        Color top, bottom;
        float grain;
    };
    const Ground grounds[] = {
        {"sky", Color::FromRgb(0x5AA9E6), Color::FromRgb(0xDDEFFC), 0.02f},
        {"foliage", Color::FromRgb(0x2F6B2A), Color::FromRgb(0x7BBF4A), 0.22f},
        {"white wall", Color::FromRgb(0xF7F7F2), Color::FromRgb(0xE2E0D8), 0.03f},
        {"night", Color::FromRgb(0x0B0D1A), Color::FromRgb(0x303A55), 0.08f},
        {"sand", Color::FromRgb(0xE9CF9A), Color::FromRgb(0xC79A5B), 0.1f}};
    // A fixed seed makes the grain the same on every run, so two sheets differ only where the
    // artwork does.
    std::uint32_t seed = 12345;
    auto noise = [&seed] {
        // A linear congruential step that relies on unsigned wrap-around. The low 8 bits, the
        // least random ones, are dropped, and the result lies from -0.5 up to but not including
        // 0.5.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24) - 0.5f;
    };
    for (int g = 0; g < 5; ++g) {
        const float x0 = kMargin + g * w;
        for (int row = 0; row < int(h); row += 2)
            for (int col = 0; col < int(w); col += 2) {
                const float k = row / h;
                const Ground& gr = grounds[g];
                // One noise value serves all three channels, so the grain varies brightness rather
                // than hue. A grain of 0.22 moves a channel by at most 0.11.
                const float n = gr.grain * noise();
                sheet.Fill({x0 + col, y + row, 2, 2},
                           {engine::Clamp01(engine::Lerp(gr.top.r, gr.bottom.r, k) + n),
                            engine::Clamp01(engine::Lerp(gr.top.g, gr.bottom.g, k) + n),
                            engine::Clamp01(engine::Lerp(gr.top.b, gr.bottom.b, k) + n), 1});
            }
        const float radii[] = {2.2f, 5, 9};
        const float centres[] = {0.14f, 0.36f, 0.7f};
        for (int i = 0; i < 3; ++i) {
            // The ring's box is 15 units for each unit of radius, so radius 5 gives 75 units.
            // Mock::Marker uses the same two formulas; change them together.
            const float size = radii[i] * 15 * pixelsPerUnit;
            const auto ring = engine::RingTexture(50 / radii[i], int(size));
            const float cx = x0 + w * centres[i], cy = y + h * 0.45f;
            sheet.DrawWhole(*ring, {cx - size / 2, cy - size / 2, size, size}, palette::kMarker);
        }
        // Light grounds get dark text, chosen by index: reordering the grounds means changing this
        // test too.
        writer.Text(sheet, grounds[g].name, x0 + 10, y + h - 26,
                    g == 0 || g == 2 || g == 4 ? palette::kInk : palette::kWhite);
    }
}

// Screens at a glance: small mock-ups of four screens built from the real sprites and real
// text, at the size a 1080 x 1920 phone shows them (scaled down), so the look can be judged
// the way a player meets it. The layouts are sketches; the screens own the real ones.
class Mock {
public:
    static constexpr float kWidthUnits = 562.5f;  // a 9:16 screen, 1000 units high
    // Keeps references to the sheet and the writer, which must outlive it. (x, y) is the top-left
    // corner of the mock-up on the sheet.
    Mock(Sheet& sheet, Writer& writer, const fs::path& assets, float x, float y, float pxPerUnit)
        : sheet_(sheet), writer_(writer), assets_(assets), x_(x), y_(y), s_(pxPerUnit) {}

    // A rectangle in UI units (origin bottom-left) to sheet pixels.
    Box At(float ux, float uy, float uw, float uh) const {
        // UI units count up from the bottom and sheet pixels down from the top, so the box's upper
        // edge is 1000 - uy - uh. A plate at 890 with height 64 starts 46 units below the top, or
        // 25.76 pixels at a scale of 0.56.
        return {x_ + ux * s_, y_ + (1000 - uy - uh) * s_, uw * s_, uh * s_};
    }
    void Fill(float ux, float uy, float uw, float uh, Color c) {
        sheet_.Fill(At(ux, uy, uw, uh), c);
    }
    // `fill` shows only the left share of a sprite. One that fails to load is left out silently,
    // without adding to the count of missing sprites.
    void Sprite(std::string_view name, float ux, float uy, float uw, float uh,
                Color tint = {1, 1, 1, 1}, float fill = 1) {
        const auto t = Load(name);
        if (!t) return;
        if (const engine::SpriteBorder* border = BorderOf(name)) {
            // A sliced sprite is laid out afresh in the narrower box, so it keeps its right-hand
            // corners at any fill.
            sheet_.DrawSliced(*t, *border, At(ux, uy, uw * fill, uh),
                              s_ / game::art::kPixelsPerUnit, tint);
            return;
        }
        // A plain sprite is cropped instead: texture and box are cut by the same share, so the
        // visible part is not squeezed.
        sheet_.Draw(*t, {0, 0, t->width() * fill, float(t->height())}, At(ux, uy, uw * fill, uh),
                    tint);
    }
    void Text(std::string_view text, float ux, float uy, float uw, float uh, float sizeUnits,
              bool bold, Color c) {
        // Text sizes are in UI units: 30 at a scale of 0.56 is 16.8, rounded to 17 pixels.
        writer_.Label(sheet_, text, At(ux, uy, uw, uh), int(std::lround(sizeUnits * s_)), bold, c);
    }
    // A sketch of a photograph: sky, hills, a lake, and optionally a sun and a red boat.
    void Photo(float ux, float uy, float uw, float uh, bool sun, bool boat) {
        const Box box = At(ux, uy, uw, uh);
        // One strip per pixel row, coloured by its depth k: sky down to 0.55, land to 0.75, water
        // below.
        for (int row = 0; row < int(box.h); ++row) {
            const float k = row / box.h;
            Color c = k < 0.55f   ? Color{engine::Lerp(0.36f, 0.8f, k / 0.55f),
                                        engine::Lerp(0.62f, 0.9f, k / 0.55f), 0.96f, 1}
                      : k < 0.75f ? Color{0.33f, 0.6f - 0.2f * (k - 0.55f), 0.28f, 1}
                                  : Color{0.2f, 0.45f + 0.2f * (k - 0.75f), 0.62f, 1};
            sheet_.Fill({box.x, box.y + row, box.w, 1}, c);
        }
        for (int i = 0; i < 3; ++i) {  // hills
            const float cx = box.x + box.w * (0.2f + 0.35f * i), cy = box.y + box.h * 0.6f,
                        r = box.w * 0.22f;
            // The third hill is centred at 0.9 of the width with a radius of 0.22, so it would run
            // out of the picture without the clip box.
            Circle(cx, cy, r, {0.24f + 0.05f * i, 0.5f + 0.04f * i, 0.25f, 1}, box);
        }
        if (sun)
            Circle(box.x + box.w * 0.78f, box.y + box.h * 0.2f, box.w * 0.07f, palette::kGoldLight,
                   box);
        if (boat)
            sheet_.Fill({box.x + box.w * 0.3f, box.y + box.h * 0.83f, box.w * 0.12f, box.h * 0.05f},
                        palette::kCoral);
    }
    void Marker(float cx, float cy, float radius) {
        const float size = radius * 15;
        const auto ring = engine::RingTexture(50 / radius, int(size * s_));
        sheet_.DrawWhole(*ring, At(cx - size / 2, cy - size / 2, size, size), palette::kMarker);
    }

private:
    // Each sprite is decoded once per mock-up. A failed load leaves null in the cache and is tried
    // again at the next use.
    std::shared_ptr<Texture> Load(std::string_view name) {
        auto& t = cache_[std::string(name)];
        if (!t) t = LoadSprite(assets_, name);
        return t;
    }
    // Fills the disc with strips one pixel high, cut to `clip`. Six rows from the centre of a disc
    // of radius 10, the half width is the root of 100 - 36, which is 8.
    void Circle(float cx, float cy, float r, Color c, Box clip) {
        for (float y = std::max(cy - r, clip.y); y < std::min(cy + r, clip.y + clip.h); ++y) {
            // Rounding could take the difference just below zero at the rim, and its square root
            // would then be NaN.
            const float half = std::sqrt(std::max(0.f, r * r - (y - cy) * (y - cy)));
            const float x0 = std::max(cx - half, clip.x), x1 = std::min(cx + half, clip.x + clip.w);
            if (x1 > x0) sheet_.Fill({x0, y, x1 - x0, 1}, c);
        }
    }
    Sheet& sheet_;
    Writer& writer_;
    fs::path assets_;
    float x_, y_, s_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
};

void MockBoard(Mock& m) {
    namespace a = game::art;
    const float W = Mock::kWidthUnits;
    m.Fill(0, 0, W, 1000, palette::kNight);
    // The pictures keep the ratio 1080 x 765, so at 562.5 units wide each is about 398 high. The
    // two meet at height 565.
    const float pictureH = W * 765 / 1080;
    m.Photo(0, 565, W, pictureH, true, true);
    m.Photo(0, 565 - pictureH, W, pictureH, false, true);
    // Photo puts its sun 0.2 down from the top, which is 0.8 up from the bottom here. The second
    // marker rings the same spot in the lower picture, drawn without a sun.
    m.Marker(W * 0.78f, 565 + pictureH * 0.8f, 4);  // the sun, found
    m.Marker(W * 0.78f, 565 - pictureH * 0.2f, 4);
    m.Sprite(a::common::kPlate, W / 2 - 110, 890, 220, 64);
    m.Text("Level 12", W / 2 - 110, 892, 220, 64, 30, true, palette::kInk);
    m.Sprite(a::common::kToast, 60, 430, W - 120, 70);
    m.Text("You found 1 hint", 60, 430, W - 120, 70, 28, true, palette::kWhite);
    m.Sprite(a::board::kBarBottom, 0, 0, W, 150);
    m.Sprite(a::common::kRoundBlue, 20, 30, 90, 90);
    m.Sprite(a::common::kIconBack, 38, 50, 54, 54);
    m.Sprite(a::board::kHeartEmpty, 128, 42, 70, 70);
    // The full heart is cropped to its left 64 percent and laid over the empty one, which shows
    // through as the rest.
    m.Sprite(a::board::kHeartFull, 128, 42, 70, 70, {1, 1, 1, 1}, 0.64f);
    for (int i = 0; i < 5; ++i)
        m.Sprite(i < 3 ? a::board::kSlotFound : a::board::kSlotEmpty, 222 + i * 44, 55, 40, 40);
    m.Sprite(a::common::kRoundGrape, W - 110, 30, 90, 90);
    m.Sprite(a::common::kIconHint, W - 95, 52, 60, 60);
    m.Sprite(a::board::kBadge, W - 52, 90, 40, 40);
    m.Text("3", W - 52, 90, 40, 40, 26, true, palette::kWhite);
}

void MockLibrary(Mock& m) {
    namespace a = game::art;
    const float W = Mock::kWidthUnits, tile = W / 3;
    m.Fill(0, 0, W, 1000, palette::kCream);
    const int ids[] = {10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 9; ++i) {
        // Tiles run left to right and downwards from height 560, each 187.5 units square. For i =
        // 4 that is column 1, row 1: x = 187.5 and y = 560 - 375 = 185.
        const float x = (i % 3) * tile, y = 560 - (i / 3 + 1) * tile;
        const int id = ids[i];
        const bool locked = id >= 16;
        if (locked)
            m.Sprite(a::library::kTilePlaceholder, x + 8, y + 8, tile - 16, tile - 16);
        else
            m.Photo(x + 8, y + 8, tile - 16, tile - 16, id % 2 == 0, true);
        if (id == 13) m.Sprite(a::library::kTileVeil, x, y, tile, tile * 0.6f);  // 40% done
        // The ids pick the states on show: 10 to 12 solved, 13 part done under its veil, 14 an
        // open bonus, 15 a bonus, and 16 to 18 locked placeholders in the normal frame.
        const std::string_view frame = id <= 12   ? a::library::kTileSolved
                                       : id == 15 ? a::library::kTileBonus
                                       : id == 14 ? a::library::kTileBonusOpen
                                                  : a::library::kTileNormal;
        m.Sprite(frame, x, y, tile, tile);
        // The number plate is given in fractions of a tile, hence the scaling by `tile`.
        const Rect plate = a::library::kTileNumberPlate;
        m.Text(std::to_string(id), x + plate.x * tile, y + plate.y * tile, plate.width * tile,
               plate.height * tile, 26, true, palette::kWhite);
    }
    // The daily banner.
    m.Photo(0, 570, W, 210, true, false);
    m.Sprite(a::common::kPlate, 20, 700, 330, 60);
    m.Sprite(a::library::kCalendar, 30, 707, 46, 46);
    m.Text("Daily - 22 December", 76, 700, 270, 60, 24, true, palette::kInk);
    m.Sprite(a::common::kButtonGreen, W - 170, 590, 150, 76);
    m.Sprite(a::common::kIconPlay, W - 120, 600, 50, 50);
    // Filters.
    const char* names[] = {"All", "Unsolved", "Solved"};
    for (int i = 0; i < 3; ++i) {
        const float x = 16 + i * (W - 32) / 3;
        m.Sprite(a::common::kButtonWhite, x + 4, 795, (W - 32) / 3 - 8, 70,
                 i == 0 ? a::library::kFilterOn : a::library::kFilterOff);
        m.Text(names[i], x + 4, 800, (W - 32) / 3 - 8, 66, 26, true,
               i == 0 ? a::library::kFilterTextOn : a::library::kFilterTextOff);
    }
    m.Sprite(a::library::kBarTop, 0, 880, W, 120);
    m.Text("Second Look", 20, 900, 360, 90, 40, true, palette::kInk);
    m.Sprite(a::common::kRoundBlue, W - 100, 905, 80, 80);
    m.Sprite(a::common::kIconSettings, W - 84, 924, 48, 48);
}

void MockHintPopup(Mock& m) {
    namespace a = game::art;
    const float W = Mock::kWidthUnits;
    MockBoard(m);
    // The dimming must come after the whole board and before the panel, so that only the board is
    // darkened.
    m.Fill(0, 0, W, 1000, palette::kDim);
    const float px = 36, pw = W - 72, py = 230, ph = 560;
    m.Sprite(a::common::kPanel, px, py, pw, ph);
    m.Text("Get more hints", px, py + ph - 100, pw, 80, 34, true, palette::kInk);
    m.Sprite(a::common::kRoundCoral, px + pw - 60, py + ph - 50, 80, 80);
    m.Sprite(a::common::kIconClose, px + pw - 44, py + ph - 31, 48, 48);
    struct Offer {
        std::string_view icon;
        const char* amount;
        std::string_view button;
        const char* label;
        bool advert;
    } offers[] = {{a::shop::kPackAdvert, "x2", a::common::kButtonOrange, "Free", true},
                  {a::shop::kPackSmall, "x5", a::common::kButtonGreen, "$0.99", false},
                  {a::shop::kPackLarge, "x30", a::common::kButtonGreen, "$4.99", false}};
    for (int i = 0; i < 3; ++i) {
        // The three offers stand at heights 560, 420 and 280. Each is 122 high, which leaves 18
        // units between them.
        const float y = py + ph - 230 - i * 140;
        m.Sprite(a::common::kInset, px + 20, y, pw - 40, 122);
        m.Sprite(offers[i].icon, px + 34, y + 12, 98, 98);
        m.Text(offers[i].amount, px + 140, y, 90, 122, 34, true, palette::kInk);
        m.Sprite(offers[i].button, px + pw - 200, y + 22, 166, 80);
        if (offers[i].advert) m.Sprite(a::common::kIconVideo, px + pw - 192, y + 36, 50, 50);
        // The advert's label starts 50 units further right and is 50 narrower, which makes room
        // for the video icon while both kinds of label end at the same right edge.
        m.Text(offers[i].label, px + pw - (offers[i].advert ? 150 : 200), y + 26,
               offers[i].advert ? 116 : 166, 72, 28, true, palette::kWhite);
    }
}

void MockWin(Mock& m) {
    namespace a = game::art;
    const float W = Mock::kWidthUnits;
    m.Fill(0, 0, W, 1000, palette::kNight);
    m.Sprite(a::win::kRays, W / 2 - 300, 400, 600, 600);
    const float pw = 460, ph = pw * 765 / 1080;
    m.Sprite(a::common::kPanel, W / 2 - pw / 2 - 14, 540 - 14, pw + 28, ph + 34);
    m.Photo(W / 2 - pw / 2, 540, pw, ph, true, true);
    m.Sprite(a::win::kRibbon, W / 2 - 260, 850, 520, 121);
    m.Text("Well done!", W / 2 - 190, 874, 380, 88, 38, true, palette::kWhite);
    m.Sprite(a::win::kBarTrack, 70, 420, W - 190, 48);
    // The bar is filled by narrowing the box to 0.6 of the track, to match the 3/5 written over
    // it.
    m.Sprite(a::win::kBarFill, 70, 420, (W - 190) * 0.6f, 48);
    m.Text("3/5", 70, 422, W - 190, 46, 26, true, palette::kInk);
    m.Sprite(a::common::kRoundWhite, W - 112, 398, 90, 90);
    m.Sprite(a::common::kIconHint, W - 97, 418, 60, 60);
    m.Sprite(a::common::kButtonOrange, W / 2 - 170, 250, 340, 90);
    m.Sprite(a::common::kIconVideo, W / 2 - 155, 266, 56, 56);
    m.Text("Collect x2", W / 2 - 95, 256, 250, 80, 30, true, palette::kWhite);
    m.Sprite(a::common::kButtonGreen, W / 2 - 170, 120, 340, 90);
    m.Text("Continue", W / 2 - 170, 126, 340, 80, 30, true, palette::kWhite);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, output;
    std::vector<std::string> fonts;
    // Arguments are read in pairs. An unknown flag is skipped with its value, and a last flag
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--assets")
            assets = argv[i + 1];
        else if (flag == "--output")
            output = argv[i + 1];
        else if (flag == "--font")
            fonts.emplace_back(argv[i + 1]);
    }
    // Fonts are not required here, since Writer copes without one.
    if (assets.empty() || output.empty()) {
        std::fprintf(stderr, "usage: contact_sheet --assets <dir> --font <ttf> --output <png>\n");
        return 2;
    }
    // RingTexture takes no style argument, so this has to run before the first ring is made. The
    // band is white because drawing multiplies it by the marker colour.
    engine::SetRingStyle(
        {.band = {1, 1, 1, 1}, .edge = palette::kInk.WithAlpha(0.6f), .edgeShare = 0.2f});

    // The canvas cannot grow, so the height is summed beforehand from the same steps that advance
    // y below. A section added there needs its share here. A group of 7 sprites takes two rows: 56
    // + 2 x 166 = 388.
    float height = kMargin + 70;
    for (const auto& group : game::art::kSpriteGroups)
        height += kHeader + std::ceil(group.names.size() / float(kColumns)) * kCellH;
    height += kHeader + 220 + kMargin;
    const float mockScale = 0.56f;  // pixels per UI unit: a 1000-unit screen 560 pixels high
    height += kHeader + 1000 * mockScale + kMargin;

    Sheet sheet{static_cast<int>(kSheetW), static_cast<int>(height)};
    sheet.Fill({0, 0, kSheetW, height}, palette::kPaper);
    Writer writer(fonts);
    writer.Text(sheet, "Second Look: sprites on the library page and on the board", kMargin,
                kMargin - 10, palette::kInk, true);
    writer.Text(sheet,
                "Shown at 0.4 of texture size (2.56 px per UI unit); sliced sprites stretched.",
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
    writer.Text(sheet, "The difference marker (radius 2.2, 5 and 9) on photograph-like grounds",
                kMargin, y + 12, palette::kInk, true);
    DrawMarkers(sheet, writer, y + kHeader);
    y += kHeader + 220 + kMargin;

    writer.Text(sheet, "Screens at a glance (sketches from the real sprites and text)", kMargin,
                y + 12, palette::kInk, true);
    y += kHeader;
    const float mockWidth = Mock::kWidthUnits * mockScale;
    // Each mock-up is 562.5 x 0.56 = 315 pixels wide. Four take 1260 of the 1680 available, which
    // leaves three gaps of 140.
    const float gap = (kSheetW - 2 * kMargin - 4 * mockWidth) / 3;
    void (*const screens[])(Mock&) = {MockBoard, MockLibrary, MockHintPopup, MockWin};
    for (int i = 0; i < 4; ++i) {
        Mock mock(sheet, writer, assets, kMargin + i * (mockWidth + gap), y, mockScale);
        screens[i](mock);
    }

    if (!engine::files::WriteAtomically(output, sheet.canvas().EncodePng())) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("contact sheet: %s (%d missing)\n", output.c_str(), missing);
    // A missing sprite makes the run fail although the sheet has been written, so a build step
    // notices it and the picture shows which one it was.
    return missing ? 1 : 0;
}
