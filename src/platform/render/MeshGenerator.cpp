#include "platform/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ih::MeshGenerator {
namespace {

constexpr float kPi = 3.14159265358979f;

class MeshBuilder {
 public:
  explicit MeshBuilder(const char* name) { mesh_.name = name; }

  // Returns the new vertex's index for use in triangles. The normal may have any length except
  // zero, since it is normalised here.
  uint32_t Add(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.vertices.push_back({position, glm::normalize(normal), uv});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }

  // Adds a triangle wound so that its front faces the side its vertex normals point to; zero-area
  // triangles (the poles of a latitude grid) are dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vertex& va = mesh_.vertices[a];
    const Vertex& vb = mesh_.vertices[b];
    const Vertex& vc = mesh_.vertices[c];
    const Vec3 cross = glm::cross(vb.position - va.position, vc.position - va.position);
    // The cross product's length is twice the area, so this drops triangles with an area under
    // about 5e-7.
    if (glm::dot(cross, cross) < 1e-12f) return;
    // Counter-clockwise seen from outside in a left-handed frame: the right-handed cross product
    // points inward.
    if (glm::dot(cross, va.normal + vb.normal + vc.normal) > 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // Splits along the a-c diagonal. Each half is tested separately, so a cell touching a pole,
  // where two corners coincide, still yields its one real triangle.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Rows of `columns + 1` vertices added one after another, joined into quads.
  void Grid(uint32_t first, int rows, int columns) {
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // With 24 columns the stride is 25, so row 1, column 2 starts at `first` + 27 and joins
        // 27, 28, 53 and 52.
        const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
        Quad(i, i + 1, i + stride + 1, i + stride);
      }
    }
  }

  uint32_t next() const { return static_cast<uint32_t>(mesh_.vertices.size()); }

  MeshData Finish() {
    // The box starts inside out, so the first vertex sets both corners. At least one vertex must
    // have been added.
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vertex& v : mesh_.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    mesh_.bounds.center = (lo + hi) * 0.5f;
    mesh_.bounds.extents = (hi - lo) * 0.5f;
    // Moves the mesh out, so this has to be the last call on a builder.
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
};

// A flat disc at height y facing `normalY` (+1 up, -1 down).
void Disc(MeshBuilder& b, int segments, float radius, float y, float normalY) {
  // The disc has its own centre and rim, even where a side wall already has vertices at the same
  // places, because its flat normal would otherwise be shared with the wall and round off the
  // edge.
  const Vec3 n(0, normalY, 0);
  const uint32_t center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
  const uint32_t first = b.next();
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n,
          {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  for (int s = 0; s < segments; ++s)
    b.Triangle(center, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
}

// The surface of the unit sphere (diameter 1) from latitude `top` down to `bottom` (radians) in `rings`
// bands of `segments` quads; texture v runs from 1 at the top to 0 at the bottom.
void LatitudeBands(MeshBuilder& b, int segments, int rings, float top, float bottom) {
  const uint32_t first = b.next();
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float lat = top + (bottom - top) * v;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float lon = 2 * kPi * u;
      const Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
      b.Add(n * 0.5f, n, {u, 1 - v});
    }
  }
  b.Grid(first, rings, segments);
}

// A ring of `segments + 1` vertices (the seam repeated) at height y, with normals pointing out (in, for a
// `normalScale` of -1) and rising by `slope` (for a side that narrows upwards; 0 for a straight one).
uint32_t Ring(MeshBuilder& b, int segments, float radius, float y, float slope, float v,
              float normalScale = 1) {
  const uint32_t first = b.next();
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    const float a = 2 * kPi * u;
    const Vec3 out(std::cos(a), 0, std::sin(a));
    b.Add(out * radius + Vec3(0, y, 0), (out + Vec3(0, slope, 0)) * normalScale, {u, v});
  }
  return first;
}

// A flat ring between two radii at height y facing `normalY`.
void Annulus(MeshBuilder& b, int segments, float inner, float outer, float y, float normalY) {
  const Vec3 n(0, normalY, 0);
  const uint32_t first = b.next();
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const Vec3 dir(std::cos(a), 0, std::sin(a));
    const Vec2 uv = Vec2(0.5f) + Vec2(dir.x, dir.z) * 0.5f;
    b.Add(dir * outer + Vec3(0, y, 0), n, uv);
    b.Add(dir * inner + Vec3(0, y, 0), n, Vec2(0.5f) + (uv - Vec2(0.5f)) * (inner / outer));
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t i = first + static_cast<uint32_t>(s) * 2;
    b.Quad(i, i + 2, i + 3, i + 1);
  }
}

// Where the face grid of a bevelled box puts its lines along one axis of half size `half`: the two ends
// of the flat part, and between each end and the edge the points whose bevel normals turn by equal
// angles up to the 45° where the neighbouring face takes over.
std::vector<float> BevelStops(float half, float bevel, int arcSteps) {
  const float flat = half - bevel;
  std::vector<float> stops;
  for (int i = arcSteps; i >= 0; --i)
    stops.push_back(-flat - bevel * std::tan(kPi / 4 * static_cast<float>(i) / static_cast<float>(arcSteps)));
  for (int i = 0; i <= arcSteps; ++i)
    stops.push_back(flat + bevel * std::tan(kPi / 4 * static_cast<float>(i) / static_cast<float>(arcSteps)));
  return stops;
}

}  // namespace

MeshData Box() {
  MeshBuilder b("Box");
  struct Face {
    Vec3 normal, u, v;
  };
  // Each face is its normal and the directions in which u and v grow. The first face's corner (0,
  // 0) lands at (0.5, -0.5, -0.5) and its corner (1, 1) at (0.5, 0.5, 0.5).
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const uint32_t first = b.next();
    const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 c : corners) b.Add(f.normal * 0.5f + f.u * (c.x - 0.5f) + f.v * (c.y - 0.5f), f.normal, c);
    b.Quad(first, first + 1, first + 2, first + 3);
  }
  return b.Finish();
}

MeshData Sphere(int segments, int rings) {
  MeshBuilder b("Sphere");
  LatitudeBands(b, std::max(segments, 3), std::max(rings, 2), kPi * 0.5f, -kPi * 0.5f);
  return b.Finish();
}

MeshData Capsule(int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  constexpr float kRadius = 0.5f, kHalfCylinder = 0.5f, kHeight = 2.0f;
  MeshBuilder b("Capsule");
  // Latitude rows from the top pole to the bottom pole; the equator appears twice (top and bottom of
  // the straight part), which makes the cylinder band between the two caps.
  const int rows = 2 * capRings + 1;
  for (int r = 0; r <= rows; ++r) {
    const bool top = r <= capRings;
    // Rows after the upper equator step back by one to repeat its latitude. With 8 cap rings, rows
    // 8 and 9 both get k = 8 and latitude 0, at heights 0.5 and -0.5.
    const int k = top ? r : r - 1;
    const float lat = kPi * (0.5f - static_cast<float>(k) / static_cast<float>(2 * capRings));
    const float yCenter = top ? kHalfCylinder : -kHalfCylinder;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float lon = 2 * kPi * u;
      const Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
      const Vec3 p = n * kRadius + Vec3(0, yCenter, 0);
      // v follows height rather than latitude, so the texture is not squeezed into the caps: the
      // two equators get 0.75 and 0.25.
      b.Add(p, n, {u, (p.y + kHeight * 0.5f) / kHeight});
    }
  }
  b.Grid(0, rows, segments);
  return b.Finish();
}

MeshData Cylinder(int segments) {
  segments = std::max(segments, 3);
  constexpr float kRadius = 0.5f, kHalfHeight = 1.0f;
  MeshBuilder b("Cylinder");
  for (int row = 0; row < 2; ++row) {
    const float y = row == 0 ? kHalfHeight : -kHalfHeight;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = 2 * kPi * u;
      const Vec3 n(std::cos(a), 0, std::sin(a));
      b.Add(n * kRadius + Vec3(0, y, 0), n, {u, row == 0 ? 1.0f : 0.0f});
    }
  }
  // The grid starts at index 0, so the side rows must be added before the discs.
  b.Grid(0, 1, segments);
  Disc(b, segments, kRadius, kHalfHeight, 1);
  Disc(b, segments, kRadius, -kHalfHeight, -1);
  return b.Finish();
}

MeshData Plane(int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  constexpr float kSize = 10.0f;
  MeshBuilder b("Plane");
  for (int r = 0; r <= subdivisions; ++r) {
    for (int c = 0; c <= subdivisions; ++c) {
      const Vec2 uv(static_cast<float>(c) / static_cast<float>(subdivisions),
                    static_cast<float>(r) / static_cast<float>(subdivisions));
      // Centred on the origin, from -5 to 5 on both axes; 10 subdivisions give cells one unit
      // wide.
      b.Add({(uv.x - 0.5f) * kSize, 0, (uv.y - 0.5f) * kSize}, {0, 1, 0}, uv);
    }
  }
  b.Grid(0, subdivisions, subdivisions);
  return b.Finish();
}

MeshData Quad() {
  MeshBuilder b("Quad");
  const Vec3 n(0, 0, -1);
  b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  b.Quad(0, 1, 2, 3);
  return b.Finish();
}

MeshData Cone(int segments) {
  segments = std::max(segments, 3);
  constexpr float kRadius = 0.5f, kHalfHeight = 0.5f;
  MeshBuilder b("Cone");
  // Slope normal of a cone of height 1 and radius 0.5: (cos a, r/h, sin a), normalised.
  for (int s = 0; s < segments; ++s) {
    const float u0 = static_cast<float>(s) / static_cast<float>(segments);
    const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
    const float a0 = 2 * kPi * u0, a1 = 2 * kPi * u1, mid = (a0 + a1) * 0.5f;
    // Every segment has its own apex vertex, since one shared tip could not carry a normal for
    // each direction. With 4 segments the first apex normal points towards 45 degrees and its u is
    // 0.125.
    const uint32_t apex =
        b.Add({0, kHalfHeight, 0}, {std::cos(mid), kRadius, std::sin(mid)}, {(u0 + u1) * 0.5f, 1});
    // `kRadius` serves as the normal's y only because the height is 1; another height needs radius
    // divided by height here. Neighbouring segments compute equal normals at their common edge,
    // which keeps the side smooth.
    const uint32_t e0 = b.Add({std::cos(a0) * kRadius, -kHalfHeight, std::sin(a0) * kRadius},
                              {std::cos(a0), kRadius, std::sin(a0)}, {u0, 0});
    const uint32_t e1 = b.Add({std::cos(a1) * kRadius, -kHalfHeight, std::sin(a1) * kRadius},
                              {std::cos(a1), kRadius, std::sin(a1)}, {u1, 0});
    b.Triangle(apex, e0, e1);
  }
  Disc(b, segments, kRadius, -kHalfHeight, -1);
  return b.Finish();
}

MeshData BevelBox(Vec3 size, float bevel, int arcSteps) {
  size = glm::max(size, Vec3(1e-3f));
  const Vec3 half = size * 0.5f;
  bevel = std::clamp(bevel, 1e-3f, std::min({half.x, half.y, half.z}));
  arcSteps = std::max(arcSteps, 1);
  MeshBuilder b("BevelBox");
  const Vec3 flat = half - Vec3(bevel);
  // Each face is a grid on the box's surface, pulled onto the rounded shape: a point keeps its place on
  // the flat part and moves onto the quarter circle of its edge (or the eighth sphere of its corner)
  // beyond it. Along an edge the two faces meet at the same points with the same normals.
  for (int axis = 0; axis < 3; ++axis) {
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    const std::vector<float> us = BevelStops(half[ua], bevel, arcSteps),
                             vs = BevelStops(half[va], bevel, arcSteps);
    for (float side : {1.0f, -1.0f}) {
      const uint32_t first = b.next();
      for (float v : vs) {
        for (float u : us) {
          Vec3 q(0);
          q[axis] = half[axis] * side;
          q[ua] = u;
          q[va] = v;
          const Vec3 inner = glm::clamp(q, -flat, flat);
          const Vec3 normal = glm::normalize(q - inner);
          const Vec2 uv((u + half[ua]) / size[ua], (v + half[va]) / size[va]);
          b.Add(inner + normal * bevel, normal, side > 0 ? uv : Vec2(1 - uv.x, uv.y));
        }
      }
      b.Grid(first, static_cast<int>(vs.size()) - 1, static_cast<int>(us.size()) - 1);
    }
  }
  return b.Finish();
}

MeshData Frustum(float topRatio, int segments) {
  segments = std::max(segments, 3);
  constexpr float kBottom = 0.5f, kHalfHeight = 1.0f;
  const float top = kBottom * std::clamp(topRatio, 0.0f, 4.0f);
  MeshBuilder b("Frustum");
  // The side's normals lean up by how much it narrows over its height, the same all the way up.
  const float slope = (kBottom - top) / (2 * kHalfHeight);
  Ring(b, segments, top, kHalfHeight, slope, 1);
  Ring(b, segments, kBottom, -kHalfHeight, slope, 0);
  b.Grid(0, 1, segments);
  if (top > 1e-4f) Disc(b, segments, top, kHalfHeight, 1);
  Disc(b, segments, kBottom, -kHalfHeight, -1);
  return b.Finish();
}

MeshData Tube(float innerRatio, int segments) {
  segments = std::max(segments, 3);
  constexpr float kOuter = 0.5f, kHalfHeight = 1.0f;
  const float inner = kOuter * std::clamp(innerRatio, 0.01f, 0.99f);
  MeshBuilder b("Tube");
  const uint32_t outside = Ring(b, segments, kOuter, kHalfHeight, 0, 1);
  Ring(b, segments, kOuter, -kHalfHeight, 0, 0);
  b.Grid(outside, 1, segments);
  const uint32_t inside = Ring(b, segments, inner, kHalfHeight, 0, 1, -1);
  Ring(b, segments, inner, -kHalfHeight, 0, 0, -1);
  b.Grid(inside, 1, segments);
  Annulus(b, segments, inner, kOuter, kHalfHeight, 1);
  Annulus(b, segments, inner, kOuter, -kHalfHeight, -1);
  return b.Finish();
}

MeshData Torus(float minorRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  const float minor = std::clamp(minorRadius, 0.01f, 0.25f);
  const float major = 0.5f - minor;
  MeshBuilder b("Torus");
  for (int r = 0; r <= sides; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(sides);
    const float around = 2 * kPi * v;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = 2 * kPi * u;
      const Vec3 out(std::cos(a), 0, std::sin(a));
      const Vec3 normal = out * std::cos(around) + Vec3(0, std::sin(around), 0);
      b.Add(out * major + normal * minor, normal, {u, v});
    }
  }
  b.Grid(0, sides, segments);
  return b.Finish();
}

MeshData Wedge() {
  MeshBuilder b("Wedge");
  // Corners of the unit box: the top edge runs along x at the back (z = -0.5), the slope falls to the
  // bottom edge at the front.
  const Vec3 backTopL(-0.5f, 0.5f, -0.5f), backTopR(0.5f, 0.5f, -0.5f);
  const Vec3 backLowL(-0.5f, -0.5f, -0.5f), backLowR(0.5f, -0.5f, -0.5f);
  const Vec3 frontL(-0.5f, -0.5f, 0.5f), frontR(0.5f, -0.5f, 0.5f);
  auto quad = [&](Vec3 a, Vec3 c, Vec3 d, Vec3 e, Vec3 n) {
    const uint32_t i = b.next();
    b.Add(a, n, {0, 0});
    b.Add(c, n, {1, 0});
    b.Add(d, n, {1, 1});
    b.Add(e, n, {0, 1});
    b.Quad(i, i + 1, i + 2, i + 3);
  };
  auto triangle = [&](Vec3 a, Vec3 c, Vec3 d, Vec3 n) {
    const uint32_t i = b.next();
    b.Add(a, n, {0, 0});
    b.Add(c, n, {1, 0});
    b.Add(d, n, {0, 1});
    b.Triangle(i, i + 1, i + 2);
  };
  quad(frontL, frontR, backTopR, backTopL, {0, 1, 1});
  quad(backLowL, backLowR, backTopR, backTopL, {0, 0, -1});
  quad(backLowL, backLowR, frontR, frontL, {0, -1, 0});
  triangle(backLowL, frontL, backTopL, {-1, 0, 0});
  triangle(backLowR, frontR, backTopR, {1, 0, 0});
  return b.Finish();
}

MeshData Dome(int segments, int rings) {
  MeshBuilder b("Dome");
  segments = std::max(segments, 3);
  LatitudeBands(b, segments, std::max(rings, 1), kPi * 0.5f, 0);
  Disc(b, segments, 0.5f, 0, -1);
  return b.Finish();
}

}  // namespace ih::MeshGenerator
