/*
 * Turns placed boxes and planes into world-space triangles, held in parallel arrays of
 * coordinates, indices and walkable flags. Shapes are laid out in local space, their corners go
 * through toWorld, and the winding is corrected when that transform mirrors. A box also leaves a
 * solid: the hull of its eight corners seen from above, with their lowest and highest y.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <limits>

namespace ih {
namespace {

Vec3 Axis(int i) {
  Vec3 a{0};
  // Wraps round, so axis + 1 and axis + 2 give the other two axes in cyclic order; 3 is x again.
  a[i % 3] = 1;
  return a;
}

bool Mirrors(const Mat4& m) {
  // A negative determinant means the transform flips handedness, which would turn triangle fronts
  // inward.
  return glm::determinant(glm::mat3(m)) < 0;
}

// Positive for a left turn at a, zero on a straight line: (0,0), (1,0), (1,1) gives 1. Hull pops
// on zero too, which drops duplicate and collinear points.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of a few points (monotone chain), counter-clockwise.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper chain runs back from the second-last point; `lower` stops it from popping the
  // finished lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The walk ends on its starting point, so that repeat is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

int NavGeometry::AddVertex(const Mat4& toWorld, Vec3 local) {
  const Vec3 p = Vec3(toWorld * Vec4(local, 1));
  vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
  return vertexCount() - 1;
}

void NavGeometry::AddTriangle(int a, int b, int c, bool mirrored, bool walkable) {
  if (mirrored) std::swap(b, c);
  triangles_.insert(triangles_.end(), {a, b, c});
  walkable_.push_back(walkable);
}

void NavGeometry::AddBox(const Mat4& toWorld, Vec3 size, bool walkable) {
  const Vec3 half = glm::abs(size) * 0.5f;
  const bool mirrored = Mirrors(toWorld);
  // Each face is a quad spanned by u and v with u x v pointing out of the box.
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 centre = Axis(axis) * (half[axis] * side);
      Vec3 u = Axis(axis + 1) * half[(axis + 1) % 3];
      Vec3 v = Axis(axis + 2) * half[(axis + 2) % 3];
      // Cyclic axes give u x v along +axis; the face on the negative side needs the opposite.
      if (side < 0) std::swap(u, v);
      const int p0 = AddVertex(toWorld, centre - u - v);
      const int p1 = AddVertex(toWorld, centre + u - v);
      const int p2 = AddVertex(toWorld, centre + u + v);
      const int p3 = AddVertex(toWorld, centre - u + v);
      AddTriangle(p0, p1, p2, mirrored, walkable);
      AddTriangle(p0, p2, p3, mirrored, walkable);
    }
  }
  Solid solid;
  std::vector<Vec2> corners;
  solid.bottom = std::numeric_limits<float>::max();
  solid.top = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the signs of x, y and z: 5 is +x, -y, +z.
    const Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    const Vec3 p = Vec3(toWorld * Vec4(local, 1));
    corners.emplace_back(p.x, p.z);
    solid.bottom = std::min(solid.bottom, p.y);
    solid.top = std::max(solid.top, p.y);
  }
  solid.outline = Hull(std::move(corners));
  // An outline collapsed to a line or point encloses nothing, so only the triangles are kept.
  if (solid.outline.size() >= 3) solids_.push_back(std::move(solid));
}

void NavGeometry::AddPlane(const Mat4& toWorld, Vec2 size, bool walkable) {
  const Vec3 u = Axis(2) * (std::abs(size.y) * 0.5f);  // z, then x: u x v = +y
  const Vec3 v = Axis(0) * (std::abs(size.x) * 0.5f);
  const bool mirrored = Mirrors(toWorld);
  const int p0 = AddVertex(toWorld, -u - v);
  const int p1 = AddVertex(toWorld, u - v);
  const int p2 = AddVertex(toWorld, u + v);
  const int p3 = AddVertex(toWorld, -u + v);
  AddTriangle(p0, p1, p2, mirrored, walkable);
  AddTriangle(p0, p2, p3, mirrored, walkable);
}

bool NavGeometry::HasWalkable() const {
  return std::find(walkable_.begin(), walkable_.end(), true) != walkable_.end();
}

}  // namespace ih
