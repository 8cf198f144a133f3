// Frame loop costs: many components moving their transforms, and dispatch only to components that need it.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "support/TestRuntime.h"

namespace ih::bench {
namespace {

class Mover : public Component {
 public:
  void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3(0, 0, 0.001f)); }
};
class Idle : public Component {};

void RegisterBenchTypes() {
  TypeRegistry::Global().Register<Mover>("BenchMover");
  TypeRegistry::Global().Register<Idle>("BenchIdle");
}

// (a) 10,000 components each moving its transform per frame, through the real frame loop.
void BM_FrameWithMovers(benchmark::State& state) {
  RegisterBenchTypes();
  test::TestRuntime t;
  for (int i = 0; i < state.range(0); ++i) t->CreateObject("m")->AddComponent<Mover>();
  t.Frames(2, 0.016f);
  for (auto _ : state) t->Frame(0.016f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithMovers)->Arg(10000)->Unit(benchmark::kMicrosecond);

// (b) 100,000 components of which 1,000 have a frame hook costs about what 1,000 alone cost.
void BM_FrameSparseHooks(benchmark::State& state) {
  RegisterBenchTypes();
  test::TestRuntime t;
  const int total = static_cast<int>(state.range(0));
  for (int i = 0; i < total; ++i) {
    GameObject* obj = t->CreateObject("o");
    if (i % (total / 1000) == 0)
      obj->AddComponent<Mover>();
    else
      obj->AddComponent<Idle>();
  }
  t.Frames(2, 0.016f);
  for (auto _ : state) t->Frame(0.016f);
}
BENCHMARK(BM_FrameSparseHooks)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ih::bench
