// Draw submission on the CPU: gathering the live mesh renderers, batching them by mesh and material and
// filling the instance data, for 1,000 and 10,000 objects, still or all moving, and for 10,000 copies
// placed by code; and whole 3D frames through the offscreen GL driver (Mesa llvmpipe draws in software,
// so those figures include rasterising): 1,000 objects at 320x180, and the render test scene LookSample
// (terrain, shapes, detail textures, a lamp, glow, sky with clouds) at 1280x720. LP_NUM_THREADS=1 in the
// environment draws them with one llvmpipe thread.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "support/TestRuntime.h"

namespace ih::bench {
namespace {

constexpr const char* kMeshes[] = {"Box", "Sphere", "Capsule", "Cylinder"};
constexpr int kMaterials = 5;

// `count` renderers over 4 meshes and 5 materials (20 batches) on a 100 x 100 grid, a tenth with their
// own colour.
std::vector<Transform*> Populate(Runtime& rt, RenderSystem& render, int count) {
  for (int m = 0; m < kMaterials; ++m) {
    Material material;
    material.name = "Bench" + std::to_string(m);
    material.color = {0.2f * static_cast<float>(m), 0.5f, 0.8f, 1};
    render.materials().Add(material);
  }
  std::vector<Transform*> moved;
  for (int i = 0; i < count; ++i) {
    GameObject* obj = rt.CreateObject("o");
    obj->transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
    auto* r = obj->AddComponent<MeshRenderer>();
    r->SetMesh(kMeshes[i % 4]);
    r->SetMaterial(0, "Bench" + std::to_string((i / 4) % kMaterials));
    if (i % 10 == 0) r->SetColor({1, 0, 0, 1});
    moved.push_back(&obj->transform());
  }
  return moved;
}

void BM_DrawSubmission(benchmark::State& state) {
  RegisterRenderTypes();
  test::TestRuntime t;
  auto& render = t->AddService(std::make_unique<RenderSystem>());
  const std::vector<Transform*> objects = Populate(t.rt(), render, static_cast<int>(state.range(0)));
  const bool moving = state.range(1) != 0;
  render.BuildDrawList();
  for (auto _ : state) {
    if (moving)
      for (Transform* tr : objects) tr->SetLocalPosition(tr->localPosition() + Vec3(0, 0.001f, 0));
    render.BuildDrawList();
    benchmark::DoNotOptimize(render.drawList().instances().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["batches"] = static_cast<double>(render.drawList().batches().size());
}
BENCHMARK(BM_DrawSubmission)
    ->ArgNames({"objects", "moving"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_PlacedCopies(benchmark::State& state) {
  RegisterRenderTypes();
  test::TestRuntime t;
  auto& render = t->AddService(std::make_unique<RenderSystem>());
  auto* shots = t->CreateObject("shots")->AddComponent<MeshInstances>();
  shots->mesh = "Sphere";
  const int count = static_cast<int>(state.range(0));
  float lift = 0;
  for (auto _ : state) {
    shots->Clear();
    lift += 0.001f;
    for (int i = 0; i < count; ++i)
      shots->Add(
          glm::translate(Mat4(1), Vec3(static_cast<float>(i % 100), lift, static_cast<float>(i / 100))));
    render.BuildDrawList();
    benchmark::DoNotOptimize(render.drawList().instances().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["batches"] = static_cast<double>(render.drawList().batches().size());
}
BENCHMARK(BM_PlacedCopies)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrame(benchmark::State& state) {
  RegisterRenderTypes();
  test::TestRuntime t;
  RenderOptions options;
  options.mode = RenderMode::Offscreen;
  options.width = 320;
  options.height = 180;
  auto& render = t->AddService(std::make_unique<RenderSystem>(options));
  if (!render.hasGL()) {
    state.SkipWithError("no GL context");
    return;
  }
  Populate(t.rt(), render, static_cast<int>(state.range(0)));
  GameObject* cam = t->CreateObject("cam");
  cam->transform().SetPosition({50, 40, -30});
  cam->transform().SetEulerAngles({45, 0, 0});
  cam->AddComponent<Camera>();
  t->CreateObject("sun")->AddComponent<Light>();
  render.Render3D();
  for (auto _ : state) render.Render3D();
  state.counters["drawCalls"] = render.stats().drawCalls;
}
BENCHMARK(BM_OffscreenFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LookSampleFrame(benchmark::State& state) {
  RegisterRenderTypes();
  test::TestRuntime t("render");
  RenderOptions options;
  options.mode = RenderMode::Offscreen;
  auto& render = t->AddService(std::make_unique<RenderSystem>(options));
  if (!render.hasGL() || !t->LoadSceneNow("LookSample")) {
    state.SkipWithError("no GL context or no LookSample scene");
    return;
  }
  t.Frames(3);
  for (auto _ : state) render.Render3D();
  state.counters["drawCalls"] = render.stats().drawCalls;
}
BENCHMARK(BM_LookSampleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ih::bench
