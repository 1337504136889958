#pragma once
// The triangles an image is drawn with, in its object's own coordinates (canvas units,
// y up): the whole rectangle, nine slices that keep a sprite's borders, or the part a fill
// amount shows (a bar filled from one side, a pie swept clockwise or anticlockwise).
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine::sdl {

struct MeshVertex {
    Vec2 position;  // the object's own coordinates
    Vec2 uv;        // 0..1 over the texture, v from the top
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three a triangle
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A rectangle of `area` showing the texture's `uv` part (v from the top).
    void AddQuad(Rect area, Rect uv);
    // One rectangle made by AddQuad, drawn as a plain copy when the object is not turned
    // (a pie of two triangles has four corners too, but is no rectangle).
    bool IsSingleQuad() const;
};

// `local` is the object's rectangle in its own coordinates.
void BuildImageMesh(const Image& image, Rect local, Mesh& out);
void BuildRawImageMesh(const RawImage& image, Rect local, Mesh& out);

}  // namespace engine::sdl
