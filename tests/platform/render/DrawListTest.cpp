// Batching of renderers by mesh and material into instance data.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RenderWorld.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  // Adds one opaque and one half-transparent material. "Default", which some tests expect for an
  // empty name, is not added here and has to come with the library.
  void SetUp() override {
    RegisterRenderTypes();
    Material red;
    red.name = "Red";
    red.color = {1, 0, 0, 1};
    materials.Add(red);
    Material glass;
    glass.name = "Glass";
    glass.color = {1, 1, 1, 0.5f};
    materials.Add(glass);
  }
  MeshRenderer* Make(const char* mesh, const char* material, Vec3 position = Vec3(0)) {
    GameObject* obj = t->CreateObject(std::string(mesh) + "-" + material);
    obj->transform().SetPosition(position);
    auto* r = obj->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetMaterial(0, material);
    return r;
  }
  // Batches straight from the world's registered renderers and instance sets, with no RenderSystem
  // or GL in between. Nothing rebuilds the list by itself: after each change a test must call this
  // before it looks.
  void Build() {
    list.Build(RenderWorld::Current().renderers.items(), RenderWorld::Current().meshInstances.items());
  }
  // Gives the count of the first batch that matches, or 0 if there is none. Where one mesh and
  // material are split over two batches, as with shadows, it does not add them up.
  uint32_t InstancesOf(const char* mesh, const char* material) {
    const int meshId = meshes.Find(mesh), materialId = materials.Find(material);
    for (const DrawBatch& b : list.batches())
      if (b.mesh == meshId && b.material == materialId) return b.count;
    return 0;
  }

  // Members are built from top to bottom: the materials need the textures, and the list needs both
  // the meshes and the materials, so each must stay below what it is given.
  TestRuntime t;
  TextureLibrary textures;
  MaterialLibrary materials{textures};
  MeshLibrary meshes;
  DrawList list{meshes, materials};
};

TEST_F(DrawListTest, SameMeshAndMaterialShareOneBatch) {
  Make("Box", "Red", {1, 0, 0});
  Make("Box", "Red", {2, 0, 0});
  Make("Box", "Red", {3, 0, 0});
  Make("Sphere", "Red");
  Make("Box", "");
  Build();
  // Three red boxes make one batch; the red sphere differs in mesh and the unnamed-material box in
  // material, so each gets its own.
  ASSERT_EQ(3u, list.batches().size());
  EXPECT_EQ(3u, InstancesOf("Box", "Red"));
  EXPECT_EQ(1u, InstancesOf("Sphere", "Red"));
  EXPECT_EQ(1u, InstancesOf("Box", "Default"));
  EXPECT_EQ(5u, list.instances().size());

  // Each batch's instances are its renderers' placements and colours.
  for (const DrawBatch& b : list.batches()) {
    for (uint32_t i = b.first; i < b.first + b.count; ++i) {
      const Color& c = materials.Get(b.material).color;
      EXPECT_EQ(Vec4(c.r, c.g, c.b, c.a), list.instances()[i].color);
    }
  }
  std::vector<float> xs;
  const DrawBatch* boxes = nullptr;
  for (const DrawBatch& b : list.batches())
    if (b.count == 3) boxes = &b;
  ASSERT_NE(nullptr, boxes);
  // Column 3 of the model matrix is the translation. The values are sorted before comparing
  // because the order within a batch is not part of what is tested.
  for (uint32_t i = boxes->first; i < boxes->first + 3; ++i) xs.push_back(list.instances()[i].model[3].x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ((std::vector<float>{1, 2, 3}), xs);
}

// Made in turns, blended then opaque, so creation order cannot give the right answer by chance.
// Blended surfaces mix with what is already in the picture, so the opaque ones have to be drawn
// first.
TEST_F(DrawListTest, BlendedBatchesComeAfterOpaqueOnes) {
  Make("Box", "Glass");
  Make("Sphere", "Red");
  Make("Cone", "Glass");
  Make("Capsule", "Red");
  Build();
  ASSERT_EQ(4u, list.batches().size());
  EXPECT_FALSE(list.batches()[0].transparent);
  EXPECT_FALSE(list.batches()[1].transparent);
  EXPECT_TRUE(list.batches()[2].transparent);
  EXPECT_TRUE(list.batches()[3].transparent);
}

TEST_F(DrawListTest, FollowsRunTimeChanges) {
  MeshRenderer* a = Make("Box", "Red");
  MeshRenderer* b = Make("Box", "Red");
  Build();
  EXPECT_EQ(2u, InstancesOf("Box", "Red"));

  a->SetMaterial(0, "Glass");
  // A colour set on the renderer goes into its instance data and leaves the material alone, so b
  // stays in the red batch while a moves to the glass one.
  b->SetColor({0, 0, 1, 1});
  Build();
  EXPECT_EQ(1u, InstancesOf("Box", "Red"));
  EXPECT_EQ(1u, InstancesOf("Box", "Glass"));
  EXPECT_EQ("Glass", a->sharedMaterialName());
  for (const DrawBatch& batch : list.batches()) {
    if (batch.material == materials.Find("Red")) {
      EXPECT_EQ(Vec4(0, 0, 1, 1), list.instances()[batch.first].color) << "own colour, shared material kept";
    }
  }

  // Two different ways out of the list: the component switched off, and its whole object made
  // inactive.
  a->SetEnabled(false);
  b->gameObject().SetActive(false);
  Build();
  EXPECT_TRUE(list.batches().empty());
  EXPECT_TRUE(list.instances().empty());

  // Just a comes back; b's object is still inactive, hence one instance.
  a->SetEnabled(true);
  a->transform().SetPosition({0, 5, 0});
  Build();
  ASSERT_EQ(1u, list.instances().size());
  EXPECT_EQ(5.0f, list.instances()[0].model[3].y);
}

// Whether shadows are cast is kept per batch, not per instance, so two boxes alike in mesh and
// material still need two batches. Which comes first is left open.
TEST_F(DrawListTest, RenderersThatCastNoShadowBatchApart) {
  Make("Box", "Red");
  Make("Box", "Red")->SetCastShadows(false);
  Build();
  ASSERT_EQ(2u, list.batches().size());
  EXPECT_NE(list.batches()[0].castsShadows, list.batches()[1].castsShadows);
  EXPECT_EQ(1u, list.batches()[0].count);
}

// Placed copies join the batch of renderers with the same mesh and material, however many there are,
// tinting the material's colour.
TEST_F(DrawListTest, MeshInstancesJoinTheBatchOfTheirMeshAndMaterial) {
  Make("Sphere", "Red", {0, 0, 0});
  auto* shots = t->CreateObject("Shots")->AddComponent<MeshInstances>();
  shots->mesh = "Sphere";
  shots->material = "Red";
  // The mesh and material were written straight into fields, so this call is what tells the
  // component about them.
  shots->Changed();
  for (int i = 0; i < 500; ++i)
    shots->Add(glm::translate(Mat4(1), Vec3(static_cast<float>(i), 1, 0)),
               i == 7 ? Color{0.5f, 1, 1, 1} : Color{});
  Build();
  ASSERT_EQ(1u, list.batches().size());
  EXPECT_EQ(501u, InstancesOf("Sphere", "Red"));
  int tinted = 0;
  for (const InstanceData& d : list.instances()) {
    // The copy's colour multiplies the material's, channel by channel: (0.5, 1, 1, 1) times red
    // (1, 0, 0, 1) is (0.5, 0, 0, 1). Copies with the default colour leave red as it was.
    if (d.color == Vec4(0.5f, 0, 0, 1))
      ++tinted;
    else
      EXPECT_EQ(Vec4(1, 0, 0, 1), d.color);
  }
  EXPECT_EQ(1, tinted);
  int raised = 0;
  // Each bounding sphere holds its centre in x, y, z. The 500 copies are at y 1 and the lone
  // renderer at y 0, so it is not counted.
  for (const Vec4& sphere : list.spheres()) raised += sphere.y == 1 ? 1 : 0;
  EXPECT_EQ(500, raised) << "bounds follow the placements";

  shots->Clear();
  shots->Add(Mat4(1));
  Build();
  EXPECT_EQ(2u, InstancesOf("Sphere", "Red"));
  shots->gameObject().SetActive(false);
  Build();
  EXPECT_EQ(1u, InstancesOf("Sphere", "Red"));
}

// Builds twice because the bad mesh is met again on every build, and a line each time would flood
// the log. The box beside it must still be drawn.
TEST_F(DrawListTest, UnknownMeshIsLoggedOnceAndDrawsNothing) {
  Make("Teapot", "Red");
  Make("Box", "Red");
  Build();
  Build();
  EXPECT_EQ(1u, list.instances().size());
  EXPECT_EQ(1, t.log().Count("no mesh named 'Teapot'"));
}

TEST_F(DrawListTest, SteadyFramesKeepTheirStorage) {
  for (int i = 0; i < 100; ++i) Make(i % 2 ? "Box" : "Sphere", "Red", {static_cast<float>(i), 0, 0});
  Build();
  // The address is compared, not the contents: if a later build of the same size had moved to a
  // new buffer, the pointer would differ.
  const InstanceData* storage = list.instances().data();
  for (int frame = 0; frame < 3; ++frame) {
    for (MeshRenderer* r : RenderWorld::Current().renderers.items()) r->transform().Translate({0, 1, 0});
    Build();
  }
  EXPECT_EQ(storage, list.instances().data());
  EXPECT_EQ(100u, list.instances().size());
}

}  // namespace
}  // namespace ih::test

namespace ih::test {
namespace {

// A view keeps what reaches into its volume, however little, scaled or turned, and nothing wholly outside.
TEST_F(DrawListTest, AViewDrawsOnlyTheInstancesInsideItsVolume) {
  Make("Box", "Red", {0, 0, 5});                          // ahead
  Make("Box", "Red", {0, 0, -5});                         // behind the eye
  Make("Sphere", "Glass", {0, 0, 120});                   // beyond the far plane
  Make("Sphere", "Red", {14, 0, 10});                     // off to the side
  // At 90 degrees the view is as wide to each side as it is deep. At depth 5 the centre, at 5.9,
  // is outside, but the near side at 5.4 is inside by the box's back face at depth 5.5.
  MeshRenderer* edge = Make("Box", "Red", {5.9f, 0, 5});  // its centre outside, its side within
  MeshRenderer* long_ = Make("Box", "Red", {15, 0, 10});  // stretched along x into the view
  // Now it runs from x 4 to 26, while the view at depth 10 ends at x 10.
  long_->transform().SetLocalScale({22, 1, 1});
  MeshRenderer* turned = Make("Box", "Glass", {0, 17, 10});  // tipped so its long side reaches down into it
  turned->transform().SetLocalScale({1, 18, 1});
  // Half its length is 9; tipped by 30 degrees it reaches 9 x cos 30 = 7.8 down from y 17, to
  // about 9.2, under the view's top at 10. Upright it would reach further, so the turn has to be
  // taken into account.
  turned->transform().SetEulerAngles({0, 0, 30});
  Build();
  // 90° wide and high, 0.1 to 100 ahead along +z from the origin.
  const Mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
  DrawView view;
  list.Cull(viewProjection, view);
  std::vector<Vec3> kept;
  for (const InstanceData& d : view.instances) kept.push_back(Vec3(d.model[3]));
  // Positions serve as names for the instances, since no two objects share one. Exact comparison
  // works because the translation reaches the matrix unchanged.
  const auto has = [&](Vec3 p) { return std::find(kept.begin(), kept.end(), p) != kept.end(); };
  EXPECT_EQ(4u, kept.size());
  EXPECT_TRUE(has({0, 0, 5}));
  EXPECT_TRUE(has(edge->transform().position()));
  EXPECT_TRUE(has(long_->transform().position()));
  EXPECT_TRUE(has(turned->transform().position()));
  // the view's batches keep the list's order and point at their own instances
  uint32_t next = 0;
  // Each batch must start where the one before it ended, with no gap or overlap. Here the three
  // red boxes kept start at 0 and the glass one at 3, so next ends at 4, the number of instances.
  for (const DrawBatch& b : view.batches) {
    EXPECT_EQ(next, b.first);
    next += b.count;
  }
  EXPECT_EQ(next, view.instances.size());
}

TEST(ShadowMapSizeTest, OnlyPowersOfTwoInRangeAreTakenTheRestFallBackWithALine) {
  // 128 and 8192 are powers of two but out of range, 1000 is in range but not a power of two. 0
  // matters because the usual bit test, n & (n - 1), takes it for a power of two.
  const struct {
    int asked, used;
  } cases[] = {{1024, 1024}, {256, 256},   {4096, 4096}, {2048, 2048}, {128, 1024},
               {8192, 1024}, {1000, 1024}, {0, 1024},    {-512, 1024}};
  for (const auto& c : cases) {
    // A new capture for each case, so that the count below covers this call alone: no line when
    // the size is taken, one when 1024 replaces it.
    LogCapture log;
    EXPECT_EQ(c.used, CheckedShadowMapSize(c.asked)) << c.asked;
    EXPECT_EQ(c.asked == c.used ? 0 : 1, log.Count("Shadow map size")) << c.asked;
  }
}

}  // namespace
}  // namespace ih::test
