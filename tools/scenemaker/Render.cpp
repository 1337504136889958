/*
 * Draws a scene in two steps: SceneSvg writes its items as SVG text, and Render turns such text
 * into an RGB raster. A region limits both: the first leaves out items that don't touch it, the
 * second crops the picture to it at the wanted scale. The SVG keeps the coordinates of the whole
 * picture, so text made for one region must be rendered within that region.
 */
#include "tools/scenemaker/Render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

// Grows the box outwards to even edges, so that a half-size render falls on whole pixels: 13.4 to
// 20.2 becomes 12 to 22. The clamp comes after, so a box outside the picture ends with size 0, for
// which Render returns an empty raster.
PixelBox PixelBox::Around(const Box& b) {
    int x0 = static_cast<int>(std::floor(b.x0)) & ~1;
    int y0 = static_cast<int>(std::floor(b.y0)) & ~1;
    int x1 = (static_cast<int>(std::ceil(b.x1)) + 1) & ~1;
    int y1 = (static_cast<int>(std::ceil(b.y1)) + 1) & ~1;
    x0 = std::clamp(x0, 0, kWidth);
    y0 = std::clamp(y0, 0, kHeight);
    x1 = std::clamp(x1, 0, kWidth);
    y1 = std::clamp(y1, 0, kHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::string SceneSvg(const Scene& scene, std::optional<Box> region) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"765\" "
        "viewBox=\"0 0 1080 765\">";
    Canvas canvas(svg, region);
    for (const Item& item : scene.items) {
        // The backdrop is kept whatever its bounds. Items are drawn in list order, so later ones
        // paint over earlier ones.
        if (region && item.role != Role::Backdrop && !item.Bounds().Intersects(*region)) continue;
        DrawItem(item, canvas);
    }
    svg += "</svg>";
    return svg;
}

namespace {
// With these deleters the C objects are released on every early return of Render.
struct HandleFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
}  // namespace

Raster Render(const std::string& svg, PixelBox region, double scale) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleFree> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) {
        g_clear_error(&error);
        return {};
    }
    Raster out;
    out.width = static_cast<int>(std::lround(region.width * scale));
    out.height = static_cast<int>(std::lround(region.height * scale));
    if (out.width <= 0 || out.height <= 0) return {};
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, out.width, out.height));
    std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    // Cairo applies the last transform first: the region's corner moves to the origin, then the
    // scale acts. At scale 0.5 with region.x = 100, picture x 110 lands at 5.
    cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), -region.x, -region.y);
    const RsvgRectangle viewport{0, 0, kWidth, kHeight};
    const bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error);
    g_clear_error(&error);
    if (!drawn) return {};
    // Finishes pending drawing, which must happen before the surface's memory is read directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // The length of a row in bytes, which may include padding, so rows can't be found from the
    // width alone.
    const int stride = cairo_image_surface_get_stride(surface.get());
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t* o = &out.rgb[static_cast<std::size_t>(y) * out.width * 3];
        for (int x = 0; x < out.width; ++x, o += 3) {
            // Cairo stores a pixel as one native 32-bit word with red in bits 16 to 23, so the
            // shifts work on either byte order.
            const std::uint32_t p = row[x];
            o[0] = static_cast<std::uint8_t>(p >> 16);
            o[1] = static_cast<std::uint8_t>(p >> 8);
            o[2] = static_cast<std::uint8_t>(p);
        }
    }
    return out;
}

}  // namespace scenemaker
