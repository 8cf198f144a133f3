// Steady frames of the renderer allocate nothing: renderers moving, shots placed anew, particles flowing,
// cameras drawing.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "support/CountAllocations.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Keeps each renderer's placement changing from frame to frame, so the measured frames cannot get
// by on matrices worked out earlier.
class Drifter : public Component {
 public:
  void Update() override { transform().Translate({0, 0, Time().deltaTime}); }
};

// A pool of shots placed anew every frame.
class ShotPool : public Component {
 public:
  // Empties and refills the same component each frame, so its storage must survive Clear() for the
  // refill to cost no allocation. The copies repeat x from -10 to 9, ten at each place, and drift
  // along z with time.
  void Update() override {
    auto* shots = gameObject().GetComponent<MeshInstances>();
    shots->Clear();
    for (int i = 0; i < 200; ++i)
      shots->Add(glm::translate(Mat4(1), Vec3(static_cast<float>(i % 20) - 10, 2, 6 + Time().time)));
  }
};

class RenderAllocationTest : public ::testing::TestWithParam<RenderMode> {};

TEST_P(RenderAllocationTest, SteadyFramesAllocateNothing) {
  RegisterRenderTypes();
  // The test body runs once for each mode, so within one process these names are registered a
  // second time.
  TypeRegistry::Global().Register<Drifter>("RenderAllocDrifter");
  TypeRegistry::Global().Register<ShotPool>("RenderAllocShotPool");
  TestRuntime t;
  RenderOptions options;
  options.mode = GetParam();
  options.width = 160;
  options.height = 90;
  auto& render = t->AddService(std::make_unique<RenderSystem>(options));
  // Null mode is meant to run without GL, so a missing context skips just the mode that draws.
  if (GetParam() != RenderMode::Null && !render.hasGL()) GTEST_SKIP() << "no GL context";
  const char* meshes[] = {"Box", "Sphere", "Capsule"};
  // Six rows of 20 that share three meshes; every seventh renderer has its own colour, so that
  // path is measured too.
  for (int i = 0; i < 120; ++i) {
    GameObject* obj = t->CreateObject("o");
    obj->transform().SetPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) + 5});
    obj->AddComponent<Drifter>();
    auto* r = obj->AddComponent<MeshRenderer>();
    r->SetMesh(meshes[i % 3]);
    if (i % 7 == 0) r->SetColor({1, 0, 0, 1});
  }
  GameObject* pool = t->CreateObject("pool");
  pool->AddComponent<MeshInstances>()->mesh = "Sphere";
  pool->AddComponent<ShotPool>();
  auto* fx = t->CreateObject("fx")->AddComponent<ParticleSystem>();
  // 100 a second living 0.5 s settle at about 50 particles. The warm-up lasts 30 x 0.02 = 0.6 s,
  // long enough for the first ones to die and the count to level off.
  fx->rateOverTime = 100;
  fx->startLifetime = 0.5f;
  t->CreateObject("cam")->AddComponent<Camera>();
  auto* corner = t->CreateObject("corner")->AddComponent<Camera>();
  corner->rect = {0.7f, 0.7f, 0.3f, 0.3f};
  t->CreateObject("sun")->AddComponent<Light>();
  auto* spot = t->CreateObject("spot")->AddComponent<Light>();
  spot->lightType = LightType::Spot;

  // Warm up: particles reach their steady count, buffers their working size.
  for (int i = 0; i < 30; ++i) {
    t.Frames(1, 0.02f);
    // In Null mode the list is built by a direct call, in the warm-up as in the measured loop, so
    // its buffers have grown before counting starts.
    if (GetParam() == RenderMode::Null) render.BuildDrawList();
  }
  // No test macro stands between the two readings, since its own allocations could be counted.
  const long before = ih::test::AllocationCount();
  for (int i = 0; i < 30; ++i) {
    t.Frames(1, 0.02f);
    if (GetParam() == RenderMode::Null) render.BuildDrawList();
  }
  EXPECT_EQ(0, ih::test::AllocationCount() - before);
  // 120 renderers and 200 shots: the frames that allocated nothing did have work to do.
  EXPECT_EQ(320u, render.drawList().instances().size());
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderAllocationTest,
                         ::testing::Values(RenderMode::Null, RenderMode::Offscreen),
                         [](const auto& tp) { return tp.param == RenderMode::Null ? "Null" : "Offscreen"; });

}  // namespace
}  // namespace ih::test
