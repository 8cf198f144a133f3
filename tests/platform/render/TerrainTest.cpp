// Terrain: the heights asked for are the heights drawn, wherever the terrain is placed; the play area is
// level; the mesh faces up and is shared by terrains made alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Terrain.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Runs each test on a fresh runtime with its own render system, so meshes left by one test cannot
// count in another. Terrains come from Make, and their meshes are read back from the render system
// by name.
class TerrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    render = &t->AddService(std::make_unique<RenderSystem>());
  }
  // The fields are written straight onto the component, so the closing Rebuild is what turns them
  // into heights and a mesh. A test that changes a field afterwards must call Rebuild itself. The
  // fixed default seed makes two calls with the same size alike.
  Terrain* Make(Vec2 size, int seed = 3) {
    auto* terrain = t->CreateObject("Ground")->AddComponent<Terrain>();
    terrain->size = size;
    terrain->seed = seed;
    terrain->height = 6;
    terrain->featureSize = 12;
    terrain->flatRadius = 8;
    terrain->flatBlend = 6;
    terrain->rimHeight = 4;
    terrain->Rebuild();
    return terrain;
  }
  const MeshData& MeshOf(const Terrain& terrain) {
    return render->meshes().Get(render->meshes().Find(terrain.meshName()));
  }

  TestRuntime t;
  RenderSystem* render = nullptr;
};

// The height of the drawn triangle under a world point, from the mesh's vertices as the renderer places
// them; false when no triangle lies under it.
bool DrawnHeight(const MeshData& mesh, const Mat4& toWorld, Vec3 at, float& height) {
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = toWorld * Vec4(mesh.vertices[mesh.indices[i]].position, 1);
    const Vec3 b = toWorld * Vec4(mesh.vertices[mesh.indices[i + 1]].position, 1);
    const Vec3 c = toWorld * Vec4(mesh.vertices[mesh.indices[i + 2]].position, 1);
    // Twice the signed area of the triangle seen from above. Dividing by it cancels the sign, so
    // either winding gives the same u and v, the weights of b and c. With a (0, 0), b (2, 0), c
    // (0, 2) and the point (0.5, 1) in x and z, the area is 4, u is 0.25 and v is 0.5.
    const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    // A triangle standing on edge covers nothing from above and would divide by zero.
    if (std::fabs(area) < 1e-9f) continue;
    const float u = ((at.x - a.x) * (c.z - a.z) - (c.x - a.x) * (at.z - a.z)) / area;
    const float v = ((b.x - a.x) * (at.z - a.z) - (at.x - a.x) * (b.z - a.z)) / area;
    // The small slack keeps a point on an edge shared by two triangles from slipping between them
    // by rounding.
    if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
    height = a.y + u * (b.y - a.y) + v * (c.y - a.y);
    return true;
  }
  return false;
}

TEST_F(TerrainTest, HeightsAskedForAreTheHeightsDrawnWhereverItStands) {
  Terrain* terrain = Make({60, 40});
  const struct {
    Vec3 position, euler, scale;
  } placements[] = {{Vec3(0), Vec3(0), Vec3(1)},
                    {{10, 3, -5}, {0, 30, 0}, {1, 1, 1}},
                    {{-4, -2, 7}, {0, -115, 0}, {1.5f, 2, 1.5f}}};
  for (const auto& place : placements) {
    terrain->transform().SetPosition(place.position);
    terrain->transform().SetEulerAngles(place.euler);
    terrain->transform().SetLocalScale(place.scale);
    const Mat4& toWorld = terrain->transform().localToWorld();
    uint32_t seed = 7;
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
      seed = seed * 1664525u + 1013904223u;
      // The top 24 bits fit a float exactly, giving [0, 1) and then [-35, 35). The unscaled
      // terrain reaches only 30 by 20 from its centre, so some samples miss it and test Covers
      // both ways.
      const float x = static_cast<float>(seed >> 8) / 16777216.0f * 70 - 35;
      seed = seed * 1664525u + 1013904223u;
      const float z = static_cast<float>(seed >> 8) / 16777216.0f * 70 - 35;
      const Vec3 at = place.position + Vec3(x, 0, z);
      float drawn = 0;
      const bool over = DrawnHeight(MeshOf(*terrain), toWorld, at, drawn);
      ASSERT_EQ(over, terrain->Covers(at)) << "at " << at.x << ", " << at.z;
      if (!over) continue;
      EXPECT_NEAR(drawn, terrain->HeightAt(at), 1e-3f) << "at " << at.x << ", " << at.z;
      ++checked;
    }
    // Guards against passing on misses alone: unscaled and unturned, the terrain fills 2400 of the
    // 4900 square units sampled, about 147 hits in 300.
    EXPECT_GT(checked, 100);
  }
}

TEST_F(TerrainTest, ThePlayAreaIsLevelAndTheRestHasRelief) {
  Terrain* terrain = Make({80, 80});
  terrain->flatCenter = {10, -6};
  terrain->Rebuild();
  const HeightField& field = terrain->field();
  float highest = 0;
  for (int r = 0; r < field.rows(); ++r) {
    for (int c = 0; c < field.columns(); ++c) {
      const Vec2 p = field.PointOf(c, r);
      if (glm::length(p - terrain->flatCenter) <= terrain->flatRadius) {
        EXPECT_FLOAT_EQ(0, field.At(c, r)) << p.x << ", " << p.y;
      }
      highest = std::max(highest, std::fabs(field.At(c, r)));
    }
  }
  EXPECT_GT(highest, 2) << "hills beyond it";
  // This is 2.8 from the flat centre, within the radius of 8; the point's own y of 5 plays no
  // part.
  EXPECT_FLOAT_EQ(0, terrain->HeightAt({12, 5, -4}));
}

TEST_F(TerrainTest, TheHighestLiveTerrainIsTheGroundUnderAPoint) {
  Terrain* low = Make({40, 40});
  Terrain* high = Make({20, 20});
  high->transform().SetPosition({0, 5, 0});
  float height = 0;
  // Both terrains lie here and the one lifted by 5 wins; the point's y of 100 does not matter.
  ASSERT_TRUE(Terrain::HeightUnder({1, 100, 1}, height));
  EXPECT_FLOAT_EQ(high->HeightAt({1, 0, 1}), height);
  ASSERT_TRUE(Terrain::HeightUnder({15, 0, 15}, height)) << "beyond the small one";
  EXPECT_FLOAT_EQ(low->HeightAt({15, 0, 15}), height);
  EXPECT_FALSE(Terrain::HeightUnder({30, 0, 0}, height)) << "beyond both";
  // An inactive terrain drops out of the lookup though it still exists, and the lower one takes
  // over.
  high->gameObject().SetActive(false);
  ASSERT_TRUE(Terrain::HeightUnder({1, 0, 1}, height));
  EXPECT_FLOAT_EQ(low->HeightAt({1, 0, 1}), height);
}

TEST_F(TerrainTest, ItsMeshFacesUpIsDrawnWithoutShadowAndIsSharedByTerrainsMadeAlike) {
  Terrain* terrain = Make({30, 30});
  const MeshData& mesh = MeshOf(*terrain);
  ASSERT_EQ(16u * 16u, mesh.vertices.size());
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
               c = mesh.vertices[mesh.indices[i + 2]].position;
    // In x and z, a (0, 0), b (1, 0), c (0, 1) gives y = -1, which is this winding with z drawn
    // upwards.
    ASSERT_LT(glm::cross(b - a, c - a).y, 0) << "counter-clockwise seen from above";
  }
  for (const Vertex& v : mesh.vertices) ASSERT_GT(v.normal.y, 0.3f);
  const auto* renderer = terrain->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(nullptr, renderer);
  EXPECT_EQ(terrain->meshName(), renderer->mesh());
  EXPECT_FALSE(renderer->castShadows());

  // Counted before the twin is made, so an extra mesh would show even if the names matched.
  const size_t meshes = render->meshes().size();
  EXPECT_EQ(terrain->meshName(), Make({30, 30})->meshName());
  EXPECT_EQ(meshes, render->meshes().size()) << "made alike: one mesh";
  EXPECT_NE(terrain->meshName(), Make({30, 30}, 4)->meshName());
}

// Scene files may hold anything: a terrain of absurd fields is made within reason, with heights all numbers.
TEST_F(TerrainTest, AbsurdFieldsMakeATerrainWithinReason) {
  Terrain* terrain = Make({1e30f, NAN});
  terrain->cellSize = -4;
  terrain->height = INFINITY;
  terrain->featureSize = 0;
  terrain->flatCenter = {NAN, 1e38f};
  terrain->Rebuild();
  const HeightField& field = terrain->field();
  // 1025 points a side are 1024 cells, so even a width of 1e30 stays bounded in memory.
  EXPECT_LE(field.columns(), 1025);
  EXPECT_LE(field.rows(), 1025);
  for (float h : field.heights()) ASSERT_TRUE(std::isfinite(h));
  float height = 0;
  EXPECT_FALSE(Terrain::HeightUnder({NAN, 0, 0}, height)) << "no ground under a point that is not one";
  // The field itself answers 0 for NaN, where HeightUnder reports that there is no ground.
  EXPECT_EQ(0, field.HeightAt(NAN, 0));
}

}  // namespace
}  // namespace ih::test
