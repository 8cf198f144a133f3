// Triangle mesh data as the renderer uploads it: one vertex list with normals, texture coordinates and a
// colour that tints the material (white leaves it as it is), and an index list. Front faces wind
// counter-clockwise as seen from outside in our left-handed world (y up, +z forward, +x right), which is what
// the GL back end culls by.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ih {

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  std::array<uint8_t, 4> color{255, 255, 255, 255};  // RGBA
};

struct MeshData {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  Bounds bounds;  // in the mesh's own space
};

}  // namespace ih
