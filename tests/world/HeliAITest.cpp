// The attack helicopter: its climb and approach boundaries, the weapon latch, the shot timer, its death
// counted once, and per-frame rates that hold at any frame rate.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/HeliAI.h"

namespace game::test {
namespace {

using namespace ih;
using Move = HeliAI::FlightMove;

class HeliAITest : public CombatTest {
 protected:
  HeliAITest() {
    Floor({400, 1, 400});
    player = Target({0, 0, 0});
  }

  // A helicopter `height` above the floor, `ahead` along +z from the character, with its parts.
  HeliAI& Heli(float height, float ahead = 100, float health = 30) {
    GameObject* obj = Object("Heli", {0, height, ahead});
    obj->SetLayer(10);
    auto* body = obj->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    obj->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
    obj->AddComponent<AudioSource>()->playOnAwake = false;
    auto* heli = obj->AddComponent<HeliAI>();
    heli->health = health;
    heli->mask = 1;
    heli->translationSpeed = 0.05f;
    heli->rotationSpeed = 0.1f;
    heli->BulletPrefab = {"TestBullet"};
    heli->deadClip = {"heli_down"};
    heli->mainRotator = Object("MainRotor", {0, height + 1, ahead}, obj);
    heli->backRotator = Object("TailRotor", {0, height, ahead - 3}, obj);
    heli->lookAtPlayer = Object("LookAt", {0, height, ahead}, obj);
    heli->heliGun = Object("Gun", {0, height - 0.5f, ahead + 1}, obj);
    heli->heliShootingSpot = Object("Spot", {0, height - 0.5f, ahead + 2}, heli->heliGun.get());
    GameObject* smoke = Object("Smoke", {0, height, ahead}, obj);
    smoke->SetActive(false);
    heli->smokePrefab = smoke;
    return *heli;
  }

  GameObject* player = nullptr;
};

TEST_F(HeliAITest, ClimbsAtTwentyOrBelowAndClosesInOnlyAboveItWhenFarAway) {
  const struct {
    bool ground;
    float height, distance;
    Move expected;
  } cases[] = {
      {true, 20.0f, 100, Move::Climb},       // exactly 20 still climbs
      {true, 20.001f, 100, Move::Approach},  // just above, and far: closes in
      {true, 20.001f, 40.0f, Move::Hold},    // 40 is not "more than 40"
      {true, 25, 0, Move::Hold},             // the first frame: nothing measured yet
      {true, 3, 100, Move::Climb},
      {false, 0, 100, Move::Hold},  // no ground below: neither
  };
  for (const auto& c : cases)
    EXPECT_EQ(HeliAI::ChooseMove(c.ground, c.height, c.distance), c.expected)
        << c.height << " " << c.distance;
  EXPECT_FALSE(HeliAI::ArmsAt(19.0f));
  EXPECT_TRUE(HeliAI::ArmsAt(19.001f));
}

TEST_F(HeliAITest, LowItClimbsAHundredthPerFrameHighAndFarItCoversItsShareOfTheWay) {
  HeliAI& low = Heli(10);
  Frames(1);
  EXPECT_NEAR(low.transform().position().y, 10.01f, 1e-4f);
  EXPECT_NEAR(low.distanceFromPlayer, glm::length(Vec3(0, 10.01f, 100)), 1e-3f);

  HeliAI& high = Heli(30, 100);
  Frames(1);  // measures the distance only
  EXPECT_EQ(high.transform().position(), Vec3(0, 30, 100));
  const Vec3 before = high.transform().position();
  Frames(1);
  EXPECT_NEAR(glm::distance(high.transform().position(), before), 0.05f * glm::length(before), 1e-3f)
      << "a twentieth of the way to the character, its height included";
  EXPECT_LT(high.transform().position().y, 30);
}

TEST_F(HeliAITest, AtAnyFrameRateItClimbsAndTurnsItsRotorsAsAtSixtyFramesASecond) {
  HeliAI& at60 = Heli(5, 100);
  HeliAI& at144 = Heli(5, -100);
  const Quat rotor60 = at60.mainRotator->transform().localRotation();
  t.Frames(60, 1.0f / 60);
  const float climbed60 = at60.transform().position().y - 5;
  const float rotorTurn =
      glm::degrees(glm::angle(glm::inverse(rotor60) * at60.mainRotator->transform().localRotation()));
  EXPECT_NEAR(climbed60, 0.6f, 1e-3f);
  EXPECT_NEAR(std::fmod(rotorTurn, 360.0f), std::fmod(60 * 40.0f, 360.0f), 0.1f);

  // The second one now flies alone at 144 frames a second for a second.
  at60.gameObject().SetActive(false);
  const float start = at144.transform().position().y;
  t.Frames(144, 1.0f / 144);
  EXPECT_NEAR(at144.transform().position().y - start, 0.6f, 2e-3f);
}

TEST_F(HeliAITest, ArmsOnceMoreThanNineteenAboveGroundThenShootsEveryThreeSeconds) {
  HeliAI& armed = Heli(19.5f, 30);
  HeliAI& unarmed = Heli(18.0f, -30);
  unarmed.delayShooting = armed.delayShooting = 1;
  // Holding at 18 it climbs 0.6 a second: keep it below 19 by putting it back each frame.
  for (int i = 0; i < 60 * 7 + 6; ++i) {
    unarmed.transform().SetPosition({0, 18, -30});
    Frames(1);
  }
  EXPECT_TRUE(armed.whileTranslating);
  EXPECT_FALSE(unarmed.whileTranslating);
  EXPECT_LT(unarmed.delayShooting, -5) << "the countdown runs on while the gun is unarmed";
  // Armed from the first frame: shots at 1 s, 4 s and 7 s (the countdown started at 1); 7.1 s have passed.
  EXPECT_EQ(Count("TestBullet"), 3);
  EXPECT_NEAR(armed.delayShooting, 2.9f, 0.06f);

  // Once armed, the first frame of the latch shoots at once: the countdown had run out.
  unarmed.transform().SetPosition({0, 19.5f, -30});
  Frames(1);
  EXPECT_TRUE(unarmed.whileTranslating);
  EXPECT_EQ(Count("TestBullet"), 4);
}

TEST_F(HeliAITest, WhatComesBeneathAHoveringHelicopterIsFoundWithinItsRecastFrames) {
  HeliAI& heli = Heli(21, 30);  // near and high: it holds where it is
  Frames(2);
  EXPECT_NEAR(heli.raycast.distance, 21, 0.01f);
  GameObject* crate = Object("Crate", {0, 1, 30});
  crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  Frames(HeliAI::kGroundRecastFrames + 1);
  EXPECT_NEAR(heli.raycast.distance, heli.transform().position().y - 2, 0.02f) << "above the crate's top";
  EXPECT_GT(heli.transform().position().y, 21) << "now 20 or less above what is below: it climbs";
}

TEST_F(HeliAITest, ThirdHitOfTenKillsItOnceItFallsSmokesAndGoesFourSecondsLater) {
  for (const float health : {30.0f, 25.0f}) {
    SCOPED_TRACE(health);
    const int before = kills();
    HeliAI& heli = Heli(25, 100, health);
    heli.delayShooting = 100;
    Frames(1);
    heli.MakeDamage(10);
    heli.MakeDamage(10);
    EXPECT_FALSE(heli.isDead);
    heli.MakeDamage(10);
    EXPECT_TRUE(heli.isDead);
    heli.MakeDamage(10);  // falling: lowers health further, counts nothing more
    EXPECT_EQ(kills(), before + 1);
    EXPECT_FALSE(heli.gameObject().GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(heli.smokePrefab->activeSelf());
    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().back().clip, "heli_down");

    const Vec3 shot = heli.transform().position();
    Seconds(1);
    EXPECT_LT(heli.transform().position().y, shot.y - 1) << "it falls";
    EXPECT_EQ(Count("TestBullet"), 0) << "a dead helicopter neither flies nor shoots";
    Seconds(3.1f);
    EXPECT_EQ(Count("Heli"), 0);
  }
}

TEST_F(HeliAITest, WithoutHealthFromTheStartItNeverFliesShootsOrCounts) {
  HeliAI& heli = Heli(25, 100, 0);
  heli.delayShooting = 0;
  Seconds(4);
  EXPECT_EQ(heli.transform().position(), Vec3(0, 25, 100));
  EXPECT_EQ(Count("TestBullet"), 0);
  EXPECT_EQ(kills(), 0);
}

}  // namespace
}  // namespace game::test
