// The armed car: its firing checks every fireDelay, the inclusive attack range, one projectile per gun
// spot, the chase and steering, and its death counted once.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "world/AiCarController.h"

namespace game::test {
namespace {

using namespace ih;

class AiCarControllerTest : public CombatTest {
 protected:
  AiCarControllerTest() {
    // The floor has to exist before the bake, which builds the walkable area from it. The
    // character stands at z = -20 and a car starts at z = 20, so the chase begins 40 apart.
    Floor({80, 1, 80});
    EXPECT_TRUE(nav->Bake());
    player = Target({0, 0, -20});
  }

  AiCarController& Car(float health = 50, Vec3 at = {0, 0, 20}) {
    GameObject* obj = Object("Car", at);
    auto* agent = obj->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    // Keeps the source silent by itself, so the played sounds are those the car starts.
    obj->AddComponent<AudioSource>()->playOnAwake = false;
    auto* car = obj->AddComponent<AiCarController>();
    car->health = health;
    car->fireDelay = 0.5f;
    car->stopdistance = 6;
    // Far more than the 80 wide floor, so range never holds back the fire unless a test lowers it.
    car->startAttackOnDistance = 1000;
    car->exploder = {"TestBlast"};
    car->deadClip = {"explosion"};
    GameObject* smoke = Object("Smoke", at, obj);
    smoke->SetActive(false);
    car->Smoke = smoke;
    car->FL_Wheel = Object("WheelFL", at + Vec3(-1, 0.4f, 1.3f), obj);
    car->FR_Wheel = Object("WheelFR", at + Vec3(1, 0.4f, 1.3f), obj);
    // Spots and shots are filled in step, so spot i goes with shot i. Each has another template,
    // and counting by name tells which gun fired.
    for (const char* shot : {"TestBullet", "TestBlast", "TestAttack"}) {
      car->gunSpots.emplace_back(Object("GunSpot", at + Vec3(0, 2, 1.5f), obj));
      car->fires.push_back({shot});
    }
    return *car;
  }

  GameObject* player = nullptr;
};

TEST_F(AiCarControllerTest, ChecksEveryFireDelayAndFiresOneProjectilePerGunSpot) {
  AiCarController& car = Car();
  Seconds(0.45f);
  EXPECT_EQ(Count("TestBullet"), 0) << "the first check comes fireDelay after the set-up";
  // 27 frames have run; these 96 bring the time to 2.05 s, past the fourth check and well before a
  // fifth at 2.5 s.
  Seconds(1.6f);  // checks at 0.5, 1.0, 1.5 and 2.0 s
  EXPECT_EQ(Count("TestBullet"), 4);
  EXPECT_EQ(Count("TestAttack"), 4) << "each spot fires its own template";
  EXPECT_EQ(car.agent->destination().z, player->transform().position().z) << "it chases the character";
  EXPECT_GT(car.FL_Wheel->transform().forward().y, 0) << "the wheels look above the character";
}

TEST_F(AiCarControllerTest, FiresWhenTheRemainingPathIsAtMostTheAttackDistance) {
  AiCarController& car = Car();
  // Gives the agent time to have a path, without which the remaining distance would mean nothing.
  // Two frames are also far short of the 0.5 s fireDelay, so no timed check adds to the volleys
  // counted below.
  Frames(2);
  const float remaining = car.agent->remainingDistance();
  ASSERT_GT(remaining, 10);
  const struct {
    float range;
    int volleys;
  } cases[] = {{remaining, 1}, {remaining - 0.01f, 0}, {remaining + 5, 1}};
  for (const auto& c : cases) {
    const int before = Count("TestBullet");
    car.startAttackOnDistance = c.range;
    // Called directly with no frame in between, so the car does not move and `remaining` stays
    // exact for all three ranges. Equal distance fires; a hundredth less does not.
    car.FireAfterTime();
    EXPECT_EQ(Count("TestBullet") - before, c.volleys) << c.range - remaining;
  }
}

TEST_F(AiCarControllerTest, WithoutHealthItBlowsUpOnItsFirstFrameCountsOnceAndGoesThreeSecondsLater) {
  AiCarController& car = Car(0);
  Frames(1);
  EXPECT_TRUE(car.isDead && car.done);
  EXPECT_EQ(Count("TestBlast"), 1);
  EXPECT_EQ(kills(), 1);
  EXPECT_TRUE(car.Smoke->activeSelf());
  ASSERT_FALSE(played().empty());
  EXPECT_EQ(played().back().clip, "explosion");

  car.health -= 20;  // hits after the death
  // With the first frame this makes about 2.52 s, under the three seconds; the 0.6 s further down
  // brings it to 3.12 s, just past them.
  Seconds(2.5f);
  EXPECT_EQ(kills(), 1);
  // The range of 1000 would have let a living car fire at each check in this time.
  EXPECT_EQ(Count("TestBullet"), 0) << "a dead car fires no volleys";
  EXPECT_EQ(Count("Car"), 1);
  Seconds(0.6f);
  EXPECT_EQ(Count("Car"), 0);
}

TEST_F(AiCarControllerTest, WithoutACharacterItNeitherChasesNorFiresAtNothing) {
  player->SetActive(false);  // the mech has not entered the level yet
  AiCarController& car = Car();
  // Long enough for several checks at 0.5 s, and the range of 1000 can't be what keeps it from
  // firing.
  Seconds(2);
  EXPECT_FALSE(car.agent->hasPath());
  EXPECT_EQ(Count("TestBullet"), 0);
}

}  // namespace
}  // namespace game::test
