// A runtime for the enemy and shooting tests: physics, navigation, input and the recording sound device,
// every game type registered, a floor whose top is y = 0, the level's game manager with one character, and
// counters of the marker templates of tests/data/combat (TestBullet, TestBlast, TestAttack). Header-only so
// the world and player tests share it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Game.h"
#include "level/MyGameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestRuntime.h"

namespace game::test {

class CombatTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  CombatTest() {
    static const bool registered = [] {
      ih::RegisterAllTypes();
      return true;
    }();
    (void)registered;
    input = &t->AddService(std::make_unique<ih::InputSystem>());
    physics = &t->AddService(std::make_unique<ih::PhysicsWorld>());
    nav = &t->AddService(std::make_unique<ih::NavigationSystem>(t.rt()));
    audio = &t->AddService(std::make_unique<ih::AudioSystem>(
        ih::AudioSystem::Options{.device = ih::AudioSystem::DeviceKind::Null}));
  }

  ih::GameObject* Object(const char* name, ih::Vec3 position = ih::Vec3(0),
                         ih::GameObject* parent = nullptr) {
    ih::GameObject* obj = t->CreateObject(name, parent);
    obj->transform().SetPosition(position);
    return obj;
  }

  // A fixed walkable floor on layer 0 whose top is at y = 0.
  ih::GameObject* Floor(ih::Vec3 size = {120, 1, 120}) {
    ih::GameObject* floor = Object("Floor", {0, -size.y / 2, 0});
    floor->AddComponent<ih::BoxCollider>()->SetSize(size);
    floor->AddComponent<ih::NavWalkable>()->size = size;
    return floor;
  }

  // The level's game manager; `character` (may be null) is its character 0, the active one.
  MyGameManager& Manager(ih::GameObject* character) {
    ih::GameObject* obj = Object("GameManager");
    auto* manager = obj->AddComponent<MyGameManager>();
    manager->Player = {character};
    manager->ExplosionPrefab = {"TestBlast"};
    return *manager;
  }

  // A bare character tagged "Player" at `position`, the manager's character 0.
  ih::GameObject* Target(ih::Vec3 position) {
    ih::GameObject* character = Object("Character", position);
    character->SetTag("Player");
    Manager(character);
    return character;
  }

  int Count(const std::string& name) {
    return static_cast<int>(std::count_if(t->objects().begin(), t->objects().end(),
                                          [&](const ih::GameObject* o) { return o->name() == name; }));
  }
  int kills() { return MyGameManager::instance ? MyGameManager::instance->enemyKilled : -1; }
  void Frames(int count) { t.Frames(count, kFrame); }
  void Seconds(float seconds) { t.Seconds(seconds, kFrame); }
  const std::vector<ih::PlayedSound>& played() { return audio->nullDevice()->played(); }

  ih::test::TestRuntime t{"combat"};
  ih::InputSystem* input = nullptr;
  ih::PhysicsWorld* physics = nullptr;
  ih::NavigationSystem* nav = nullptr;
  ih::AudioSystem* audio = nullptr;
};

}  // namespace game::test
