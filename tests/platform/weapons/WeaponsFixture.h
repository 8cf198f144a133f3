// A firing range for the weapon tests: a runtime with physics and the silent sound device, walls and
// targets that write down the damage they take, and a gun at the origin facing +z.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/Weapon.h"
#include "platform/weapons/WeaponsTypes.h"
#include "support/TestRuntime.h"

namespace ih::test {

// Takes damage and writes it down.
class DamageLog final : public Component, public Damageable {
 public:
  void TakeDamage(const DamageInfo& damage) override { taken.push_back(damage); }
  float total() const {
    float sum = 0;
    for (const DamageInfo& d : taken) sum += d.amount;
    return sum;
  }
  std::vector<DamageInfo> taken;
};

class WeaponsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  WeaponsFixture() {
    RegisterRenderTypes();
    RegisterWeaponsTypes();
    physics = &t->AddService(std::make_unique<PhysicsWorld>());
    audio = &t->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
  }

  GameObject* Box(const std::string& name, Vec3 at, Vec3 size, const char* tag = nullptr) {
    GameObject* obj = t->CreateObject(name);
    obj->transform().SetPosition(at);
    obj->AddComponent<BoxCollider>()->SetSize(size);
    if (tag) obj->SetTag(tag);
    return obj;
  }
  // A wall across the line of fire at `z`, that writes down its damage.
  DamageLog* Target(const std::string& name, float z, const char* tag = nullptr) {
    return Box(name, {0, 0, z}, {6, 6, 0.4f}, tag)->AddComponent<DamageLog>();
  }
  // A gun at the origin facing +z, without spread or recoil, tuned by `tune` before it wakes.
  Weapon* Gun(Delivery delivery, const std::function<void(Weapon&)>& tune = {}) {
    GameObject* obj = t->CreateObject("Gun");
    obj->SetActive(false);
    auto* gun = obj->AddComponent<Weapon>();
    gun->delivery = delivery;
    gun->spread.min = gun->spread.max = 0;
    gun->recoil.kick = gun->recoil.kickAside = 0;
    if (tune) tune(*gun);
    obj->SetActive(true);
    return gun;
  }
  int Played(const std::string& clip) const {
    int n = 0;
    for (const PlayedSound& s : audio->nullDevice()->played()) n += s.clip == clip;
    return n;
  }

  TestRuntime t{"weapons"};
  PhysicsWorld* physics = nullptr;
  AudioSystem* audio = nullptr;
};

}  // namespace ih::test
