#pragma once
// Drawing an item in the house style, as SVG: every filled shape gets its hue's face,
// a soft shade along its lower right (the light comes from the upper left) and the
// game's ink outline; a part may carry stripes, dots or checks in a second colour.
//
//   void DrawCup(const Item& item, Canvas& c) {
//       c.Shape(RoundRect(-30, -60, 60, 60, 12), item.parts[kBody]);
//       if (item.parts[kHandle].shown) c.Shape(Ring(36, -32, 16, 9), item.parts[kHandle]);
//       c.Shine(Ellipse(-16, -44, 6, 10));
//   }
//
// Kinds draw in their own units around their origin; Begin() places the item (translate,
// turn, mirror, scale), and strokes and shading keep one weight in picture pixels
// whatever the item's size.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/scenemaker/Palette.h"
#include "tools/scenemaker/Scene.h"

namespace scenemaker {

// SVG path data with the box it lies in (for patterns and shading).
struct Path {
    std::string d;
    Box box;
};

// A number as SVG wants it: at most two decimals, no trailing zeros.
std::string Num(double v);

Path Rect(double x, double y, double w, double h, double radius = 0);
Path Circle(double cx, double cy, double r);
Path Ellipse(double cx, double cy, double rx, double ry);
Path Polygon(std::initializer_list<std::pair<double, double>> points);
// A closed ring: a circle of radius `r` with a hole of radius `hole` (a handle, a tyre).
Path Ring(double cx, double cy, double r, double hole);
// Any path: its data and the box its points lie in.
Path Raw(std::string d, Box box);
// A star of `points` points round the origin, the first straight up.
Path Star(int points, double outer, double inner);
// Land from a rolling line down to `bottom`: the line starts at the left edge at `y` and
// bends through each (control x, control y, x, y) in turn.
Path Land(double y, std::initializer_list<std::array<double, 4>> bends, double bottom = kHeight);

// Builds a path step by step; the box follows every point, control points included.
class PathBuilder {
public:
    PathBuilder& Move(double x, double y);
    PathBuilder& Line(double x, double y);
    PathBuilder& Quad(double cx, double cy, double x, double y);
    PathBuilder& Cubic(double c1x, double c1y, double c2x, double c2y, double x, double y);
    PathBuilder& Close();
    Path Done() const { return {d_, box_}; }

private:
    void Grow(double x, double y);
    std::string d_;
    Box box_{1e9, 1e9, -1e9, -1e9};
};

class Canvas {
public:
    // With `region`, shapes a backdrop draws wholly outside it are left out: drawn only
    // there, the picture is the same for less work.
    explicit Canvas(std::string& svg, std::optional<Box> region = std::nullopt)
        : svg_(svg), region_(region) {}

    // Opens the item's group; every drawing call until End() is in the kind's units.
    void Begin(const Item& item);
    void End();
    // A group in the current units: moved, turned (degrees) and scaled.
    void Push(double dx, double dy, double angle = 0, double scale = 1);
    void Pop();

    void Shape(const Path& p, const Part& part);
    void Shape(const Path& p, Hue hue);
    // A shape without shading (small pieces, flat bands), outlined.
    void FlatShape(const Path& p, Hue hue);
    // Fill only, no outline, at some opacity.
    void Fill(const Path& p, Rgb colour, double opacity = 1);
    void Fill(const Path& p, Hue hue, double opacity = 1) { Fill(p, Info(hue).face, opacity); }
    // A fill fading from `top` to `bottom` down its box (skies, water, walls).
    void Gradient(const Path& p, Rgb top, Rgb bottom);
    // A stroked open line (stems, strings, window bars), `width` in picture pixels.
    void Line(std::string_view d, Rgb colour, double width);
    void Line(std::string_view d, double width) { Line(d, kInk, width); }
    // A white highlight on a shiny surface; a soft ink shadow on the ground.
    void Shine(const Path& p) { Fill(p, Rgb{255, 255, 255}, 0.4); }
    void Shadow(const Path& p) { Fill(p, kInk, 0.14); }
    // A small round ink eye with a glint.
    void Eye(double x, double y, double r = 3.2);

    // The outline's weight in picture pixels.
    static constexpr double kOutline = 2.6;

private:
    void Patterned(const Path& p, const Part& part);
    bool Outside(const Box& b) const {
        return region_ && unmoved_ && !b.Grown(kOutline + 2).Intersects(*region_);
    }
    std::string ClipId();
    double Px(double pixels) const { return pixels / scale_.back(); }

    std::string& svg_;
    std::vector<double> scale_{1.0};  // picture pixels per unit, per open group
    int clips_ = 0;
    std::optional<Box> region_;
    bool unmoved_ = false;  // the open group draws in the picture's own pixels
};

}  // namespace scenemaker
