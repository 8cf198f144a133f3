// The fight against machines, headless: N attack helicopters flying at the player's mech in one level,
// every bullet they fire included, for N = 100, 1,000 and 10,000; then N helicopters with N armed cars on
// the navigation mesh and every projectile of both, for N = 1,000 and 10,000. The level is a wide walkable
// floor with the game manager and the mech standing idle at its centre (revived whenever it falls, untimed),
// the machines on a ring from 40 to 40 + N/20 units out. Counters: bullets in flight as the timing ends, the
// allocations per timed frame (shots, flashes, hits and deaths included), and those per frame while every
// machine holds its fire (untimed, once the bullets of before are gone). Goals: 1,000 helicopters at most 1
// ms per frame, 10,000 at most 12 times that; with 1,000 cars at most 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "GameBench.h"
#include "level/MyGameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/ShotPool.h"
#include "support/CountAllocations.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace {

using namespace ih;

constexpr float kStep = 1.0f / 60;
constexpr int kSettleFrames = 120;  // the machines arm, the first bullets fly, the cars find their paths
constexpr int kRefireFrames = 360;  // two volleys of every machine after holding fire, before the timing
constexpr float kFloorSize = 1400;

struct Battlefield {
  Battlefield() {
    bench::RegisterGameTypes();
    runtime = std::make_unique<Runtime>(bench::GameAssets());
    runtime->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
    runtime->AddService(std::make_unique<PhysicsWorld>());
    nav = &runtime->AddService(std::make_unique<NavigationSystem>(*runtime));
    runtime->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));

    GameObject* floor = runtime->CreateObject("Ground");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({kFloorSize, 1, kFloorSize});
    floor->AddComponent<NavWalkable>()->size = Vec3(kFloorSize, 1, kFloorSize);
    mech = runtime->Instantiate({"Mech_Howler"}, Vec3(0), kIdentity);
    auto* manager = runtime->CreateObject("GameManager")->AddComponent<game::MyGameManager>();
    manager->Player = {mech};
  }

  // `count` machines of template `kind` on the ring, each facing the mech.
  void Place(const char* kind, int count, float height, uint64_t seed) {
    Random random(seed);
    const float outer = 40 + static_cast<float>(count) / 20;
    for (int i = 0; i < count; ++i) {
      const float angle = random.Range(0.0f, 6.2831853f);
      const float radius = random.Range(40.0f, outer);
      const Vec3 at(std::cos(angle) * radius, height > 0 ? random.Range(height, height + 8) : 0,
                    std::sin(angle) * radius);
      const float yaw = glm::degrees(std::atan2(-at.x, -at.z));
      runtime->Instantiate({kind}, at, EulerDegrees(0, yaw, 0));
    }
  }

  bool Start() {
    if (!nav->Bake()) return false;
    for (int i = 0; i < kSettleFrames; ++i) runtime->Frame(kStep);
    return true;
  }

  int Bullets() const { return static_cast<int>(ShotPool::Of(*runtime).flyingCount()); }

  // Allocations per frame with every machine holding its fire, after the shots in flight have landed or
  // expired; the machines shoot again afterwards.
  double AllocationsHoldingFire() {
    std::vector<game::HeliAI*> helis;
    std::vector<std::pair<game::AiCarController*, float>> cars;
    for (GameObject* obj : runtime->objects()) {
      if (auto* heli = obj->GetComponent<game::HeliAI>()) helis.push_back(heli);
      if (auto* car = obj->GetComponent<game::AiCarController>())
        cars.emplace_back(car, car->startAttackOnDistance);
    }
    for (game::HeliAI* heli : helis) heli->delayShooting = 1e9f;
    for (auto& [car, range] : cars) car->startAttackOnDistance = -1;
    for (int i = 0; i < 420; ++i) runtime->Frame(kStep);
    constexpr int kFrames = 120;
    const long before = test::AllocationCount();
    for (int i = 0; i < kFrames; ++i) runtime->Frame(kStep);
    const double perFrame = static_cast<double>(test::AllocationCount() - before) / kFrames;
    Random spread(7);  // the guns take up their 3 s rhythm out of step, as they do when flying in
    for (game::HeliAI* heli : helis) heli->delayShooting = spread.Range(0.0f, 3.0f);
    for (auto& [car, range] : cars) car->startAttackOnDistance = range;
    return perFrame;
  }

  // Times frames until the benchmark is done; the mech stands up again whenever it has fallen.
  void Run(benchmark::State& state) {
    ThirdPersonController* controller = mech->GetComponent<ThirdPersonController>();
    state.counters["allocations_per_frame_holding_fire"] = AllocationsHoldingFire();
    controller->Revive();
    // Firing again: the flashes and sparks kept for reuse grow to what the fire needs.
    for (int i = 0; i < kRefireFrames; ++i) runtime->Frame(kStep);
    int frames = 0;
    long allocations = 0;  // in the timed frames, the revivals left out
    long since = test::AllocationCount();
    for (auto _ : state) {
      runtime->Frame(kStep);
      if (++frames % 120 == 0 && controller->isDead()) {
        state.PauseTiming();
        allocations += test::AllocationCount() - since;
        controller->Revive();
        since = test::AllocationCount();
        state.ResumeTiming();
      }
    }
    allocations += test::AllocationCount() - since;
    state.counters["bullets_in_flight"] = Bullets();
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / std::max(frames, 1);
  }

  std::unique_ptr<Runtime> runtime;
  NavigationSystem* nav = nullptr;
  GameObject* mech = nullptr;
};

void BM_HelicoptersAttack(benchmark::State& state) {
  Battlefield field;
  field.Place("AttackHelicopter", static_cast<int>(state.range(0)), 22, 41);
  if (!field.Start()) {
    state.SkipWithError("the battlefield did not bake its navigation mesh");
    return;
  }
  field.Run(state);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HelicoptersAttack)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN)
    ->Iterations(600);

void BM_HelicoptersAndCarsAttack(benchmark::State& state) {
  Battlefield field;
  const int count = static_cast<int>(state.range(0));
  field.Place("AttackHelicopter", count, 22, 41);
  field.Place("ArmedCar", count, 0, 42);
  if (!field.Start()) {
    state.SkipWithError("the battlefield did not bake its navigation mesh");
    return;
  }
  field.Run(state);
}
BENCHMARK(BM_HelicoptersAndCarsAttack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The battle scene as a player opens it (`--scene Battle`): 1,000 helicopters, 1,000 armed cars and 1,000
// fighters at the mech, every shot included, timed from 2 s after OK for 10 s of play (untimed: the mech is
// kept standing).
void BM_BattleScene(benchmark::State& state) {
  bench::RegisterGameTypes();
  Runtime runtime(bench::GameAssets());
  runtime.AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
  runtime.AddService(std::make_unique<PhysicsWorld>());
  runtime.AddService(std::make_unique<NavigationSystem>(runtime));
  runtime.AddService(
      std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
  if (!runtime.LoadSceneNow("Battle")) {
    state.SkipWithError("the Battle scene did not load");
    return;
  }
  runtime.Frame(kStep);
  game::MyGameManager* manager = game::MyGameManager::instance.get();
  if (!manager || !manager->ActivePlayer()) {
    state.SkipWithError("the Battle scene has no game manager with a character");
    return;
  }
  manager->OK();
  auto* controller = manager->ActivePlayer()->GetComponent<ThirdPersonController>();
  controller->maxHealth = 1'000'000'000;
  controller->currentHealth = 1e9f;
  for (int i = 0; i < kSettleFrames; ++i) runtime.Frame(kStep);
  for (auto _ : state) runtime.Frame(kStep);
  state.counters["shots_in_flight"] = static_cast<double>(ShotPool::Of(runtime).flyingCount());
  state.counters["objects"] = static_cast<double>(runtime.objects().size());
}
BENCHMARK(BM_BattleScene)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
