/*
 * Turns UTF-8 text with simple tags into placed runs, and those runs into a texture. LayOutText
 * strips the tags into styled characters, has Measurer pick a font face for each, lets LineBreaker
 * choose the lines, and cuts every line into runs of one font and style. RasteriseText then draws
 * the runs from the block alone. Character positions index the tag-free code points throughout, in
 * the faces, the breaks and the line ranges alike. TextCache keeps both results per settings and
 * drops those left unused for a while.
 */
#include "engine/media/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Utf8.h"
#include "engine/media/Fonts.h"
#include "engine/media/LineBreaks.h"

namespace engine {

namespace {

// --- characters ----------------------------------------------------------------------

struct Style {
    // Empty when no colour tag is in force; RasteriseText then fills in the plain colour.
    std::optional<Color> color;
    // Index into Parsed::links, or -1 outside a link.
    int link = -1;
    bool bold = false;
};

struct Char {
    char32_t cp;
    int style;  // index into the styles of the text
};

// Reads six or eight hex digits after a '#', with or without double quotes around the whole. Eight
// digits end in alpha: "#FF000080" is red at 128/255. Anything else, a colour name included, gives
// nothing, and the tag then stays in the text.
std::optional<Color> ParseHexColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#') return std::nullopt;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    unsigned value = 0;
    for (char c : v) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    if (v.size() == 6) return Color::FromRgb(value);
    return Color::FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255.f);
}

struct Parsed {
    std::vector<Char> chars;
    std::vector<Style> styles;
    std::vector<std::string> links;
    bool hasColorTags = false;
};

// Reads the rich-text tags; what is not a known tag stays text.
Parsed ParseRichText(const std::u32string& text, bool rich, bool bold) {
    Parsed p;
    // Style 0 is the text's base. It stays at the bottom of the stack, since a closing tag pops
    // only while closes holds an opened one.
    p.styles.push_back({std::nullopt, -1, bold});
    std::vector<int> stack{0};  // style in force after each open tag
    // Each opened tag adds a changed copy of the style in force, so nested tags inherit: a link
    // inside a bold stretch is bold too.
    auto open = [&](Style s) {
        p.styles.push_back(s);
        stack.push_back(static_cast<int>(p.styles.size()) - 1);
    };
    std::vector<std::string> closes;  // tag name each open tag waits for
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == U'<') {
            const std::size_t end = text.find(U'>', i);
            if (end != std::u32string::npos) {
                std::string tag;
                for (std::size_t k = i + 1; k < end; ++k) AppendUtf8(tag, text[k]);
                const Style current = p.styles[static_cast<std::size_t>(stack.back())];
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    if (auto c = ParseHexColor(std::string_view(tag).substr(6))) {
                        Style s = current;
                        s.color = c;
                        open(s);
                        closes.push_back("color");
                        p.hasColorTags = true;
                    } else {
                        known = false;
                    }
                } else if (tag.rfind("link=", 0) == 0) {
                    std::string id = tag.substr(5);
                    if (id.size() >= 2 && id.front() == '"' && id.back() == '"')
                        id = id.substr(1, id.size() - 2);
                    Style s = current;
                    p.links.push_back(std::move(id));
                    s.link = static_cast<int>(p.links.size()) - 1;
                    open(s);
                    closes.push_back("link");
                } else if (tag == "b") {
                    Style s = current;
                    s.bold = true;
                    open(s);
                    closes.push_back("b");
                } else if (tag.size() > 1 && tag[0] == '/' && !closes.empty() &&
                           closes.back() == tag.substr(1)) {
                    // Only the innermost open tag can be closed. In "<b><link=x>a</b>" the "</b>"
                    // does not match the waiting link and is kept as text.
                    closes.pop_back();
                    stack.pop_back();
                } else {
                    // Only the '<' becomes text here, and reading goes on right after it. In "a <
                    // b <b>" the first '<' reaches to the only '>' and is no known tag, yet the
                    // real "<b>" is still found later.
                    known = false;
                }
                if (known) {
                    // The loop's own step then moves past the '>'.
                    i = end;
                    continue;
                }
            }
        }
        p.chars.push_back({text[i], stack.back()});
    }
    return p;
}

// --- measuring -----------------------------------------------------------------------

class Measurer {
public:
    // Picks every character's face once, up front. The parsed text is held by reference and has to
    // outlive the measurer.
    Measurer(const Parsed& parsed, int pixelSize)
        : parsed_(parsed), size_(pixelSize), fonts_(FontLibrary::Get()) {
        faces_.reserve(parsed.chars.size());
        for (const Char& c : parsed.chars) faces_.push_back(static_cast<int>(fonts_.FaceFor(c.cp)));
    }

    int face(std::size_t i) const { return faces_[i]; }
    bool bold(std::size_t i) const {
        return parsed_.styles[static_cast<std::size_t>(parsed_.chars[i].style)].bold;
    }
    TTF_Font* FontOf(std::size_t i) const {
        return fonts_.Font(static_cast<FontLibrary::Face>(faces_[i]), bold(i), size_);
    }
    // Colour and links play no part, as they do not change the font; LayOutText compares the style
    // index as well when it cuts runs.
    bool SameFont(std::size_t a, std::size_t b) const {
        return faces_[a] == faces_[b] && bold(a) == bold(b);
    }

    // Width of characters [from, to), measured in pieces of one font.
    float Width(std::size_t from, std::size_t to) const {
        float total = 0;
        for (std::size_t a = from; a < to;) {
            std::size_t b = a + 1;
            while (b < to && SameFont(a, b)) ++b;
            total += PieceWidth(a, b);
            a = b;
        }
        return total;
    }
    // All the characters must share the first one's font, which measures the whole piece at once.
    // A missing font or a failed measurement counts as width 0, so layout carries on.
    float PieceWidth(std::size_t from, std::size_t to) const {
        std::string utf8;
        for (std::size_t k = from; k < to; ++k) AppendUtf8(utf8, parsed_.chars[k].cp);
        int w = 0, h = 0;
        TTF_Font* font = FontOf(from);
        if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    }

private:
    const Parsed& parsed_;
    int size_;
    FontLibrary& fonts_;
    std::vector<int> faces_;
};

struct LineRange {
    std::size_t from, to;  // characters, trailing spaces and the newline left out
};

class LineBreaker {
public:
    // The text is rebuilt from the parsed characters, without tags, so that a break position can
    // be used directly as an index into chars_. The arguments are kept by reference and must
    // outlive the breaker.
    LineBreaker(const Parsed& p, const Measurer& m, const TextSettings& s)
        : chars_(p.chars), measure_(m), settings_(s) {
        std::u32string text;
        text.reserve(chars_.size());
        for (const Char& c : chars_) text += c.cp;
        breaks_ = FindLineBreaks(text, s.language);
    }

    // The lines, each word (up to a preferred break, with the spaces after it) on the line
    // it begins when it fits there, else on the next; a word wider than a line of its own is
    // cut where the line is full.
    std::vector<LineRange> Lines() {
        std::vector<LineRange> lines;
        std::size_t lineStart = 0;
        float lineWidth = 0;  // of the words placed so far, their trailing spaces included
        for (std::size_t at = 0; at < chars_.size();) {
            const std::size_t end = NextBreak(at);
            const bool newline = chars_[end - 1].cp == U'\n';
            const std::size_t spacesEnd = newline ? end - 1 : end;
            // The word is tested without its trailing spaces, which may hang past the edge: after
            // 60 units, a word of 40 fits a width of 100 whatever blanks follow it.
            const std::size_t wordEnd = WithoutSpaces(at, spacesEnd);
            const float wordWidth = measure_.Width(at, wordEnd);
            // The first word of a line never wraps here; moving it would leave an empty line
            // behind and gain no room.
            if (Wraps() && at > lineStart && lineWidth + wordWidth > settings_.wrapWidth) {
                lines.push_back(Trimmed(lineStart, at));
                lineStart = at;
                lineWidth = 0;
            }
            // Also reached by a word just moved to a new line, as that word now begins it.
            if (Wraps() && at == lineStart && wordWidth > settings_.wrapWidth) {
                const std::size_t cut = CutInside(at, wordEnd);
                // A single character cannot be cut further and goes on the line although it is too
                // wide. Otherwise the rest, from the cut on, is treated as a new word on the next
                // line.
                if (cut < wordEnd) {
                    wordsCut_ = true;
                    lines.push_back(Trimmed(at, cut));
                    lineStart = at = cut;
                    continue;
                }
            }
            // Here the spaces do count, because the next word starts after them.
            lineWidth += measure_.Width(at, spacesEnd);
            at = end;
            if (newline) {
                lines.push_back(Trimmed(lineStart, spacesEnd));
                lineStart = at;
                lineWidth = 0;
            }
        }
        // The last line is added even when empty, so "a\n" makes two lines.
        lines.push_back(Trimmed(lineStart, chars_.size()));
        return lines;
    }

    bool wordsCut() const { return wordsCut_; }

private:
    bool Wraps() const { return settings_.wrap; }

    // The first preferred break after `at`, or the text's end; a newline ends a word too.
    std::size_t NextBreak(std::size_t at) const {
        const auto& preferred = breaks_.preferred;
        // Strictly after `at`, so each step moves forward: with breaks {6, 12}, position 6 leads
        // to 12.
        const auto next = std::upper_bound(preferred.begin(), preferred.end(), at);
        const std::size_t end = next == preferred.end() ? chars_.size() : *next;
        for (std::size_t k = at; k < end; ++k)
            if (chars_[k].cp == U'\n') return k + 1;
        return end;
    }
    std::size_t WithoutSpaces(std::size_t from, std::size_t to) const {
        while (to > from && chars_[to - 1].cp == U' ') --to;
        return to;
    }
    LineRange Trimmed(std::size_t from, std::size_t to) const {
        return {from, WithoutSpaces(from, to)};
    }

    // Where the word [from, to), wider than the line, ends its first line: at the last legal
    // break inside it that keeps the line within the width, else after the last character
    // that does (one at least).
    std::size_t CutInside(std::size_t from, std::size_t to) const {
        // Relies on the caller having found the word too wide. The first search walks the legal
        // breaks in order and stops at the first that overflows.
        const float width = settings_.wrapWidth;
        std::size_t cut = from;
        const auto& allowed = breaks_.allowed;
        for (auto it = std::upper_bound(allowed.begin(), allowed.end(), from);
             it != allowed.end() && *it < to &&
             measure_.Width(from, WithoutSpaces(from, *it)) <= width;
             ++it)
            cut = *it;
        if (cut > from) return cut;
        // Taking one character without measuring it guarantees progress, even when the width is
        // less than a single glyph. Each further step measures the whole stretch again instead of
        // adding up single widths.
        cut = from + 1;
        while (cut < to && measure_.Width(from, cut + 1) <= width) ++cut;
        return cut;
    }

    const std::vector<Char>& chars_;
    const Measurer& measure_;
    const TextSettings& settings_;
    LineBreaks breaks_;
    bool wordsCut_ = false;
};

}  // namespace

// --- layout ------------------------------------------------------------------------------

int TextBlock::LinkAt(Vec2 p) const {
    // Takes a point in the block's own coordinates, y downwards from the top, and returns an index
    // into links or -1. A line's band is at least its advance, so widely spaced lines leave no
    // dead gap; where tight lines overlap, the earlier run wins.
    for (const TextRun& run : runs) {
        if (run.link < 0) continue;
        const float top = static_cast<float>(run.line) * lineAdvance;
        if (p.x >= run.x && p.x <= run.x + run.width && p.y >= top &&
            p.y <= top + std::max(lineAdvance, lineHeight))
            return run.link;
    }
    return -1;
}

TextBlock LayOutText(const TextSettings& s) {
    TextBlock block;
    FontLibrary& fonts = FontLibrary::Get();
    TTF_Font* primary = fonts.Font(FontLibrary::Face::Sans, s.bold, s.pixelSize);
    // An empty block has no runs, and RasteriseText answers it with a raster that has no texture.
    if (!primary || s.text.empty()) return block;

    const Parsed parsed = ParseRichText(DecodeUtf8(s.text), s.richText, s.bold);
    block.pixelSize = std::clamp(s.pixelSize, 1, 1024);
    block.links = parsed.links;
    block.hasColorTags = parsed.hasColorTags;
    // The vertical measures come from the primary font alone, so a line holding fallback glyphs is
    // spaced like the others.
    block.ascent = static_cast<float>(TTF_FontAscent(primary));
    block.lineHeight = static_cast<float>(TTF_FontLineSkip(primary));
    block.lineAdvance = block.lineHeight * s.lineSpacing;

    const Measurer m(parsed, block.pixelSize);
    LineBreaker breaker(parsed, m, s);
    const std::vector<LineRange> lines = breaker.Lines();
    // Set while Lines runs, so it has to be read after that call.
    block.wordsCut = breaker.wordsCut();
    std::vector<float> lineWidths;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float x = 0;
        for (std::size_t a = lines[li].from; a < lines[li].to;) {
            std::size_t b = a + 1;
            // A run ends at a change of font or of style index. Two tags that happen to give equal
            // styles still have separate indices, and so separate runs.
            while (b < lines[li].to && m.SameFont(a, b) &&
                   parsed.chars[b].style == parsed.chars[a].style)
                ++b;
            TextRun run;
            for (std::size_t k = a; k < b; ++k) AppendUtf8(run.utf8, parsed.chars[k].cp);
            const Style& style = parsed.styles[static_cast<std::size_t>(parsed.chars[a].style)];
            run.face = m.face(a);
            run.bold = style.bold;
            run.color = style.color;
            run.link = style.link;
            run.line = static_cast<int>(li);
            // Measured from the line's own start for now; alignment is added once the widest line
            // is known.
            run.x = x;
            run.width = m.PieceWidth(a, b);
            x += run.width;
            block.runs.push_back(std::move(run));
            a = b;
        }
        lineWidths.push_back(x);
        block.width = std::max(block.width, x);
    }
    block.lines = static_cast<int>(lines.size());
    // Every line but the last takes the advance, and the last its full height: three lines of 20
    // at spacing 1.5 make 20 + 2 * 30 = 80.
    block.height = block.lineHeight + static_cast<float>(block.lines - 1) * block.lineAdvance;
    // An align of -1, 0 or 1 moves a line by none, half or all of its spare width: a line of 60 in
    // a block of 100 starts at 0, 20 or 40.
    for (TextRun& run : block.runs)
        run.x += (block.width - lineWidths[static_cast<std::size_t>(run.line)]) *
                 static_cast<float>(s.align + 1) / 2.f;
    return block;
}

// --- rasterising -------------------------------------------------------------------------

TextRaster RasteriseText(const TextBlock& block, Color plainColor) {
    TextRaster raster;
    if (block.runs.empty()) return raster;
    FontLibrary& fonts = FontLibrary::Get();

    struct Drawn {
        SDL_Surface* surface;
        int x, y;  // in the block, top-left of the surface
        Color color;
    };
    // Drawing takes two passes: the first renders each run and grows the bounds, the second copies
    // into a texture of the size found. The surfaces stay owned by this list until the second pass
    // frees them.
    std::vector<Drawn> drawn;
    // The raster reaches past the block where glyphs do (the fallback font's are taller).
    int left = -1, top = 0;
    int right = static_cast<int>(std::ceil(block.width)) + 1;
    int bottom = static_cast<int>(std::ceil(block.height));
    // Rendered white, so that only the glyph's coverage matters and each run's colour can be put
    // in while copying.
    const SDL_Color white{255, 255, 255, 255};
    for (const TextRun& run : block.runs) {
        TTF_Font* font =
            fonts.Font(static_cast<FontLibrary::Face>(run.face), run.bold, block.pixelSize);
        if (!font) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
        if (!s) continue;
        // Runs of a line share one baseline, and each surface starts its own font's ascent above
        // it. With a block ascent of 18, a font of ascent 22 starts at -4 on the first line and
        // pulls the top up with it.
        const float baseline = static_cast<float>(run.line) * block.lineAdvance + block.ascent;
        Drawn d{s, static_cast<int>(std::lround(run.x)),
                static_cast<int>(std::lround(baseline)) - TTF_FontAscent(font),
                run.color.value_or(plainColor)};
        left = std::min(left, d.x);
        top = std::min(top, d.y);
        right = std::max(right, d.x + s->w);
        bottom = std::max(bottom, d.y + s->h);
        drawn.push_back(d);
    }
    // A paragraph never needs more than this; larger would fail to upload anyway.
    constexpr int kMaxSide = 4096;
    const int width = std::min(right - left, kMaxSide), height = std::min(bottom - top, kMaxSide);
    raster.texture = std::make_shared<Texture>(width, height);
    // The block position of the texture's top-left pixel, zero or negative on both axes; drawing
    // has to add it to land the text where the layout put it.
    raster.origin = {static_cast<float>(left), static_cast<float>(top)};
    std::uint8_t* out = raster.texture->pixels();
    for (const Drawn& d : drawn) {
        // Blended text is ARGB8888 with white colour: only its alpha matters. Where two runs
        // overlap (an overhanging glyph) the more opaque pixel wins.
        SDL_LockSurface(d.surface);
        const std::uint8_t r = static_cast<std::uint8_t>(std::lround(Clamp01(d.color.r) * 255));
        const std::uint8_t g = static_cast<std::uint8_t>(std::lround(Clamp01(d.color.g) * 255));
        const std::uint8_t b = static_cast<std::uint8_t>(std::lround(Clamp01(d.color.b) * 255));
        const float alpha = Clamp01(d.color.a);
        for (int y = 0; y < d.surface->h; ++y) {
            const int ty = d.y - top + y;
            // Drops rows that the size limit cut off; the column test below does the same
            // sideways.
            if (ty < 0 || ty >= height) continue;
            // The pitch counts bytes and may include padding, so the row is found in bytes before
            // it is read as pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(d.surface->pixels) + y * d.surface->pitch);
            for (int x = 0; x < d.surface->w; ++x) {
                const int tx = d.x - left + x;
                if (tx < 0 || tx >= width) continue;
                // The top byte is the glyph's alpha, scaled by the colour's: 200 at half alpha
                // becomes 100.
                const auto a = static_cast<std::uint8_t>(std::lround((row[x] >> 24) * alpha));
                std::uint8_t* px = out + (static_cast<std::size_t>(ty) * width + tx) * 4;
                if (a <= px[3]) continue;
                px[0] = r;
                px[1] = g;
                px[2] = b;
                px[3] = a;
            }
        }
        SDL_UnlockSurface(d.surface);
        SDL_FreeSurface(d.surface);
    }
    raster.texture->MarkChanged();
    return raster;
}

// --- cache ---------------------------------------------------------------------------------

TextCache& TextCache::Get() {
    static TextCache cache;
    return cache;
}

std::size_t TextCache::Hash::operator()(const TextSettings& s) const {
    std::size_t h = std::hash<std::string>{}(s.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(s.pixelSize));
    mix(std::hash<float>{}(s.wrapWidth));
    mix(std::hash<float>{}(s.lineSpacing));
    mix(std::hash<std::string>{}(s.language));
    // The alignment takes the values 0 to 2 and the flags use higher bits, so no two combinations
    // meet: align 1 with wrap and bold is 2 + 8 + 16 = 26.
    mix(static_cast<std::size_t>(s.align + 1) | (s.wrap ? 8u : 0u) | (s.bold ? 16u : 0u) |
        (s.richText ? 32u : 0u));
    return h;
}

// The reference, like those Layout and Raster pass on, should not be kept: a later miss may empty
// the whole table first, and EndFrame removes stale entries.
TextCache::Entry& TextCache::Find(const TextSettings& settings) {
    auto it = entries_.find(settings);
    if (it == entries_.end()) {
        // Runs that never draw (headless) never call EndFrame: keep them bounded too.
        if (entries_.size() >= 4096) entries_.clear();
        // Only the layout is made here; the raster waits until Raster asks, so measuring text
        // costs no drawing.
        it = entries_.emplace(settings, Entry{LayOutText(settings), {}, {}, frame_}).first;
    }
    it->second.lastFrame = frame_;
    return it->second;
}

const TextBlock& TextCache::Layout(const TextSettings& settings) {
    return Find(settings).block;
}

const TextRaster& TextCache::Raster(const TextSettings& settings, Color plainColor) {
    Entry& e = Find(settings);
    // Without colour tags the raster is plain white, so one serves every colour. With tags,
    // untagged runs have the plain colour baked in, but its alpha is held at 1, so a fade does not
    // force a redraw.
    const Color wanted = e.block.hasColorTags ? plainColor.WithAlpha(1) : Color{1, 1, 1, 1};
    // An entry holds one raster, so asking for the same tagged text in another colour replaces the
    // earlier one.
    if (!e.rasterColor || *e.rasterColor != wanted) {
        e.raster = RasteriseText(e.block, wanted);
        e.rasterColor = wanted;
    }
    return e.raster;
}

void TextCache::EndFrame() {
    ++frame_;
    constexpr std::uint64_t kKeepFrames = 180;
    // Sweeps on every 60th frame only. An entry last used in frame 10 passes the sweep at 180, as
    // 190 is not below it, and goes at 240.
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_,
                  [&](const auto& kv) { return kv.second.lastFrame + kKeepFrames < frame_; });
}

}  // namespace engine
