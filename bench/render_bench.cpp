// Draw submission on the CPU: gathering the live mesh renderers, batching them by mesh and material and
// filling the instance data, for 1,000 and 10,000 objects, still or all moving; and a whole 3D frame
// through the offscreen GL driver (Mesa llvmpipe draws in software, so that figure includes rasterising).
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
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

}  // namespace
}  // namespace ih::bench
