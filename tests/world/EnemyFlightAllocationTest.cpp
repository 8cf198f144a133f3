// Helicopters flying, armed cars chasing and steering, and fixed guns aiming allocate nothing per frame,
// and neither does a battle of them with their shots and the player's in flight: new shots, their muzzle
// flashes, sounds and hits included. (This file holds the world tests' one copy of the counting
// allocator.)
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/weapons/ShotPool.h"
#include "player/StaticGunShooting.h"
#include "support/CountAllocations.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace game::test {
namespace {

using namespace ih;

using EnemyFlightAllocationTest = CombatTest;

TEST_F(EnemyFlightAllocationTest, FlyingChasingAndAimingAllocateNothing) {
  Floor({200, 1, 200});
  ASSERT_TRUE(nav->Bake());
  GameObject* player = Target({0, 0, 0});
  std::vector<HeliAI*> helis;
  for (const float x : {-30.0f, 0.0f, 30.0f}) {
    GameObject* obj = Object("Heli", {x, 19.5f, 70});
    obj->SetLayer(10);
    obj->AddComponent<Rigidbody>()->SetKinematic(true);
    obj->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
    auto* heli = obj->AddComponent<HeliAI>();
    heli->health = 30;
    heli->mask = 1;
    heli->translationSpeed = 0.01f;
    heli->rotationSpeed = 0.05f;
    heli->delayShooting = 1e9f;  // armed, but no shot falls in these frames
    heli->mainRotator = Object("Rotor", {x, 20.5f, 70}, obj);
    heli->lookAtPlayer = Object("LookAt", {x, 19.5f, 70}, obj);
    helis.push_back(heli);
  }
  GameObject* carObject = Object("Car", {20, 0, 40});
  carObject->AddComponent<NavMeshAgent>()->speed = 3;
  auto* car = carObject->AddComponent<AiCarController>();
  car->health = 50;
  car->fireDelay = 0.25f;
  car->startAttackOnDistance = 0;  // its checks run, but it is never close enough to fire
  car->FL_Wheel = Object("WheelFL", {19, 0.4f, 41}, carObject);
  car->FR_Wheel = Object("WheelFR", {21, 0.4f, 41}, carObject);
  GameObject* gunObject = Object("Gun", {-10, 0, 10});
  auto* gun = gunObject->AddComponent<StaticGunShooting>();
  gun->startAttackOnDistance = 30;
  gun->shootingDelay = 1e9f;
  gun->Gun = Object("Turret", {-10, 1.5f, 10}, gunObject);

  Seconds(2);
  const Vec3 carFrom = carObject->transform().position();
  const long before = ih::test::AllocationCount();
  for (int i = 0; i < 240; ++i) {
    player->transform().SetPosition({std::sin(i * 0.05f) * 2, 0, 0});  // the target moves a little
    Frames(1);
  }
  EXPECT_EQ(ih::test::AllocationCount() - before, 0);
  EXPECT_GT(glm::distance(carObject->transform().position(), carFrom), 3) << "the car did drive";
  EXPECT_TRUE(helis[0]->whileTranslating);
  EXPECT_LT(helis[1]->distanceFromPlayer, glm::length(Vec3(0, 19.5f, 70))) << "the helicopters did close in";
}

TEST_F(EnemyFlightAllocationTest, ABattleWithShotsInFlightAllocatesNothingNewShotsIncluded) {
  Floor({200, 1, 200});
  ASSERT_TRUE(nav->Bake());
  GameObject* mech = t->Instantiate(TemplateRef{"Mech_Howler"}, Vec3(0), kIdentity);
  Manager(mech);
  auto* controller = mech->GetComponent<ThirdPersonController>();
  controller->maxHealth = 1000000;
  controller->currentHealth = 1e6f;
  for (const float x : {-20.0f, 0.0f, 20.0f})
    t->Instantiate(TemplateRef{"AttackHelicopter"}, {x, 22, 45}, kIdentity);
  for (const float x : {-12.0f, 12.0f}) t->Instantiate(TemplateRef{"ArmedCar"}, {x, 0, 20}, kIdentity);
  t->Instantiate(TemplateRef{"GunTurret"}, {6, 0, 12}, EulerDegrees(0, 180, 0));
  GameObject* wall = Object("Wall", {0, 3, -30});
  wall->AddComponent<BoxCollider>()->SetSize({40, 6, 1});
  ShotPool& pool = ShotPool::Of(t.rt());
  int frame = 0;
  size_t flyingSeen = 0;
  const auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      if (frame % 20 == 0) t->Spawn({"PlayerShot"}, {0, 2, -1}, EulerDegrees(0, 180, 0));  // at the wall
      Frames(1);
      flyingSeen = std::max(flyingSeen, pool.flyingCount());
    }
  };
  play(900);  // every kind of shot, flash and sound has been made; the pools have their working size
  const int hitsBefore = static_cast<int>(played().size());
  // The recording sound device's list of what played (a test tool) grows by doubling now and then.
  const size_t recordCapacity = played().capacity();
  const long before = ih::test::AllocationCount();
  play(600);
  const long recordGrowth = played().capacity() != recordCapacity ? 1 : 0;
  EXPECT_EQ(ih::test::AllocationCount() - before - recordGrowth, 0);
  EXPECT_GE(flyingSeen, 6u) << "shots were in flight";
  EXPECT_GT(static_cast<int>(played().size()), hitsBefore) << "and made their sounds";
  EXPECT_LT(controller->currentHealth, 1e6f) << "the enemies' shots struck the mech";
}

}  // namespace
}  // namespace game::test
