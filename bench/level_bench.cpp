// One frame of the level scene's first level, headless: the game manager, HUD and the mech's controller,
// the fighters' brains, physics, the navigation crowd and the animators. The mech stands among the fighters
// so they chase and strike it; the level is loaded afresh every 10 s of play (untimed) so every timed frame
// is a fight, not the quiet after the mech has fallen. Goal: at most 1 ms per frame (median).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "Game.h"
#include "level/MyGameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace ih;

constexpr float kStep = 1.0f / 60;
constexpr int kFramesPerPlay = 600;
constexpr int kSettleFrames = 30;

void RegisterTypes() {
  static const bool once = [] {
    SetLogToStderr(false);
    RegisterAllTypes();
    return true;
  }();
  (void)once;
}

struct LevelOne {
  LevelOne() {
    RegisterTypes();
    RuntimeOptions options;
    options.assetDir = IH_ASSET_DIR;
    options.extraAssetDirs = {IH_GENERATED_ASSET_DIR};
    runtime = std::make_unique<Runtime>(options);
    settings = &runtime->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
    runtime->AddService(std::make_unique<PhysicsWorld>());
    runtime->AddService(std::make_unique<NavigationSystem>(*runtime));
    runtime->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
    settings->SetInt("CurrentLevel", 1);
    settings->SetInt("PlayerIndex", 0);
    settings->SetInt("gameTutorial", 1);
  }

  // The level as the player finds it after OK, with the mech between the two fighters.
  bool Start() {
    if (!runtime->LoadSceneNow("MainScene")) return false;
    runtime->Frame(kStep);
    game::MyGameManager* manager = game::MyGameManager::instance.get();
    if (!manager || !manager->ActivePlayer()) return false;
    manager->OK();
    manager->ActivePlayer()->transform().SetPosition(Vec3(0, 0, 10));
    for (int i = 0; i < kSettleFrames; ++i) runtime->Frame(kStep);
    return true;
  }

  std::unique_ptr<Runtime> runtime;
  SettingsStore* settings = nullptr;
};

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
      for (GameObject* obj : level.runtime->objects())
        if (const EnemyAI* enemy = obj->GetComponent<EnemyAI>(); enemy && enemy->target()) ++engaged;
      ++plays;
      level.Start();
      state.ResumeTiming();
    }
  }
  if (plays > 0) state.counters["fighters_engaged"] = static_cast<double>(engaged) / plays;
}
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same level with a hundred fighters closing in on the mech from a ring around it.
void BM_LevelHundredFighters(benchmark::State& state) {
  LevelOne level;
  if (!level.Start()) {
    state.SkipWithError("MainScene did not load");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const float radius = 14.0f + static_cast<float>(i % 4) * 3.0f;
    level.runtime->Instantiate({"Fighter"}, Vec3(std::cos(angle) * radius, 0, 10 + std::sin(angle) * radius),
                               kIdentity);
  }
  for (int i = 0; i < kSettleFrames; ++i) level.runtime->Frame(kStep);
  int frames = 0;
  for (auto _ : state) {
    level.runtime->Frame(kStep);
    // keep the mech standing so the fight goes on for every timed frame
    if (++frames % 60 == 0) {
      state.PauseTiming();
      if (auto* controller =
              game::MyGameManager::instance->ActivePlayer()->GetComponent<ThirdPersonController>())
        controller->Revive();
      state.ResumeTiming();
    }
  }
  int chasing = 0;
  for (GameObject* obj : level.runtime->objects())
    if (const EnemyAI* enemy = obj->GetComponent<EnemyAI>(); enemy && enemy->target()) ++chasing;
  state.counters["fighters_engaged"] = chasing;
}
BENCHMARK(BM_LevelHundredFighters)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
