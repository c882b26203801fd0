#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Mesh data as a renderer takes it: vertex positions in the owner's local space, triangles as
// index triples, and per vertex (when present) a texture coordinate and a colour. A mesh is plain
// data; a copy is a separate mesh that can be changed without touching the original.
struct Mesh {
    std::vector<Vec3> Vertices;
    std::vector<int> Triangles;
    std::vector<Vec2> TextureCoordinates;
    std::vector<Color> Colors;
};

} // namespace engine
