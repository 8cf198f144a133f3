// Hover-bikes riding, headless, at 60 frames a second: N bikes of the real template (springs, drive, lean,
// smoothing, respawn marker, sounds and dust) circling at full throttle on a wide floor, one of them
// followed by the chase camera, for N = 1, 10 and 100. Goal: one ridden bike costs at most 0.1 ms a frame,
// and the cost is linear in N.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "GameBench.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/BikeCamera.h"
#include "player/BikeController.h"

namespace {

using namespace ih;

constexpr float kFrame = 1.0f / 60;

void BM_BikesRide(benchmark::State& state) {
  bench::RegisterGameTypes();
  Runtime runtime(bench::GameAssets());
  runtime.AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
  runtime.AddService(std::make_unique<PhysicsWorld>());
  runtime.AddService(
      std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));

  GameObject* floor = runtime.CreateObject("Ground");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({2000, 1, 2000});
  const int count = static_cast<int>(state.range(0));
  game::BikeController* first = nullptr;
  for (int i = 0; i < count; ++i) {
    // A grid 40 apart: each bike's circle (about 20 across) keeps clear of its neighbours'.
    const Vec3 at((i % 10) * 40.0f, 0, (i / 10) * 40.0f);
    GameObject* obj = runtime.Instantiate({"Bike"}, at, kIdentity);
    auto* bike = obj->GetComponent<game::BikeController>();
    bike->SetRidden(true);
    bike->SetInput({1, 0, 0.6f, 0, false});
    if (!first) first = bike;
  }
  GameObject* camera = runtime.CreateObject("BikeCamera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->AddComponent<game::BikeCamera>()->target = &first->gameObject();
  for (int i = 0; i < 180; ++i) runtime.Frame(kFrame);  // up to speed and into the circle

  for (auto _ : state) runtime.Frame(kFrame);
  state.counters["speed_of_the_first"] = first->forwardSpeed();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BikesRide)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
