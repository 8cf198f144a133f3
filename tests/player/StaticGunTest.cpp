// The fixed gun: it aims and fires only strictly within range, one bullet per muzzle, a volley every 5 s,
// its countdown running out of range too; with no character, or once hit, it does nothing.
#include <gtest/gtest.h>

#include "../world/CombatFixture.h"
#include "player/StaticGunShooting.h"

namespace game::test {
namespace {

using namespace ih;

class StaticGunTest : public CombatTest {
 protected:
  StaticGunTest() { player = Target({0, 0, -30}); }

  StaticGunShooting& Gun() {
    GameObject* obj = Object("Gun", {0, 0, 0});
    auto* gun = obj->AddComponent<StaticGunShooting>();
    gun->startAttackOnDistance = 20;
    gun->Gun = Object("Turret", {0, 1.5f, 0}, obj);
    for (const char* bullet : {"TestBullet", "TestBlast", "TestAttack"}) {
      gun->shootingSpot.emplace_back(Object("Muzzle", {0, 1.5f, 1}, gun->Gun.get()));
      gun->bulletPrefab.push_back({bullet});
    }
    return *gun;
  }
  void Stand(float distance) { player->transform().SetPosition({0, 0, -distance}); }

  GameObject* player = nullptr;
};

TEST_F(StaticGunTest, AtExactlyItsRangeItNeitherAimsNorFiresJustInsideItDoesBoth) {
  StaticGunShooting& gun = Gun();
  Stand(20);
  Seconds(1);
  EXPECT_EQ(Count("TestBullet"), 0);
  EXPECT_EQ(gun.Gun->transform().forward(), kForward) << "not turned";
  EXPECT_LT(gun.shootingDelay, 0) << "the countdown runs out of range too";

  Stand(19.9f);
  Frames(1);
  EXPECT_EQ(Count("TestBullet"), 1) << "the countdown had run out: it fires at once";
  EXPECT_EQ(Count("TestBlast"), 1);
  EXPECT_EQ(Count("TestAttack"), 1) << "one bullet per muzzle, each its own template";
  EXPECT_LT(gun.Gun->transform().forward().z, -0.99f) << "turned to the character";
  EXPECT_EQ(gun.shootingDelay, 5);
}

TEST_F(StaticGunTest, InRangeItFiresAVolleyEveryFiveSeconds) {
  Gun();
  Stand(10);
  Seconds(10.1f);  // at 0, 5 and 10 s
  EXPECT_EQ(Count("TestBullet"), 3);
}

TEST_F(StaticGunTest, HitOrWithoutACharacterItDoesNothing) {
  StaticGunShooting& gun = Gun();
  Stand(10);
  gun.isDead = true;
  Seconds(1);
  EXPECT_EQ(Count("TestBullet"), 0);
  gun.isDead = false;
  player->SetActive(false);
  Seconds(1);
  EXPECT_EQ(Count("TestBullet"), 0);
}

}  // namespace
}  // namespace game::test
