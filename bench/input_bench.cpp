// What reading the player's controls costs in a frame: every action read through its bound keys (four slot
// lookups each), beside the same number of reads of keys by name (a search of the key table each).
#include <benchmark/benchmark.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestRuntime.h"

namespace ih::bench {
namespace {

void BM_ReadEveryAction(benchmark::State& state) {
  test::TestRuntime t;
  t->AddService(std::make_unique<InputSystem>());
  t.Frames(1);
  for (auto _ : state)
    for (int a = 0; a < kActionCount; ++a) {
      benchmark::DoNotOptimize(Input::GetAction(static_cast<Action>(a)));
      benchmark::DoNotOptimize(Input::GetActionDown(static_cast<Action>(a)));
    }
  state.SetItemsProcessed(state.iterations() * 2 * kActionCount);
}
BENCHMARK(BM_ReadEveryAction);

void BM_ReadKeysByName(benchmark::State& state) {
  test::TestRuntime t;
  t->AddService(std::make_unique<InputSystem>());
  t.Frames(1);
  for (auto _ : state)
    for (int a = 0; a < kActionCount; ++a) {
      benchmark::DoNotOptimize(Input::GetKey("f12"));
      benchmark::DoNotOptimize(Input::GetKeyDown("f12"));
    }
  state.SetItemsProcessed(state.iterations() * 2 * kActionCount);
}
BENCHMARK(BM_ReadKeysByName);

}  // namespace
}  // namespace ih::bench
