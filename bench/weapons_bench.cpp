// The weapons and effects library under load, headless with the game's templates: 100 automatic cannons
// firing hitscan at once (holes, sparks, reloads and sounds included) on a range of walls; 50 red barrels
// going up in one frame, each blast throwing its barrel's parts and shards into the fragment pool; and
// 1,000 decals fading on a wall, aged and drawn in one batch. Counters: allocations per steady frame of the
// cannons, pieces alive after the blasts, decal batches.
// Goals: 100 cannons within 1 ms a frame with no allocation; 50 blasts within 16 ms; 1,000 decals within
// 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

#include "GameBench.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/weapons/BulletHoles.h"
#include "platform/weapons/Decal.h"
#include "platform/weapons/Decals.h"
#include "platform/weapons/Destructible.h"
#include "platform/weapons/Fragment.h"
#include "platform/weapons/PhysicMaterial.h"
#include "platform/weapons/Weapon.h"

namespace ih::test {
// The counting allocator is replaced once per executable (combat_bench.cpp includes
// support/CountAllocations.h); its counter is an inline variable, declared here as that header does.
inline std::atomic<long> gAllocationCount{0};
}  // namespace ih::test

namespace {

using namespace ih;

constexpr float kStep = 1.0f / 60;

struct Range {
  Range() {
    bench::RegisterGameTypes();
    runtime = std::make_unique<Runtime>(bench::GameAssets());
    runtime->AddService(std::make_unique<PhysicsWorld>());
    audio = &runtime->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
    GameObject* floor = runtime->CreateObject("Ground");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
  }
  GameObject* Wall(Vec3 at, Vec3 size, const char* surface) {
    GameObject* wall = runtime->CreateObject("Wall");
    wall->transform().SetPosition(at);
    wall->AddComponent<BoxCollider>()->SetSize(size);
    wall->AddComponent<PhysicMaterial>()->material = {surface};
    return wall;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(kStep);
  }

  std::unique_ptr<Runtime> runtime;
  AudioSystem* audio = nullptr;
};

// 100 automatic cannons in ten rows, each firing 10 rounds a second down its lane at a wall of metal or
// wood 20 units on, with the range's bullet holes, one shared spark system and the autocannon's sound.
void BM_HundredAutomaticCannons(benchmark::State& state) {
  Range range;
  Runtime& rt = *range.runtime;
  range.Wall({0, 2, 25}, {120, 6, 1}, "Metal");
  range.Wall({0, 2, 24}, {30, 6, 0.5f}, "Wood");
  auto* holes = rt.CreateObject("Holes")->AddComponent<BulletHoles>();
  holes->groups = {SmartBulletHoleGroup("", {}, {"Metal"}, DecalPool({"HoleMetal"}, 64)),
                   SmartBulletHoleGroup("", {}, {"Wood"}, DecalPool({"HoleWood"}, 64))};
  auto* sparks = rt.CreateObject("Sparks")->AddComponent<ParticleSystem>();
  sparks->playOnAwake = false;
  sparks->maxParticles = 600;
  sparks->startLifetime = 0.3f;
  std::vector<Weapon*> cannons;
  for (int i = 0; i < 100; ++i) {
    GameObject* obj = rt.CreateObject("Cannon");
    obj->transform().SetPosition(
        {static_cast<float>(i % 10) * 4 - 18, 1.5f, static_cast<float>(i / 10) * 0.4f});
    obj->SetActive(false);
    auto* cannon = obj->AddComponent<Weapon>();
    cannon->fire.rate = 10;
    cannon->magazine.size = 30;
    cannon->magazine.carried = -1;
    cannon->magazine.reloadTime = 1.6f;
    cannon->hitscan.holes = holes;
    cannon->hitscan.sparks = sparks;
    cannon->effects.fireSound = {"autocannon"};
    obj->SetActive(true);
    cannon->TriggerDown();
    cannons.push_back(cannon);
  }
  // Warm-up: the pools fill and the reloads come round; the silent sound device's record of what it played
  // is emptied, keeping its room, as a long run would have it.
  range.Frames(600);
  range.audio->nullDevice()->ClearPlayed();

  const long before = test::gAllocationCount.load();
  const int firedBefore = cannons.front()->shotsFired();
  constexpr int kCounted = 240;
  range.Frames(kCounted);
  state.counters["allocations_per_frame"] =
      static_cast<double>(test::gAllocationCount.load() - before) / kCounted;
  state.counters["shots_per_frame"] =
      static_cast<double>(cannons.front()->shotsFired() - firedBefore) * 100 / kCounted;
  for (auto _ : state) rt.Frame(kStep);
}
BENCHMARK(BM_HundredAutomaticCannons)->Unit(benchmark::kMicrosecond);

// 50 red barrels, 20 units apart (no blast reaches the next), broken in one frame: each places its blast
// (flames, smoke, flash), which hurts and pushes what is near, scorches the ground and throws the barrel's
// five parts and six shards. Timed: the breaking and the frame that follows it.
void BM_FiftyBarrelBlasts(benchmark::State& state) {
  Range range;
  Runtime& rt = *range.runtime;
  FragmentPool::Of(rt).capacity = static_cast<int>(state.range(0));
  std::vector<Destructible*> barrels;
  for (auto _ : state) {
    state.PauseTiming();
    barrels.clear();
    for (int i = 0; i < 50; ++i) {
      const Vec3 at(static_cast<float>(i % 10) * 20 - 90, 0, static_cast<float>(i / 10) * 20 - 40);
      GameObject* barrel = rt.Instantiate({"RangeBarrel"}, at, kIdentity);
      barrels.push_back(barrel->GetComponent<Destructible>());
    }
    range.Frames(2);
    state.ResumeTiming();
    for (Destructible* barrel : barrels) barrel->Break();
    rt.Frame(kStep);
    state.PauseTiming();
    state.counters["pieces_alive"] = static_cast<double>(FragmentPool::Of(rt).aliveCount());
    range.Frames(300);  // the blasts are removed, the pieces shrink away
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FiftyBarrelBlasts)->ArgName("piece_cap")->Arg(96)->Arg(1000)->Unit(benchmark::kMillisecond);

// 1,000 bullet holes on a wall, all fading at once: the frame that ages them and the draw list that
// gathers them (on the CPU; no GL here) into one batch.
void BM_ThousandFadingDecals(benchmark::State& state) {
  Range range;
  Runtime& rt = *range.runtime;
  auto& render = rt.AddService(std::make_unique<RenderSystem>());
  GameObject* wall = range.Wall({0, 10, 5}, {60, 30, 1}, "Metal");
  DecalPool pool({"HoleMetal"}, 1000);
  for (int i = 0; i < 1000; ++i) {
    const Vec3 at(static_cast<float>(i % 40) * 1.2f - 24, static_cast<float>(i / 40) * 1.0f, 4.5f);
    GameObject* mark = pool.Place(at, {0, 0, -1}, wall);
    Decal* decal = mark->GetComponent<Decal>();
    decal->lifetime = 1e4f;  // a fade longer than the benchmark: every frame changes every mark's colour
    decal->fadeTime = 1e4f;
  }
  range.Frames(2);
  for (auto _ : state) {
    rt.Frame(kStep);
    render.BuildDrawList();
  }
  // The marks are the only renderers here: every one of them in one batch.
  state.counters["decals"] = static_cast<double>(pool.shownCount());
  state.counters["batches"] = static_cast<double>(render.drawList().batches().size());
}
BENCHMARK(BM_ThousandFadingDecals)->Unit(benchmark::kMicrosecond);

}  // namespace
