// A runtime with the navigation system and helpers that build walkable ground, obstacles and agents.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/NavigationSystem.h"
#include "support/TestRuntime.h"

namespace ih::test {

class NavTestWorld {
 public:
  explicit NavTestWorld(std::filesystem::path cacheFolder = {})
      : nav(t->AddService(std::make_unique<NavigationSystem>(t.rt(), std::move(cacheFolder)))) {
    RegisterNavTypes();
  }

  // A walkable box whose top face is at y = 0.
  GameObject* Ground(Vec3 size = {30, 1, 30}) {
    GameObject* obj = t->CreateObject("Ground");
    obj->transform().SetPosition(Vec3(0, -size.y / 2, 0));
    obj->AddComponent<NavWalkable>()->size = size;
    return obj;
  }
  // An obstacle box standing on y = 0.
  GameObject* Obstacle(Vec3 centre, Vec3 size) {
    GameObject* obj = t->CreateObject("Wall");
    obj->transform().SetPosition(Vec3(centre.x, size.y / 2, centre.z));
    obj->AddComponent<NavObstacle>()->size = size;
    return obj;
  }
  NavMeshAgent* Agent(Vec3 at, const char* name = "Agent") {
    GameObject* obj = t->CreateObject(name);
    obj->transform().SetPosition(at);
    return obj->AddComponent<NavMeshAgent>();
  }
  // Runs frames until the agent comes to rest at its destination or `seconds` pass; returns the time taken.
  float RunUntilAtRest(const NavMeshAgent& agent, float seconds) {
    const float dt = 1.0f / 60.0f;
    float elapsed = 0;
    for (; elapsed < seconds; elapsed += dt) {
      t.Frames(1, dt);
      if (elapsed > 0.5f && glm::length(agent.velocity()) < 0.01f) break;
    }
    return elapsed;
  }

  TestRuntime t;
  NavigationSystem& nav;
};

}  // namespace ih::test
