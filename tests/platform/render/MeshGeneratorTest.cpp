// The generated primitives: well-formed index lists, unit normals pointing outwards, consistent winding
// and no holes in the closed ones.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshLibrary.h"

namespace ih {
namespace {

struct PrimitiveCase {
  const char* name;
  MeshData (*make)();
  bool closed;
  Vec3 extents;
  bool convex = closed;
};

// gtest finds this by its name and the argument's type, and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
  *os << c.name;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsWellFormed) {
  const MeshData mesh = GetParam().make();
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(0u, mesh.indices.size() % 3);
  // ASSERT, not EXPECT: an index out of range has to end the test before the mesh is used further.
  for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
  for (const Vertex& v : mesh.vertices) {
    EXPECT_NEAR(1.0f, glm::length(v.normal), 1e-4f);
    EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
  }
  const Vec3 e = GetParam().extents;
  EXPECT_NEAR(e.x, mesh.bounds.extents.x, 1e-4f);
  EXPECT_NEAR(e.y, mesh.bounds.extents.y, 1e-4f);
  EXPECT_NEAR(e.z, mesh.bounds.extents.z, 1e-4f);
}

// Seen from outside, front faces wind counter-clockwise in our left-handed frame, so the right-handed
// cross product of every triangle points against its normals, and for the convex shapes the normals
// point away from the inside.
TEST_P(PrimitiveTest, FacesWindOutwards) {
  const MeshData mesh = GetParam().make();
  Vec3 inside(0);  // the mean of the vertices lies inside a convex shape
  for (const Vertex& v : mesh.vertices) inside += v.position / static_cast<float>(mesh.vertices.size());
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[t]];
    const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
    const Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_LT(glm::dot(cross, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    if (GetParam().convex) {
      const Vec3 centroid = (a.position + b.position + c.position) / 3.0f - inside;
      EXPECT_GT(glm::dot(-cross, centroid), 0) << "triangle " << t / 3 << " faces inwards";
    }
  }
}

// A suite of its own, so that the edge test can be given the closed shapes alone.
class ClosedPrimitiveTest : public PrimitiveTest {};

// In a closed surface every edge (by position, as seams repeat vertices) is used once in each direction.
TEST_P(ClosedPrimitiveTest, HasNoHoles) {
  const MeshData mesh = GetParam().make();
  using Key = std::tuple<long, long, long>;
  // Positions are rounded to 1/10000 of a unit, 0.5 becoming 5000, so vertices repeated for
  // another normal or uv count as one point despite rounding errors.
  auto key = [&](uint32_t i) {
    const Vec3 p = mesh.vertices[i].position * 1e4f;
    return Key{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
  };
  std::map<std::pair<Key, Key>, int> directed;
  // Takes the edges 0-1, 1-2 and 2-0 of each triangle, in winding order; a new map entry starts at
  // 0.
  for (size_t t = 0; t < mesh.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++directed[{key(mesh.indices[t + k]), key(mesh.indices[t + (k + 1) % 3])}];
  for (const auto& [edge, count] : directed) {
    // Two neighbours wound alike run along their shared edge in opposite directions. A count of 2
    // means a flipped or doubled triangle, a missing reverse edge means a hole.
    EXPECT_EQ(1, count) << "edge used twice in one direction";
    EXPECT_EQ(1, directed.count({edge.second, edge.first})) << "edge without a neighbour";
  }
}

const PrimitiveCase kClosed[] = {
    {"Box", [] { return MeshGenerator::Box(); }, true, {0.5f, 0.5f, 0.5f}},
    {"Sphere", [] { return MeshGenerator::Sphere(); }, true, {0.5f, 0.5f, 0.5f}},
    {"Capsule", [] { return MeshGenerator::Capsule(); }, true, {0.5f, 1, 0.5f}},
    {"Cylinder", [] { return MeshGenerator::Cylinder(); }, true, {0.5f, 1, 0.5f}},
    {"Cone", [] { return MeshGenerator::Cone(); }, true, {0.5f, 0.5f, 0.5f}},
    {"BevelBox", [] { return MeshGenerator::BevelBox(); }, true, {0.5f, 0.5f, 0.5f}},
    {"SizedBevelBox",
     [] {
       return MeshGenerator::BevelBox({4, 0.5f, 2}, 0.1f);
     },
     true,
     {2, 0.25f, 1}},
    {"Frustum", [] { return MeshGenerator::Frustum(); }, true, {0.5f, 1, 0.5f}},
    {"Widening", [] { return MeshGenerator::Frustum(1.5f); }, true, {0.75f, 1, 0.75f}},
    {"Tube", [] { return MeshGenerator::Tube(); }, true, {0.5f, 1, 0.5f}, false},
    {"Torus", [] { return MeshGenerator::Torus(); }, true, {0.5f, 0.15f, 0.5f}, false},
    {"Wedge", [] { return MeshGenerator::Wedge(); }, true, {0.5f, 0.5f, 0.5f}},
    {"Dome", [] { return MeshGenerator::Dome(); }, true, {0.5f, 0.25f, 0.5f}},
};
const PrimitiveCase kOpen[] = {
    {"Plane", [] { return MeshGenerator::Plane(); }, false, {5, 0, 5}},
    {"Quad", [] { return MeshGenerator::Quad(); }, false, {0.5f, 0.5f, 0}},
};
// Names the tests after their shapes; gtest needs these names to be unique and made of letters,
// digits and underscores.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// PrimitiveTest is instantiated twice, so the two prefixes must differ.
INSTANTIATE_TEST_SUITE_P(Closed, PrimitiveTest, ::testing::ValuesIn(kClosed), CaseName);
INSTANTIATE_TEST_SUITE_P(Open, PrimitiveTest, ::testing::ValuesIn(kOpen), CaseName);
INSTANTIATE_TEST_SUITE_P(Closed, ClosedPrimitiveTest, ::testing::ValuesIn(kClosed), CaseName);

// Curved shapes light without facets: wherever vertices meet at one point (seams, the bevelled box's
// face edges) they share one normal, and that normal points away from the surface's inside.
TEST(MeshGeneratorTest, RoundedShapesHaveSmoothNormals) {
  const struct {
    const char* name;
    MeshData mesh;
  } smooth[] = {{"BevelBox", MeshGenerator::BevelBox({3, 1, 2}, 0.2f)},
                {"Sphere", MeshGenerator::Sphere()},
                {"Torus", MeshGenerator::Torus()}};
  for (const auto& [name, mesh] : smooth) {
    std::map<std::tuple<long, long, long>, Vec3> normalAt;
    for (const Vertex& v : mesh.vertices) {
      const Vec3 p = v.position * 1e4f;
      const auto [it, added] =
          normalAt.try_emplace({std::lround(p.x), std::lround(p.y), std::lround(p.z)}, v.normal);
      if (!added) {
        EXPECT_GT(glm::dot(it->second, v.normal), 0.9999f) << name << " has a crease";
      }
    }
  }
  // The bevel turns a quarter circle: a point on an edge's middle faces out between its two faces.
  const MeshData box = MeshGenerator::BevelBox(Vec3(1), 0.2f);
  bool sawEdge = false;
  for (const Vertex& v : box.vertices) {
    if (std::fabs(v.normal.x - v.normal.y) < 1e-4f && v.normal.x > 0.7f && std::fabs(v.normal.z) < 1e-4f) {
      sawEdge = true;
      EXPECT_NEAR(0.5f - 0.2f + 0.2f * std::sqrt(0.5f), v.position.x, 1e-4f);
    }
  }
  EXPECT_TRUE(sawEdge);
}

TEST(MeshGeneratorTest, BoxHasFourVerticesAndTwoTrianglesPerFace) {
  const MeshData box = MeshGenerator::Box();
  // Six faces of 4 vertices make 24 and six of 2 triangles make 36 indices. Corners are not shared
  // between faces, as each face needs its own normal.
  EXPECT_EQ(24u, box.vertices.size());
  EXPECT_EQ(36u, box.indices.size());
}

TEST(MeshGeneratorTest, PlaneAndQuadFaceTheirViewers) {
  // The ground plane is seen from above, the quad by a camera looking along +z.
  for (const Vertex& v : MeshGenerator::Plane().vertices) EXPECT_EQ(Vec3(0, 1, 0), v.normal);
  for (const Vertex& v : MeshGenerator::Quad().vertices) EXPECT_EQ(Vec3(0, 0, -1), v.normal);
}

TEST(MeshLibraryTest, FindsPrimitivesByNameOnceAndNothingElse) {
  MeshLibrary library;
  const int box = library.Find("Box");
  ASSERT_NE(MeshLibrary::kNone, box);
  EXPECT_EQ(box, library.Find("box"));
  EXPECT_EQ(1u, library.size());
  EXPECT_NE(MeshLibrary::kNone, library.Find("Cube"));
  EXPECT_EQ(MeshLibrary::kNone, library.Find("Teapot"));
  EXPECT_EQ(MeshLibrary::kNone, library.Find(""));

  // Shapes that take numbers: each distinct set is its own mesh, and a wrong count or form is none.
  const int plate = library.Find("BevelBox(4, 0.5, 2, 0.1)");
  ASSERT_NE(MeshLibrary::kNone, plate);
  EXPECT_EQ(Vec3(2, 0.25f, 1), library.Get(plate).bounds.extents);
  EXPECT_EQ(plate, library.Find("bevelbox(4, 0.5, 2, 0.1)"));
  EXPECT_NE(plate, library.Find("BevelBox(0.2)"));
  EXPECT_NE(library.Find("BevelBox"), library.Find("BevelBox(0.2)"));
  EXPECT_NE(MeshLibrary::kNone, library.Find("Frustum(0.3)"));
  EXPECT_NE(MeshLibrary::kNone, library.Find("Torus( 0.1 )"));
  for (const char* wrong : {"BevelBox(1, 2)", "BevelBox(x)", "BevelBox(0.1", "BevelBox()", "Tube(0.5, 1)",
                            "Wedge(1)", "Box(1)", "Torus(nan)", "BevelBox(1,2,3,4,5)"})
    EXPECT_EQ(MeshLibrary::kNone, library.Find(wrong)) << wrong;

  MeshData custom = MeshGenerator::Quad();
  custom.name = "Sign";
  const int sign = library.Add(custom);
  EXPECT_EQ(sign, library.Find("Sign"));
  const uint32_t version = library.version(sign);
  EXPECT_EQ(sign, library.Add(custom)) << "replacing keeps the id";
  EXPECT_GT(library.version(sign), version);
}

}  // namespace
}  // namespace ih
