/*
 * Turns shapes into SVG text. Geometry helpers make a path string together with its bounding box,
 * and the canvas appends markup for such paths to a string it holds by reference, so later calls
 * paint over earlier ones. Opening a group pushes a running scale and closing it pops that scale,
 * so the two must be paired; the scale converts picture pixels to the units of the open group. The
 * box sizes patterns and shading and decides whether a shape is skipped, so it must cover the
 * whole path.
 */
#include "tools/scenemaker/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

std::string Num(double v) {
    // Hundredths as a whole number, written by hand: SVG text is most of what a scene
    // costs to write, and printf is slow at it.
    long long h = std::llround(v * 100);
    // The sign comes off first: -0.05 gives h = -5, whose whole part is 0 and would lose the
    // minus, and a negative remainder would not map to digits.
    std::string s;
    if (h < 0) {
        s += '-';
        h = -h;
    }
    s += std::to_string(h / 100);
    // The tens digit is written even when it is 0, the last digit only when it is not: 5 gives
    // ".05", 50 gives ".5", and 0 leaves out the point.
    if (const int frac = static_cast<int>(h % 100); frac != 0) {
        s += '.';
        s += static_cast<char>('0' + frac / 10);
        if (frac % 10) s += static_cast<char>('0' + frac % 10);
    }
    return s == "-0" ? "0" : s;
}

PathBuilder& PathBuilder::Move(double x, double y) {
    d_ += "M" + Num(x) + " " + Num(y);
    Grow(x, y);
    return *this;
}

PathBuilder& PathBuilder::Line(double x, double y) {
    d_ += "L" + Num(x) + " " + Num(y);
    Grow(x, y);
    return *this;
}

PathBuilder& PathBuilder::Quad(double cx, double cy, double x, double y) {
    d_ += "Q" + Num(cx) + " " + Num(cy) + " " + Num(x) + " " + Num(y);
    // A curve stays within the hull of its end and control points, so growing by the control point
    // may make the box too large but not too small.
    Grow(cx, cy);
    Grow(x, y);
    return *this;
}

PathBuilder& PathBuilder::Cubic(double c1x, double c1y, double c2x, double c2y, double x,
                                double y) {
    d_ += "C" + Num(c1x) + " " + Num(c1y) + " " + Num(c2x) + " " + Num(c2y) + " " + Num(x) + " " +
          Num(y);
    Grow(c1x, c1y);
    Grow(c2x, c2y);
    Grow(x, y);
    return *this;
}

PathBuilder& PathBuilder::Close() {
    d_ += "Z";
    return *this;
}

// The box starts inside out (1e9 to -1e9), so the first point sets all four sides.
void PathBuilder::Grow(double x, double y) {
    box_ = {std::min(box_.x0, x), std::min(box_.y0, y), std::max(box_.x1, x), std::max(box_.y1, y)};
}

Path Rect(double x, double y, double w, double h, double radius) {
    // A corner can take at most half the shorter side; w and h must not be negative, or the upper
    // limit of the clamp would fall below the lower.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    const Box box{x, y, x + w, y + h};
    if (r <= 0)
        return {"M" + Num(x) + " " + Num(y) + "h" + Num(w) + "v" + Num(h) + "h" + Num(-w) + "Z",
                box};
    const std::string a = "a" + Num(r) + " " + Num(r) + " 0 0 1 ";
    // Runs clockwise from the end of the top left corner. With w = 60 and r = 12 the top edge is
    // 36 long, and the bottom edge goes back by 2 * 12 - 60 = -36.
    return {"M" + Num(x + r) + " " + Num(y) + "h" + Num(w - 2 * r) + a + Num(r) + " " + Num(r) +
                "v" + Num(h - 2 * r) + a + Num(-r) + " " + Num(r) + "h" + Num(2 * r - w) + a +
                Num(-r) + " " + Num(-r) + "v" + Num(2 * r - h) + a + Num(r) + " " + Num(-r) + "Z",
            box};
}

Path Ellipse(double cx, double cy, double rx, double ry) {
    // Two half turns, since an SVG arc that ends where it starts draws nothing.
    const std::string a = "a" + Num(rx) + " " + Num(ry) + " 0 1 0 ";
    return {"M" + Num(cx - rx) + " " + Num(cy) + a + Num(2 * rx) + " 0" + a + Num(-2 * rx) + " 0Z",
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Path Circle(double cx, double cy, double r) {
    return Ellipse(cx, cy, r, r);
}

Path Ring(double cx, double cy, double r, double hole) {
    Path outer = Circle(cx, cy, r);
    // The hole runs the other way round, so that the non-zero rule leaves it empty.
    const std::string a = "a" + Num(hole) + " " + Num(hole) + " 0 1 1 ";
    outer.d += "M" + Num(cx - hole) + " " + Num(cy) + a + Num(2 * hole) + " 0" + a +
               Num(-2 * hole) + " 0Z";
    return outer;
}

Path Polygon(std::initializer_list<std::pair<double, double>> points) {
    PathBuilder b;
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            b.Move(x, y);
        else
            b.Line(x, y);
        first = false;
    }
    return b.Close().Done();
}

Path Raw(std::string d, Box box) {
    return {std::move(d), box};
}

Path Star(int points, double outer, double inner) {
    PathBuilder b;
    for (int i = 0; i < 2 * points; ++i) {
        // Vertices lie pi / points apart, outer and inner in turn: five points give ten vertices,
        // 36 degrees apart. The start at -pi/2 is straight up because y grows downwards.
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / points;
        const double r = i % 2 ? inner : outer;
        if (i == 0)
            b.Move(r * std::cos(a), r * std::sin(a));
        else
            b.Line(r * std::cos(a), r * std::sin(a));
    }
    return b.Close().Done();
}

Path Land(double y, std::initializer_list<std::array<double, 4>> bends, double bottom) {
    PathBuilder b;
    b.Move(0, y);
    for (const auto& [cx, cy, x, to] : bends) b.Quad(cx, cy, x, to);
    // The last bend should end at x = kWidth; otherwise the side down to the bottom corner slants.
    return b.Line(kWidth, bottom).Line(0, bottom).Close().Done();
}

void Canvas::Begin(const Item& item) {
    // Mirroring flips only the x scale written to the SVG. The stack below gets the plain size, so
    // stroke widths stay positive; the size must not be 0, as Px divides by it.
    const double sx = item.mirrored ? -item.size : item.size;
    svg_ += "<g transform=\"translate(" + Num(item.x) + " " + Num(item.y) + ")";
    if (item.angle != 0) svg_ += " rotate(" + Num(item.angle) + ")";
    svg_ += " scale(" + Num(sx) + " " + Num(item.size) + ")\">";
    scale_.push_back(scale_.back() * item.size);
    // Boxes can be compared with the region only when the group changes nothing, because then its
    // units are picture pixels.
    unmoved_ = item.x == 0 && item.y == 0 && item.size == 1 && !item.mirrored && item.angle == 0;
}

void Canvas::End() {
    svg_ += "</g>";
    scale_.pop_back();
    // This is one flag, not a stack: after a nested group closes, it stays false until the next
    // Begin, so the rest of that item is drawn in full rather than tested against the region.
    unmoved_ = false;
}

void Canvas::Push(double dx, double dy, double angle, double scale) {
    svg_ += "<g transform=\"translate(" + Num(dx) + " " + Num(dy) + ")";
    if (angle != 0) svg_ += " rotate(" + Num(angle) + ")";
    if (scale != 1) svg_ += " scale(" + Num(scale) + ")";
    svg_ += "\">";
    scale_.push_back(scale_.back() * scale);
    unmoved_ = false;
}

void Canvas::Pop() {
    End();
}

std::string Canvas::ClipId() {
    // The counter is shared with Gradient, and ids are unique only within one Canvas.
    return "c" + std::to_string(clips_++);
}

void Canvas::Eye(double x, double y, double r) {
    Fill(Circle(x, y, r), kInk);
    Fill(Circle(x - r * 0.35, y - r * 0.35, r * 0.35), Rgb{255, 255, 255});
}

void Canvas::Fill(const Path& p, Rgb colour, double opacity) {
    if (Outside(p.box)) return;
    svg_ += "<path d=\"" + p.d + "\" fill=\"" + Hex(colour) + "\"";
    if (opacity < 1) svg_ += " fill-opacity=\"" + Num(opacity) + "\"";
    svg_ += "/>";
}

void Canvas::Gradient(const Path& p, Rgb top, Rgb bottom) {
    if (Outside(p.box)) return;
    const std::string id = "g" + std::to_string(clips_++);
    svg_ += "<linearGradient id=\"" + id +
            "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + Hex(top) +
            "\"/><stop offset=\"1\" stop-color=\"" + Hex(bottom) +
            "\"/></linearGradient><path d=\"" + p.d + "\" fill=\"url(#" + id + ")\"/>";
}

// Takes bare path data without a box, so a line is written even when it lies outside the region.
void Canvas::Line(std::string_view d, Rgb colour, double width) {
    svg_ += "<path d=\"";
    svg_ += d;
    svg_ += "\" fill=\"none\" stroke=\"" + Hex(colour) + "\" stroke-width=\"" + Num(Px(width)) +
            "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

void Canvas::FlatShape(const Path& p, Hue hue) {
    if (Outside(p.box)) return;
    svg_ += "<path d=\"" + p.d + "\" fill=\"" + Hex(Info(hue).face) + "\" stroke=\"" + Hex(kInk) +
            "\" stroke-width=\"" + Num(Px(kOutline)) + "\" stroke-linejoin=\"round\"/>";
}

void Canvas::Shape(const Path& p, Hue hue) {
    Shape(p, Part{hue, Pattern::Plain, hue, true});
}

// Covers the whole box with marks and lets them run past the shape's edge; Shape calls it inside a
// clip group that cuts them off.
void Canvas::Patterned(const Path& p, const Part& part) {
    const Box& b = p.box;
    const double shortSide = std::min(b.Width(), b.Height());
    // A 60 by 60 box at scale 1 gives 60 / 3.2 = 18.75. At scale 0.5 the floor of 13 pixels is 26
    // units and wins, so marks stay readable on small items. The floor also keeps the loop steps
    // above 0 for a flat box.
    const double period = std::max(Px(13), shortSide / 3.2);
    const Rgb colour = Info(part.patternHue).face;
    std::string marks;
    auto rect = [&](double x, double y, double w, double h) {
        marks += "M" + Num(x) + " " + Num(y) + "h" + Num(w) + "v" + Num(h) + "h" + Num(-w) + "Z";
    };
    switch (part.pattern) {
        case Pattern::Plain:
            return;
        case Pattern::Stripes:
            // Bands across the longer side: rings round a cup, bars down a fish.
            if (b.Width() >= b.Height())
                for (double x = b.x0 + period * 0.3; x < b.x1; x += period)
                    rect(x, b.y0, period * 0.45, b.Height());
            else
                for (double y = b.y0 + period * 0.3; y < b.y1; y += period)
                    rect(b.x0, y, b.Width(), period * 0.45);
            break;
        case Pattern::Dots: {
            const double r = period * 0.2;
            int row = 0;
            // Odd rows shift by half a period, and both loops run a radius past the box so that
            // dots cut by the edge still appear.
            for (double y = b.y0 + period * 0.35; y < b.y1 + r; y += period * 0.8, ++row)
                for (double x = b.x0 + period * (row % 2 ? 0.75 : 0.25); x < b.x1 + r; x += period)
                    marks += Circle(x, y, r).d;
            break;
        }
        case Pattern::Checks: {
            const double s = period / 2;
            int row = 0;
            // Each row draws every second square, and odd rows start one square later.
            for (double y = b.y0; y < b.y1; y += s, ++row)
                for (double x = b.x0 + (row % 2 ? s : 0); x < b.x1; x += 2 * s) rect(x, y, s, s);
            break;
        }
    }
    Fill(Path{marks, b}, colour);
}

void Canvas::Shape(const Path& p, const Part& part) {
    if (Outside(p.box)) return;
    const HueInfo& hue = Info(part.hue);
    const std::string id = ClipId();
    const Box& b = p.box;
    // The face, its pattern, then the shade where the face moved up and left does not
    // reach: a crescent along the lower right, as thick as the shape is small.
    const double k = std::clamp(std::min(b.Width(), b.Height()) * 0.13, Px(2.5), Px(9));
    svg_ += "<clipPath id=\"" + id + "\"><path d=\"" + p.d + "\"/></clipPath>";
    Fill(p, hue.face);
    svg_ += "<g clip-path=\"url(#" + id + ")\">";
    Patterned(p, part);
    // Under the even-odd rule the frame with the shape inside it fills everything but the shape.
    // The frame must reach beyond the shape after moving by -k: grown by 2k, its right and lower
    // sides still stand k outside.
    const Box g = b.Grown(k * 2);
    svg_ += "<path fill-rule=\"evenodd\" d=\"M" + Num(g.x0) + " " + Num(g.y0) + "H" + Num(g.x1) +
            "V" + Num(g.y1) + "H" + Num(g.x0) + "Z" + p.d + "\" transform=\"translate(" + Num(-k) +
            " " + Num(-k) + ")\" fill=\"" + Hex(hue.shade) + "\"";
    // Lets the pattern show through the shade.
    if (part.pattern != Pattern::Plain) svg_ += " fill-opacity=\"0.7\"";
    svg_ += "/></g>";
    // The outline comes last and outside the clip group, which would cut off the outer half of the
    // stroke.
    svg_ += "<path d=\"" + p.d + "\" fill=\"none\" stroke=\"" + Hex(kInk) + "\" stroke-width=\"" +
            Num(Px(kOutline)) + "\" stroke-linejoin=\"round\"/>";
}

}  // namespace scenemaker
