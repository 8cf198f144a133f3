// Cost of a frame with many state machines: each mech (six parts, the sample machine) gets its
// parameters set by name as game code does, walks or idles, and poses its parts.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "support/TestRuntime.h"

namespace ih {
namespace {

GameObject* MakeMech(Runtime& rt, int i) {
  GameObject* root = rt.CreateObject("Mech");
  root->transform().SetLocalPosition(Vec3(i % 40, 0, i / 40));
  GameObject* body = rt.CreateObject("Body", root);
  body->transform().SetLocalPosition(Vec3(0, 1.5f, 0));
  for (const char* part : {"Head", "ArmL", "ArmR"}) rt.CreateObject(part, body);
  for (const char* part : {"LegL", "LegR"}) rt.CreateObject(part, root);
  return root;
}

// range(0): machines; range(1): 1 to switch states every half second (walk/idle and strikes), 0 to keep
// walking.
void BM_AnimatorFrame(benchmark::State& state) {
  RegisterAnimTypes();
  test::TestRuntime t;
  const int count = static_cast<int>(state.range(0));
  const bool churn = state.range(1) != 0;
  std::vector<Animator*> animators;
  for (int i = 0; i < count; ++i) {
    auto* a = MakeMech(t.rt(), i)->AddComponent<Animator>();
    a->SetController("SampleMech");
    animators.push_back(a);
  }
  int frame = 0;
  auto step = [&] {
    const bool walking = !churn || (frame / 30) % 2 == 0;
    for (size_t i = 0; i < animators.size(); ++i) {
      Animator* a = animators[i];
      a->SetFloat("Speed", walking ? 2.0f : 0.0f);
      a->SetBool("IsCrouching", false);
      if (churn && (frame + static_cast<int>(i)) % 90 == 0) a->SetTrigger("Attack");
    }
    t.rt().Frame(1.0f / 60.0f);
    ++frame;
  };
  for (int i = 0; i < 120; ++i) step();  // every machine running, warnings (no event receivers) logged
  for (auto _ : state) step();
  state.counters["machines"] = count;
  state.counters["per_machine"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorFrame)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ih
