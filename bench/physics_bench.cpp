// One physics step of 1,000 dynamic bodies (boxes and spheres) dropped onto a ground, through the physics
// world's fixed step: transform sync, simulation, transform write-back and contact reports.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace ih;

constexpr int kBodies = 1000;
constexpr int kStepsPerDrop = 100;  // 2 s of fall, landing and settling, then the bodies are dropped again

struct DropScene {
  DropScene() {
    SetLogToStderr(false);
    RegisterPhysicsTypes();
    world = &runtime.AddService(std::make_unique<PhysicsWorld>());
    GameObject* ground = runtime.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    for (int i = 0; i < kBodies; ++i) {
      GameObject* body = runtime.CreateObject("Body");
      if (i % 2)
        body->AddComponent<SphereCollider>();
      else
        body->AddComponent<BoxCollider>();
      body->AddComponent<Rigidbody>();
      bodies.push_back(body);
    }
    Drop();
  }
  // A 32 x 32 grid (1.5 apart) in three staggered heights, so bodies land on the ground and on each other.
  void Drop() {
    for (int i = 0; i < kBodies; ++i) {
      Transform& t = bodies[i]->transform();
      t.SetPosition(
          {(i % 32 - 16) * 1.5f, 2.0f + (i % 3) * 1.2f, (i / 32 % 32 - 16) * 1.5f + (i % 3) * 0.4f});
      t.SetRotation(kIdentity);
      bodies[i]->GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
    }
  }

  Runtime runtime;
  PhysicsWorld* world = nullptr;
  std::vector<GameObject*> bodies;
};

void BM_PhysicsStep1000Bodies(benchmark::State& state) {
  DropScene scene;
  int step = 0;
  for (auto _ : state) {
    if (++step % kStepsPerDrop == 0) {
      state.PauseTiming();
      scene.Drop();
      state.ResumeTiming();
    }
    scene.world->PhysicsStep(0.02f);
  }
  state.counters["bodies"] = static_cast<double>(scene.world->simulatedObjectCount() - 1);
}
BENCHMARK(BM_PhysicsStep1000Bodies)->Unit(benchmark::kMillisecond);

// A ground probe among 1,000 resting bodies: queries first bring moved transforms into the world.
void BM_Raycast1000Bodies(benchmark::State& state) {
  DropScene scene;
  for (int i = 0; i < kStepsPerDrop; ++i) scene.world->PhysicsStep(0.02f);
  RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(scene.world->Raycast({0.3f, 10, 0.3f}, -kUp, hit));
}
BENCHMARK(BM_Raycast1000Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
