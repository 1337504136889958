/*
 * Does the arithmetic for positions, colours, areas and transforms with plain values that own
 * nothing and share no state. Affine maps are chained with operator*, applied to Vec2 points or
 * directions, and undone through Inverse, whose empty result callers must handle before mapping
 * back. Vec2 division and the two Lerp forms do no range checks, so zero divisors and out-of-range
 * factors pass straight through.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles, 2D affine maps.
#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }  // per axis
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }  // per axis
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::hypot(x, y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: values outside 0 to 1 extrapolate beyond a or b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec2i {
    int x = 0, y = 0;
    constexpr bool operator==(const Vec2i&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and
    // b = 0.
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f,
                alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// An axis-aligned rectangle: min corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so two rectangles sharing an edge both contain its points. A
    // zero-sized rectangle contains its corner; a negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    // The defaults form the identity map, which leaves points unchanged.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // A positive angle turns +x towards +y: 90 degrees takes (1, 0) to about (0, 1).
    static Affine Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Order matters: Translate({10, 0}) * Scale({2, 2}) takes (3, 0) to (16, 0), while the reverse
    // order gives (26, 0).
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a direction or a size has no position to shift.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Nothing when the map has no inverse: a zero scale folds the plane onto a line, and
    // what is drawn that way covers no point (it must never act as untransformed).
    std::optional<Affine> Inverse() const {
        const float det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return std::nullopt;
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone after the linear part, so it passes through the inverse matrix
        // and is negated. For scale 2 with tx = 10 this gives 0.5 and -5, which takes 16 back to
        // 3.
        const Affine inverse{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
        // A tiny non-zero determinant passes the test above, yet the divisions can still overflow.
        for (float v : {inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty})
            if (!std::isfinite(v)) return std::nullopt;
        return inverse;
    }
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
