#include "engine/backend/sdl/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a point of the sprite (fractions of it, y up) lies on its texture (v from the top).
struct SpriteMap {
    Rect uv{0, 0, 1, 1};  // the sprite's part of the texture, v from the top
    Vec2 operator()(Vec2 f) const { return {uv.x + f.x * uv.width, uv.y + (1 - f.y) * uv.height}; }
};

SpriteMap MapOf(const Sprite* sprite) {
    SpriteMap m;
    if (sprite) m.uv = sprite->TextureUv();
    return m;
}

// A part of the rectangle given in fractions of it, with the same part of the sprite.
void AddFraction(Mesh& out, Rect local, const SpriteMap& map, Rect f) {
    const Vec2 uvTopLeft = map({f.x, f.y + f.height});
    const Vec2 uvBottomRight = map({f.x + f.width, f.y});
    out.AddQuad(
        {local.x + f.x * local.width, local.y + f.y * local.height, f.width * local.width,
         f.height * local.height},
        {uvTopLeft.x, uvTopLeft.y, uvBottomRight.x - uvTopLeft.x, uvBottomRight.y - uvTopLeft.y});
}

// The point where a ray from the centre at `angle` leaves the unit square (fractions).
Vec2 SquareEdge(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float t = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

// A pie from the centre, starting at the fill origin, swept over `amount` of a turn.
void AddRadial(Mesh& out, const Image& image, Rect local, const SpriteMap& map) {
    const float amount = Clamp01(image.fillAmount);
    if (amount <= 0) return;
    const float start = (-90.f + 90.f * static_cast<float>(image.fillOrigin % 4)) * kPi / 180.f;
    const float sweep = amount * 2 * kPi * (image.fillClockwise ? -1.f : 1.f);
    // The fan's rim: the start, every corner of the square the sweep passes, the end.
    const float end = start + sweep;
    const float lo = std::min(start, end), hi = std::max(start, end);
    std::vector<float> corners;
    for (float k = std::floor((lo - kPi / 4) / (kPi / 2));; k += 1) {
        const float corner = kPi / 4 + k * kPi / 2;
        if (corner >= hi) break;
        if (corner > lo) corners.push_back(corner);
    }
    if (sweep < 0) std::reverse(corners.begin(), corners.end());
    std::vector<float> angles{start};
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(end);

    auto vertex = [&](Vec2 f) {
        out.vertices.push_back(
            {{local.x + f.x * local.width, local.y + f.y * local.height}, map(f)});
        return static_cast<int>(out.vertices.size()) - 1;
    };
    const int centre = vertex({0.5f, 0.5f});
    int previous = vertex(SquareEdge(angles[0]));
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const int next = vertex(SquareEdge(angles[i]));
        out.indices.insert(out.indices.end(), {centre, previous, next});
        previous = next;
    }
}

void AddFilled(Mesh& out, const Image& image, Rect local, const SpriteMap& map) {
    const float amount = Clamp01(image.fillAmount);
    if (amount <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            AddFraction(out, local, map, {image.fillOrigin == 1 ? 1 - amount : 0, 0, amount, 1});
            break;
        case Image::FillMethod::Vertical:
            AddFraction(out, local, map, {0, image.fillOrigin == 1 ? 1 - amount : 0, 1, amount});
            break;
        case Image::FillMethod::Radial360:
            AddRadial(out, image, local, map);
            break;
    }
}

// Nine slices: the corners keep their size (border / pixelsPerUnit canvas units), the edges
// stretch one way, the middle both; borders shrink together when the rectangle is smaller.
void AddSliced(Mesh& out, const Image& image, Rect local, const SpriteMap& map) {
    const Sprite& s = *image.sprite;
    const float perUnit = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
    float left = s.border.left / perUnit, right = s.border.right / perUnit,
          bottom = s.border.bottom / perUnit, top = s.border.top / perUnit;
    if (left + right > local.width && left + right > 0) {
        const float k = local.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > local.height && bottom + top > 0) {
        const float k = local.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const std::array<float, 4> xs{local.x, local.x + left, local.x + local.width - right,
                                  local.x + local.width};
    const std::array<float, 4> ys{local.y, local.y + bottom, local.y + local.height - top,
                                  local.y + local.height};
    const float sw = s.rect.width > 0 ? s.rect.width : 1,
                sh = s.rect.height > 0 ? s.rect.height : 1;
    const std::array<float, 4> us{0, s.border.left / sw, 1 - s.border.right / sw, 1};
    const std::array<float, 4> vs{0, s.border.bottom / sh, 1 - s.border.top / sh, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Vec2 a = map({us[i], vs[j + 1]}), b = map({us[i + 1], vs[j]});
            out.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                        {a.x, a.y, b.x - a.x, b.y - a.y});
        }
}

// The largest rectangle of the sprite's shape centred in `local`.
Rect FitAspect(Rect local, const Sprite& s) {
    if (s.rect.width <= 0 || s.rect.height <= 0 || local.width <= 0 || local.height <= 0)
        return local;
    const float aspect = s.rect.width / s.rect.height;
    Rect r = local;
    if (local.width / local.height > aspect) {
        r.width = local.height * aspect;
        r.x += (local.width - r.width) / 2;
    } else {
        r.height = local.width / aspect;
        r.y += (local.height - r.height) / 2;
    }
    return r;
}

}  // namespace

void Mesh::AddQuad(Rect area, Rect uv) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{area.x, area.y + area.height}, {uv.x, uv.y}});
    vertices.push_back({{area.x + area.width, area.y + area.height}, {uv.x + uv.width, uv.y}});
    vertices.push_back({{area.x + area.width, area.y}, {uv.x + uv.width, uv.y + uv.height}});
    vertices.push_back({{area.x, area.y}, {uv.x, uv.y + uv.height}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

bool Mesh::IsSingleQuad() const {
    if (vertices.size() != 4 || indices != std::vector<int>{0, 1, 2, 0, 2, 3}) return false;
    const Vec2 a = vertices[0].position, b = vertices[1].position, c = vertices[2].position,
               d = vertices[3].position;
    return a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x && b.x >= a.x && a.y >= d.y;
}

void BuildImageMesh(const Image& image, Rect local, Mesh& out) {
    out.Clear();
    const SpriteMap map = MapOf(image.sprite.get());
    if (image.preserveAspect && image.sprite) local = FitAspect(local, *image.sprite);
    switch (image.type) {
        case Image::Type::Filled:
            AddFilled(out, image, local, map);
            break;
        case Image::Type::Sliced:
            if (image.sprite) {
                AddSliced(out, image, local, map);
                break;
            }
            [[fallthrough]];
        case Image::Type::Simple:
            AddFraction(out, local, map, {0, 0, 1, 1});
            break;
    }
}

void BuildRawImageMesh(const RawImage& image, Rect local, Mesh& out) {
    out.Clear();
    // uvRect counts from the bottom of the picture; textures from the top.
    const Rect& r = image.uvRect;
    out.AddQuad(local, {r.x, 1 - r.y - r.height, r.width, r.height});
}

}  // namespace engine::sdl
