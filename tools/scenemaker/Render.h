#pragma once
// A scene drawn: its SVG text, and that text rendered by librsvg and cairo into 8-bit
// RGB pixels, whole or one region of it, at full or reduced scale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/scenemaker/Scene.h"

namespace scenemaker {

// A region of the picture in whole pixels.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    static PixelBox Whole() { return {0, 0, kWidth, kHeight}; }
    // The whole pixels around `b`, widened to even edges (so that half scale stays on
    // whole pixels too) and kept inside the picture.
    static PixelBox Around(const Box& b);
};

struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows from the top
    const std::uint8_t* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

// The SVG of the scene, 1080 x 765; with `region`, only the items that reach into it
// (and the backdrop), which draws the same pixels there for much less work.
std::string SceneSvg(const Scene& scene, std::optional<Box> region = std::nullopt);

// Renders `region` of an SVG 1080 x 765 picture at `scale` (1: full size, 0.5: as a
// phone shows it). An SVG that does not parse gives an empty raster.
Raster Render(const std::string& svg, PixelBox region, double scale = 1);

inline Raster RenderScene(const Scene& scene, double scale = 1) {
    return Render(SceneSvg(scene), PixelBox::Whole(), scale);
}

}  // namespace scenemaker
