// Crowd update cost: 200 agents crossing one baked mesh with obstacles, one crowd step per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/NavigationSystem.h"

namespace ih {
namespace {

constexpr int kAgents = 200;
constexpr float kHalfField = 55;
constexpr float kStep = 1.0f / 60;
constexpr int kStepsPerTrip = 600;  // new destinations every 10 s of game time, so nobody idles

// Rejection sampling: guesses a spot on the y = 0 plane and returns the nearest mesh point,
// guessing again when none is found, as inside a pillar. Without a baked mesh nearby the loop
// would never end, so call it only after Bake has succeeded.
Vec3 RandomPointOnMesh(Runtime& rt, const NavigationSystem& nav) {
  for (;;) {
    const Vec3 guess(rt.random().Range(-kHalfField, kHalfField), 0,
                     rt.random().Range(-kHalfField, kHalfField));
    Vec3 onMesh;
    if (nav.FindNearestPoint(guess, Vec3(3, 2, 3), onMesh)) return onMesh;
  }
}

void BM_NavCrowdStep200Agents(benchmark::State& state) {
  SetLogToStderr(false);
  RegisterNavTypes();
  Runtime rt;
  NavigationSystem& nav = rt.AddService(std::make_unique<NavigationSystem>(rt));
  GameObject* ground = rt.CreateObject("Ground");
  ground->transform().SetPosition(Vec3(0, -0.5f, 0));
  // 2 * 55 + 10 = 120 units a side, which leaves a 5 unit margin beyond the farthest guess at 55.
  ground->AddComponent<NavWalkable>()->size = Vec3(2 * kHalfField + 10, 1, 2 * kHalfField + 10);
  for (int x = -2; x <= 2; ++x) {
    for (int z = -2; z <= 2; ++z) {
      GameObject* pillar = rt.CreateObject("Pillar");
      pillar->transform().SetPosition(Vec3(x * 20.0f, 1, z * 20.0f));
      // The yaw runs from -80 to 80 degrees with x + z, so the pillars don't all line up with the
      // axes.
      pillar->transform().SetEulerAngles(Vec3(0, 20.0f * (x + z), 0));
      pillar->AddComponent<NavObstacle>()->size = Vec3(6, 2, 3);
    }
  }
  if (!nav.Bake()) {
    state.SkipWithError("no navigation mesh");
    return;
  }
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    GameObject* obj = rt.CreateObject("Agent");
    // Placed before the agent component is added, so the agent already stands on the mesh when it
    // is created.
    obj->transform().SetPosition(RandomPointOnMesh(rt, nav));
    agents.push_back(obj->AddComponent<NavMeshAgent>());
  }
  auto sendAll = [&] {
    for (NavMeshAgent* agent : agents) agent->SetDestination(RandomPointOnMesh(rt, nav));
  };
  sendAll();
  // The first step after the initial destinations stays outside the timing.
  nav.Step(kStep);

  int steps = 0;
  for (auto _ : state) {
    // Counting up first puts the first resend at iteration 600, not 0; its cost is timed.
    if (++steps % kStepsPerTrip == 0) sendAll();
    nav.Step(kStep);
  }
  int moving = 0;
  // Each comparison adds 0 or 1.
  for (const NavMeshAgent* agent : agents) moving += glm::length(agent->velocity()) > 0.1f;
  state.counters["agents"] = kAgents;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_NavCrowdStep200Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ih
