#pragma once
// Text set in lines: rich-text tags read, lines broken where the text's language allows
// (engine/media/LineBreaks.h), every piece placed in pixels at the size it is drawn. Shared
// by the renderer (which rasterises the result) and by the queries that need no window: a
// label's preferred size, the link under a point.
//
// Rich text: <color=#rrggbb> or #rrggbbaa (quotes allowed) .. </color>, <link=id> or
// <link="id"> .. </link>, <b> .. </b>. A tag it does not know shows as written.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"

namespace engine {

struct TextSettings {
    std::string text;
    int pixelSize = 16;
    bool richText = true;
    bool bold = false;
    bool wrap = false;
    float wrapWidth = 0;  // pixels, when wrapping
    float lineSpacing = 1;
    int align = -1;        // lines inside the block: -1 left, 0 centred, 1 right
    std::string language;  // ISO 639 code of the text ("de", "ja"): where its lines break
    bool operator==(const TextSettings&) const = default;
};

// A piece of one line in one font and style.
struct TextRun {
    std::string utf8;
    int face = 0;  // FontLibrary::Face
    bool bold = false;
    std::optional<Color> color;  // from a colour tag; none: the label's colour
    int link = -1;               // index into TextBlock::links
    int line = 0;
    float x = 0, width = 0;  // pixels from the block's left edge
};

struct TextBlock {
    std::vector<TextRun> runs;
    std::vector<std::string> links;
    int pixelSize = 0;  // the size it was set at
    int lines = 0;
    float width = 0, height = 0;  // the widest line; first line's height plus spaced lines
    float lineAdvance = 0;        // from one baseline to the next
    float ascent = 0;             // from a line's top to its baseline
    float lineHeight = 0;         // one line's own height
    bool hasColorTags = false;
    // A word (a phrase in Japanese) wider than the line was cut inside: at a legal break
    // within it when one fits, else between two characters.
    bool wordsCut = false;

    // The link under a point in pixels from the block's top-left, or -1.
    int LinkAt(Vec2 fromTopLeft) const;
};

TextBlock LayOutText(const TextSettings& settings);

// The block drawn into a texture with its top-left at `origin` (pixels, usually
// negative): glyphs of the fallback font may reach outside the block. Runs without a
// colour tag take `plainColor`.
struct TextRaster {
    std::shared_ptr<Texture> texture;
    Vec2 origin;
};
TextRaster RasteriseText(const TextBlock& block, Color plainColor);

// Layouts and rasters kept while they are used, so an unchanged label costs a lookup a
// frame. Rasters unused for a few seconds of drawn frames are let go.
class TextCache {
public:
    static TextCache& Get();
    const TextBlock& Layout(const TextSettings& settings);
    // White plain text when the block has no colour tags (the label's colour tints it
    // when drawn); otherwise `plainColor` is drawn in, without its alpha (which the label's
    // drawing applies). References stay valid until the next call.
    const TextRaster& Raster(const TextSettings& settings, Color plainColor);
    // Called once a drawn frame.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TextBlock block;
        TextRaster raster;
        std::optional<Color> rasterColor;  // the plain colour drawn in, once rastered
        std::uint64_t lastFrame = 0;       // the drawn frame it was last used in
    };
    struct Hash {
        std::size_t operator()(const TextSettings& s) const;
    };
    Entry& Find(const TextSettings& settings);

    std::unordered_map<TextSettings, Entry, Hash> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
