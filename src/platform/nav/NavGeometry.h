// World-space triangles a navigation mesh is baked from. Walkable sources give surfaces agents may
// stand on (where they are flat enough); blocking sources only take space away. Boxes are also kept as
// solids, so that the voxeliser, which sees only surfaces, does not find floor inside them.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace ih {

class NavGeometry {
 public:
  // The space a box fills: its outline seen from above (convex, x and z) and its height range.
  struct Solid {
    std::vector<Vec2> outline;
    float bottom = 0;
    float top = 0;
  };

  // A box of `size` centred on the local origin, placed by `toWorld`.
  void AddBox(const Mat4& toWorld, Vec3 size, bool walkable);
  // A plane of `size` (x by z) through the local origin, facing local +y, placed by `toWorld`.
  void AddPlane(const Mat4& toWorld, Vec2 size, bool walkable);

  const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
  const std::vector<int>& triangles() const { return triangles_; }  // three vertex indices per triangle
  const std::vector<bool>& walkable() const { return walkable_; }   // per triangle
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  int triangleCount() const { return static_cast<int>(walkable_.size()); }
  const std::vector<Solid>& solids() const { return solids_; }
  bool HasWalkable() const;

 private:
  int AddVertex(const Mat4& toWorld, Vec3 local);
  // Adds triangle a, b, c (counter-clockwise seen from its front), keeping its front under mirroring.
  void AddTriangle(int a, int b, int c, bool mirrored, bool walkable);

  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<bool> walkable_;
  std::vector<Solid> solids_;
};

}  // namespace ih
