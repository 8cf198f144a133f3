// One frame of the level scene's first level, headless: the game manager, HUD and the mech's controller,
// the fighters' brains, physics, the navigation crowd and the animators.
//
// BM_LevelOneFrame: the level as shipped, the mech among its two fighters; the level is loaded afresh every
// 10 s of play (untimed) so every timed frame is a fight, not the quiet after the mech has fallen.
// BM_LevelFighters/N: N more fighters, all in sight, closing in on a mech that cannot fall, so every one
// of them stays engaged for the whole run (a steady workload). Goal at 100: at most 120 µs per frame.
// BM_ArenaFighters/N: N fighters in the arena, one in five in sight of the mech and the rest standing
// beyond it, the crowd a big fight brings; the cost should grow in step with N. Goal at 1,000: 1 ms, at
// most 4.2 times the cost at 250; 10,000 is a figure.
// BM_MainSceneLoad: loading the level scene as the game does after its first run (a navigation mesh in the
// cache). Goal: at most 20 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "GameBench.h"
#include "level/MyGameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TempFolder.h"

namespace {

using namespace ih;

constexpr float kStep = 1.0f / 60;
constexpr int kFramesPerPlay = 600;
constexpr int kSettleFrames = 30;
constexpr int kSampleEvery = 60;  // frames between counts of the engaged fighters (untimed)
// The crowd benchmarks time the same 10 s of play in every run, so a figure is not the luck of how long the
// fight went on.
constexpr int kTimedFrames = 600;

struct LevelOne {
  LevelOne() {
    bench::RegisterGameTypes();
    runtime = std::make_unique<Runtime>(bench::GameAssets());
    settings = &runtime->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
    runtime->AddService(std::make_unique<PhysicsWorld>());
    runtime->AddService(std::make_unique<NavigationSystem>(*runtime, cache.Path()));
    runtime->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
    settings->SetInt("CurrentLevel", 1);
    settings->SetInt("PlayerIndex", 0);
    settings->SetInt("gameTutorial", 1);
  }

  // The level as the player finds it after OK, with the mech at `mechAt`.
  bool Start(Vec3 mechAt = Vec3(0, 0, 10)) {
    if (!runtime->LoadSceneNow("MainScene")) return false;
    runtime->Frame(kStep);
    game::MyGameManager* manager = game::MyGameManager::instance.get();
    if (!manager || !manager->ActivePlayer()) return false;
    manager->OK();
    mech = manager->ActivePlayer();
    mech->transform().SetPosition(mechAt);
    for (int i = 0; i < kSettleFrames; ++i) runtime->Frame(kStep);
    return true;
  }

  // The mech takes every blow and stays up, so the fighters never lose their target.
  void MakeMechUnbreakable() {
    auto* controller = mech->GetComponent<ThirdPersonController>();
    controller->maxHealth = 1'000'000'000;
    controller->currentHealth = 1e9f;
  }

  void AddFighter(Vec3 at) { runtime->Instantiate({"Fighter"}, at, kIdentity); }

  int EngagedFighters() const {
    int engaged = 0;
    for (GameObject* obj : runtime->objects())
      if (const EnemyAI* enemy = obj->GetComponent<EnemyAI>(); enemy && enemy->target()) ++engaged;
    return engaged;
  }

  // Runs the timed frames, counting the engaged fighters every kSampleEvery frames (untimed).
  void Run(benchmark::State& state) {
    int frames = 0, samples = 0;
    double engaged = 0;
    for (auto _ : state) {
      runtime->Frame(kStep);
      if (++frames % kSampleEvery == 0) {
        state.PauseTiming();
        engaged += EngagedFighters();
        ++samples;
        state.ResumeTiming();
      }
    }
    if (samples > 0) state.counters["fighters_engaged"] = engaged / samples;
  }

  test::TempFolder cache;  // the navigation mesh cache of this run
  std::unique_ptr<Runtime> runtime;
  SettingsStore* settings = nullptr;
  GameObject* mech = nullptr;
};

Vec3 OnRing(Vec3 centre, int i, int count, float radius) {
  const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
  return centre + Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
}

void BM_LevelOneFrame(benchmark::State& state) {
  LevelOne level;
  if (!level.Start()) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  int frames = 0;
  int plays = 0, engaged = 0;  // fighters chasing or striking the mech as each play ends
  for (auto _ : state) {
    level.runtime->Frame(kStep);
    if (++frames % kFramesPerPlay == 0) {
      state.PauseTiming();
      engaged += level.EngagedFighters();
      ++plays;
      level.Start();
      state.ResumeTiming();
    }
  }
  if (plays > 0) state.counters["fighters_engaged"] = static_cast<double>(engaged) / plays;
}
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelFighters(benchmark::State& state) {
  LevelOne level;
  if (!level.Start()) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  level.MakeMechUnbreakable();
  const Vec3 mech = level.mech->transform().position();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)  // 6 to 12 m out: within the fighters' sight of 14 m
    level.AddFighter(OnRing(mech, i, count, 6.0f + static_cast<float>(i % 4) * 2.0f));
  for (int i = 0; i < kSettleFrames; ++i) level.runtime->Frame(kStep);
  level.Run(state);
}
BENCHMARK(BM_LevelFighters)
    ->Arg(100)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ArenaFighters(benchmark::State& state) {
  LevelOne level;
  if (!level.Start(Vec3(0))) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  level.MakeMechUnbreakable();
  const int count = static_cast<int>(state.range(0));
  const int near = count / 5;
  for (int i = 0; i < near; ++i)  // in sight: 6 to 12 m out
    level.AddFighter(OnRing(Vec3(0), i, near, 6.0f + static_cast<float>(i % 4) * 2.0f));
  const int far = count - near;
  for (int i = 0; i < far; ++i)  // out of sight, standing: 22 to 29 m out, inside the arena's walls
    level.AddFighter(OnRing(Vec3(0), i, far, 22.0f + static_cast<float>(i % 8)));
  for (int i = 0; i < kSettleFrames; ++i) level.runtime->Frame(kStep);
  level.Run(state);
}
BENCHMARK(BM_ArenaFighters)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_MainSceneLoad(benchmark::State& state) {
  LevelOne level;
  if (!level.runtime->LoadSceneNow("MainScene")) {  // the first run: bakes and caches the mesh
    state.SkipWithError("MainScene did not load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    level.runtime->LoadSceneNow("Menu");
    state.ResumeTiming();
    level.runtime->LoadSceneNow("MainScene");
    level.runtime->Frame(kStep);  // the first frame wakes the scene
  }
}
BENCHMARK(BM_MainSceneLoad)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
