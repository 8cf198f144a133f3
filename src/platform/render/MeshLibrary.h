// The meshes a renderer can name, by id. The primitives are generated on first use and cached; code can
// add meshes of its own. Names are matched without regard to case ("box" finds "Box"; "Cube" is the box).
// Some primitives take numbers in brackets (see MeshGenerator.h):
//   BevelBox, BevelBox(bevel), BevelBox(x, y, z), BevelBox(x, y, z, bevel)   default bevel 0.08
//   Frustum(top radius / bottom radius), Tube(inner radius / outer radius), Torus(thickness)
// and Box, Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone, Wedge and Dome take none.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace ih {

class MeshLibrary {
 public:
  static constexpr int kNone = -1;

  // Id of the mesh of that name, generating a primitive on first use; kNone when there is no such mesh.
  int Find(std::string_view name);
  // Adds or replaces a mesh under its name; returns its id. A replaced mesh keeps its id.
  int Add(MeshData mesh);

  const MeshData& Get(int id) const { return *meshes_[static_cast<size_t>(id)]; }
  size_t size() const { return meshes_.size(); }
  // Bumped when a mesh is replaced, so the GL side knows to upload again.
  uint32_t version(int id) const { return versions_[static_cast<size_t>(id)]; }

 private:
  int Lookup(std::string_view name) const;

  std::vector<std::unique_ptr<MeshData>> meshes_;
  std::vector<uint32_t> versions_;
};

}  // namespace ih
