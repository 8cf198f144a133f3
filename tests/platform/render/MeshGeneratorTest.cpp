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

// Each generated primitive is built and its geometry checked triangle by triangle. A PrimitiveCase
// carries the function that makes the mesh and the half sizes to expect. Both the closed and the
// open shapes go through PrimitiveTest, but only the closed ones through ClosedPrimitiveTest,
// since a flat sheet has border edges with no neighbour. The remaining tests check fixed facts
// about the box, plane and quad, and how MeshLibrary hands out ids and versions.
struct PrimitiveCase {
  const char* name;
  MeshData (*make)();
  bool closed;
  Vec3 extents;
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
// cross product of every triangle points against its normals, and for the convex closed shapes the
// normals point away from the centre.
TEST_P(PrimitiveTest, FacesWindOutwards) {
  const MeshData mesh = GetParam().make();
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[t]];
    const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
    // For a quad facing -z with corners (-0.5, -0.5), (0.5, -0.5) and (0.5, 0.5), this is (0, 0,
    // 1). The normals add up to (0, 0, -3), so the dot product is -3.
    const Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
    // The three normals are added because on a round shape each differs a little from the face.
    // Being strictly below 0 also rules out triangles with no area.
    ASSERT_LT(glm::dot(cross, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    if (GetParam().closed) {
      // Skipped for the open shapes: their triangles lie in one plane with the centre, so the
      // product would be 0.
      const Vec3 centroid = (a.position + b.position + c.position) / 3.0f - mesh.bounds.center;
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

// The last values are half sizes, so the capsule and cylinder are 2 high and 1 wide. The lambdas
// capture nothing, which lets them convert to the plain function pointer.
const PrimitiveCase kClosed[] = {
    {"Box", [] { return MeshGenerator::Box(); }, true, {0.5f, 0.5f, 0.5f}},
    {"Sphere", [] { return MeshGenerator::Sphere(); }, true, {0.5f, 0.5f, 0.5f}},
    {"Capsule", [] { return MeshGenerator::Capsule(); }, true, {0.5f, 1, 0.5f}},
    {"Cylinder", [] { return MeshGenerator::Cylinder(); }, true, {0.5f, 1, 0.5f}},
    {"Cone", [] { return MeshGenerator::Cone(); }, true, {0.5f, 0.5f, 0.5f}},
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
  // "Box" and "box" are one mesh, and the library holds only what has been asked for so far.
  EXPECT_EQ(1u, library.size());
  EXPECT_NE(MeshLibrary::kNone, library.Find("Cube"));
  EXPECT_EQ(MeshLibrary::kNone, library.Find("Teapot"));
  EXPECT_EQ(MeshLibrary::kNone, library.Find(""));

  MeshData custom = MeshGenerator::Quad();
  custom.name = "Sign";
  const int sign = library.Add(custom);
  EXPECT_EQ(sign, library.Find("Sign"));
  const uint32_t version = library.version(sign);
  EXPECT_EQ(sign, library.Add(custom)) << "replacing keeps the id";
  // The id stays the same when a mesh is replaced, so the higher version is what shows that its
  // contents were set again.
  EXPECT_GT(library.version(sign), version);
}

}  // namespace
}  // namespace ih
