// Baking the navigation mesh from walkable and obstacle objects, with the scene's settings.
#include <gtest/gtest.h>

#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTestWorld.h"

namespace ih::test {
namespace {

constexpr Vec3 kProbe{0.5f, 1.0f, 0.5f};  // small search box: is there mesh right here?

bool OnMesh(const NavigationSystem& nav, Vec3 point, Vec3* found = nullptr) {
  Vec3 p;
  const bool hit = nav.FindNearestPoint(point, kProbe, p);
  if (found) *found = p;
  return hit;
}

TEST(NavMeshBakeTest, GroundWithObstacleLeavesAHoleAroundTheObstacle) {
  NavTestWorld w;
  w.Ground();
  w.Obstacle({0, 0, 0}, {4, 2, 4});
  ASSERT_TRUE(w.nav.Bake());
  EXPECT_GT(w.nav.polygonCount(), 0);
  EXPECT_EQ(1, w.t.log().Count("Navigation mesh baked in"));
  EXPECT_TRUE(w.t.log().Contains("polygons)"));

  Vec3 p;
  ASSERT_TRUE(OnMesh(w.nav, {8, 0, 8}, &p));
  EXPECT_NEAR(0.0f, p.y, 0.15f);  // on the ground's top face
  // Inside the obstacle and within one agent radius (0.5) of it there is no mesh.
  EXPECT_FALSE(w.nav.FindNearestPoint({0, 0, 0}, {1.5f, 1, 1.5f}, p));
  EXPECT_FALSE(w.nav.FindNearestPoint({2.2f, 0, 0}, {0.1f, 1, 0.1f}, p));
  EXPECT_TRUE(OnMesh(w.nav, {3.2f, 0, 0}));
  // Nor along the outer rim of the ground.
  EXPECT_FALSE(w.nav.FindNearestPoint({14.9f, 0, 0}, {0.2f, 1, 0.2f}, p));
}

TEST(NavMeshBakeTest, NoWalkableObjectsMeansNoMeshAndOneLine) {
  NavTestWorld w;
  w.Obstacle({0, 0, 0}, {4, 2, 4});
  NavMeshAgent* agent = w.Agent({0, 0, 0});
  EXPECT_FALSE(w.nav.Bake());
  EXPECT_FALSE(w.nav.hasNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  w.t.Frames(30);
  EXPECT_EQ(1, w.t.log().Count("Nav")) << testing::PrintToString(w.t.log().lines);
  EXPECT_TRUE(w.t.log().Contains("no walkable objects"));
  EXPECT_EQ(Vec3(0), agent->transform().position());
  EXPECT_FALSE(agent->isOnNavMesh());
  // a scene with nothing that walks says nothing about its missing mesh
  NavTestWorld quiet;
  EXPECT_FALSE(quiet.nav.Bake());
  EXPECT_EQ(0, quiet.t.log().Count("Nav"));
}

// Whatever the placement of a walkable shape, its upward face is where agents walk.
TEST(NavMeshBakeTest, WalkableShapesBakeTheirTopFaceWherePlaced) {
  struct Case {
    const char* what;
    NavShape shape;
    Vec3 position, eulerDegrees, scale, size;
    float topY;
  };
  const Case cases[] = {
      {"box", NavShape::Box, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {10, 2, 10}, 2},
      {"box scaled by the transform", NavShape::Box, {0, 0, 0}, {0, 0, 0}, {10, 1, 10}, {1, 1, 1}, 0.5f},
      {"mirrored box", NavShape::Box, {0, 0, 0}, {0, 0, 0}, {-10, 1, 10}, {1, 1, 1}, 0.5f},
      {"box turned on its side", NavShape::Box, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 10, 10}, 0.5f},
      {"plane", NavShape::Plane, {0, 3, 0}, {0, 45, 0}, {1, 1, 1}, {10, 0, 10}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavTestWorld w;
    GameObject* obj = w.t->CreateObject("Floor");
    obj->transform().SetPosition(c.position);
    obj->transform().SetEulerAngles(c.eulerDegrees);
    obj->transform().SetLocalScale(c.scale);
    auto* walkable = obj->AddComponent<NavWalkable>();
    walkable->shape = c.shape;
    walkable->size = c.size;
    ASSERT_TRUE(w.nav.Bake());
    Vec3 p;
    ASSERT_TRUE(w.nav.FindNearestPoint({1, c.topY + 0.5f, 1}, {0.5f, 1, 0.5f}, p));
    EXPECT_NEAR(c.topY, p.y, 0.15f);
  }
}

TEST(NavMeshBakeTest, LowObstaclesAreClimbedAndTallOnesBlock) {
  struct Case {
    float height;
    bool walkableOnTop;
  };
  for (const Case c : {Case{0.3f, true}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.height);
    NavTestWorld w;
    w.Ground();
    w.Obstacle({0, 0, 0}, {6, c.height, 6});
    ASSERT_TRUE(w.nav.Bake());
    Vec3 p;
    const bool found = w.nav.FindNearestPoint({0, c.height, 0}, {0.5f, 0.5f, 0.5f}, p);
    EXPECT_EQ(c.walkableOnTop, found);
    if (found) {
      EXPECT_NEAR(c.height, p.y, 0.15f);
    }
  }
}

// The voxeliser sees only surfaces: without care the floor inside a box would be walkable.
TEST(NavMeshBakeTest, BoxesAreSolidWhateverTheirTurn) {
  struct Case {
    const char* what;
    bool walkable;
    float yaw;
  };
  const Case cases[] = {
      {"obstacle", false, 0}, {"turned obstacle", false, 45}, {"walkable platform", true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavTestWorld w;
    w.Ground();
    GameObject* box = w.Obstacle({0, 0, 0}, {5, 3, 5});
    box->transform().SetEulerAngles({0, c.yaw, 0});
    if (c.walkable) {
      box->GetComponent<NavObstacle>()->SetEnabled(false);
      box->AddComponent<NavWalkable>()->size = {5, 3, 5};
    }
    ASSERT_TRUE(w.nav.Bake());
    EXPECT_FALSE(OnMesh(w.nav, {0, 0, 0}));
    EXPECT_EQ(c.walkable, OnMesh(w.nav, {0, 3, 0}));
    EXPECT_TRUE(OnMesh(w.nav, {5, 0, 0}));
  }
}

TEST(NavMeshBakeTest, SceneSettingsShapeTheMeshAndBadValuesFallBackToDefaults) {
  NavTestWorld w;
  w.Ground();
  w.Obstacle({0, 0, 0}, {4, 2, 4});
  auto* settings = w.t->CreateObject("Nav")->AddComponent<NavMeshSettings>();
  settings->settings.agentRadius = 1.5f;
  settings->settings.cellSize = -1;
  ASSERT_TRUE(w.nav.Bake());
  EXPECT_TRUE(w.t.log().Contains("NavMeshSettings on 'Nav': cellSize -1 is out of range; using 0.3"));
  EXPECT_FLOAT_EQ(0.3f, w.nav.settings().cellSize);
  // The wider agent keeps 1.5 from the obstacle: a point 1 unit from it is off the mesh now.
  EXPECT_FALSE(OnMesh(w.nav, {3.0f, 0, 0}));
  EXPECT_TRUE(OnMesh(w.nav, {4.5f, 0, 0}));
}

TEST(NavMeshBakeTest, TooBigForTheGridBakesCoarserAndSaysSo) {
  NavTestWorld w;
  GameObject* floor = w.t->CreateObject("Plain");
  auto* walkable = floor->AddComponent<NavWalkable>();
  walkable->shape = NavShape::Plane;
  walkable->size = {2000, 0, 40};
  ASSERT_TRUE(w.nav.Bake());
  EXPECT_TRUE(w.t.log().Contains("cell size raised to"));
  EXPECT_TRUE(OnMesh(w.nav, {900, 0, 10}));
}

TEST(NavMeshBakeTest, DisabledAndInactiveMarkersAreLeftOut) {
  NavTestWorld w;
  w.Ground()->GetComponent<NavWalkable>()->SetEnabled(false);
  GameObject* hidden = w.Ground();
  hidden->SetActive(false);
  EXPECT_FALSE(w.nav.Bake());
  hidden->SetActive(true);
  EXPECT_TRUE(w.nav.Bake());
}

}  // namespace
}  // namespace ih::test
