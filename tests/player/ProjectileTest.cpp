// Projectiles: the launch scatter, straight flight, the first impact only, "Bullet" contacts ignored, and
// what a player's shot does to cars, guns, helicopters and rampage objects, and an enemy's to the character.
#include <gtest/gtest.h>

#include "../world/CombatFixture.h"
#include "level/RampageHit.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/ProjectileMoveScript.h"
#include "player/StaticGunShooting.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace game::test {
namespace {

using namespace ih;

class ProjectileTest : public CombatTest {
 protected:
  ProjectileTest() { Floor(); }

  // A projectile at `at` flying along +z.
  ProjectileMoveScript& Shot(Vec3 at, const char* side = "Player", float speed = 20, float accuracy = 100) {
    // With the default speed of 20 a shot needs about 0.25 s to reach a box 5 units ahead.
    // Accuracy is a percentage, and 100 means no scatter.
    GameObject* obj = Object("Shot", at);
    // The shot carries the same tag that projectiles ignore in their contacts, so shots do not
    // stop one another.
    obj->SetTag("Bullet");
    obj->AddComponent<Rigidbody>()->SetUseGravity(false);
    obj->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* shot = obj->AddComponent<ProjectileMoveScript>();
    shot->speed = speed;
    shot->accuracy = accuracy;
    shot->thisTag = side;
    return *shot;
  }
  // A box to hit, `ahead` along +z from the origin at height 1.
  GameObject* Box(const char* name, float ahead, const char* tag = "Untagged") {
    GameObject* obj = Object(name, {0, 1, ahead});
    obj->SetTag(tag);
    // The box is 1 deep and centred on its position, so the face that a shot meets lies half a
    // unit nearer: at 4.5 for a box 5 ahead.
    obj->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
    return obj;
  }
  // Fires a player's shot from the origin at whatever stands ahead and lets it land.
  void HitAhead() {
    Shot({0, 1, 0});
    // Half a second is about twice the flight time to a box at 5, which leaves room for the impact
    // to be handled.
    Seconds(0.5f);
  }
};

TEST_F(ProjectileTest, WithFullAccuracyItFliesStraightAlongItsForwardAtItsSpeed) {
  ProjectileMoveScript& shot = Shot({0, 1, 0}, "Player", 10);
  shot.transform().SetRotation(EulerDegrees(0, 90, 0));  // along +x
  // The first frame lets the shot work out its scatter. The start position is read after it, so
  // that the following second measures flight alone: speed 10 for 1 s gives 10 units.
  Frames(1);
  EXPECT_EQ(shot.offset, Vec3(0));
  const Vec3 from = shot.transform().position();
  Seconds(1);
  EXPECT_NEAR(shot.transform().position().x - from.x, 10, 1e-3f);
  EXPECT_NEAR(shot.transform().position().z, 0, 1e-5f);
}

TEST_F(ProjectileTest, ScatterStaysWithinTheHalfWidthOfItsAccuracyInYAndZ) {
  float largest = 0;
  for (int i = 0; i < 40; ++i) {
    // Speed 0 keeps the shots where they are made, and steps of 0.5 keep spheres of radius 0.2
    // from touching. An accuracy of 90 leaves a half-width of 1 - 90 / 100 = 0.1.
    ProjectileMoveScript& shot = Shot({float(i) * 0.5f, 30, 0}, "Enemy", 0, 90);
    Frames(1);
    EXPECT_NEAR(shot.accuracy, 0.1f, 1e-6f) << "accuracy now holds the half-width";
    EXPECT_EQ(shot.offset.x, 0);
    EXPECT_LE(std::abs(shot.offset.y), 0.1f);
    EXPECT_LE(std::abs(shot.offset.z), 0.1f);
    // Kept to prove that there is scatter at all, since offsets of zero would pass the bounds
    // above.
    largest = std::max({largest, std::abs(shot.offset.y), std::abs(shot.offset.z)});
  }
  EXPECT_GT(largest, 0.05f) << "it does scatter";
}

TEST_F(ProjectileTest, OnlyTheFirstImpactShowsItsEffectAndItIsGoneAtTheEndOfThatFrame) {
  Box("Wall", 5);
  // The faces of the two walls lie at 4.5 and 4.7, close enough for the shot to touch both before
  // it is removed.
  Box("SecondWall", 5.2f);  // met in the same physics step: still one impact
  ProjectileMoveScript& shot = Shot({0, 1, 0});
  GameObject* trail = Object("Trail", {0, 1, 0}, &shot.gameObject());
  auto* particles = trail->AddComponent<ParticleSystem>();
  particles->duration = 0.5f;
  particles->startLifetime = 0.25f;
  // The trail is a child of the shot and would be destroyed along with it, so the shot has to
  // detach it on impact.
  shot.trails = {trail};
  shot.hitPrefab = {"TestBlast"};
  // The reference turns false once the object is destroyed, which makes it the way to watch for
  // the removal; `shot` itself must not be used after the loop. The limit of 60 frames ends the
  // loop if the shot never hits.
  const Ref<GameObject> obj(&shot.gameObject());
  int frames = 0;
  while (obj && frames++ < 60) Frames(1);
  ASSERT_FALSE(obj) << "removed at the end of the frame of its impact";
  ASSERT_EQ(Count("TestBlast"), 1);
  const GameObject* effect = t->Find("TestBlast");
  EXPECT_NEAR(effect->transform().position().z, 4.5f, 0.05f) << "at the contact point";
  // The wall's face looks back toward the shooter, so its normal is -z.
  EXPECT_NEAR(effect->transform().up().z, -1, 1e-3f) << "turned up onto the surface normal";
  EXPECT_EQ(trail->transform().parent(), nullptr) << "the trail is left to fade";
  // The trail lives for 0.5 + 0.25 = 0.75 s after the impact: it is still there after 0.7 s and
  // gone after 0.8 s.
  Seconds(0.7f);
  EXPECT_EQ(Count("Trail"), 1);
  Seconds(0.1f);
  EXPECT_EQ(Count("Trail"), 0) << "gone after its cycle and its particles' lifetime";
}

TEST_F(ProjectileTest, WithoutEffectsOrTrailsItStillStopsAndDisappears) {
  Box("Wall", 5);
  // The hit effect and the trails are left unset, so the impact must cope with having neither.
  ProjectileMoveScript& shot = Shot({0, 1, 0});
  const Ref<GameObject> obj(&shot.gameObject());
  Seconds(0.5f);
  EXPECT_FALSE(obj);
}

TEST_F(ProjectileTest, AnotherProjectileIsFlownThrough) {
  Box("OtherShot", 3, "Bullet");
  ProjectileMoveScript& shot = Shot({0, 1, 0});
  Seconds(0.3f);
  EXPECT_FALSE(shot.collided);
  // The box fills z from 2.5 to 3.5, and 0.3 s at speed 20 is about 6 units, so a position beyond
  // 4 means the shot went through and did not stop in front.
  EXPECT_GT(shot.transform().position().z, 4);
}

TEST_F(ProjectileTest, APlayersShotTakesTwentyFromACarWhichDiesOnTheThirdAtFifty) {
  MyGameManager& gm = Manager(nullptr);
  GameObject* car = Box("Car", 5, "Enemy");
  auto* controller = car->AddComponent<AiCarController>();
  controller->health = 50;
  // Health is not held at zero: 50 goes to 30, 10 and then -10. The car survives with 10 left, and
  // the kill is counted once, on the third hit.
  for (const float left : {30.0f, 10.0f, -10.0f}) {
    HitAhead();
    EXPECT_EQ(controller->health, left);
  }
  EXPECT_TRUE(controller->isDead);
  EXPECT_EQ(gm.enemyKilled, 1);
}

TEST_F(ProjectileTest, APlayersShotDestroysAGunAtOnceAndCountsItOnce) {
  MyGameManager& gm = Manager(nullptr);
  GameObject* gunObject = Box("Gun", 5, "Enemy");
  auto* gun = gunObject->AddComponent<StaticGunShooting>();
  HitAhead();
  EXPECT_TRUE(gun->isDead);
  EXPECT_EQ(gm.enemyKilled, 1);
  ASSERT_EQ(Count("TestBlast"), 1);
  EXPECT_EQ(t->Find("TestBlast")->transform().parent(), &gunObject->transform())
      << "the explosion sits on the gun";

  HitAhead();  // hit again before it goes: a second explosion, no second kill
  EXPECT_EQ(gm.enemyKilled, 1);
  EXPECT_EQ(Count("TestBlast"), 2);
  // Two calls of HitAhead take 1 s, so this wait ends at 3.4 s. The removal is due at about 0.25 +
  // 3 = 3.25 s; had the second hit restarted the delay, the gun would still be here.
  Seconds(2.4f);  // the first hit came about 0.25 s in
  EXPECT_EQ(Count("Gun"), 0) << "removed 3 s after the first hit";
}

TEST_F(ProjectileTest, APlayersShotDealsTenToAHelicopterAndEnemyShotsDoNothingToEnemies) {
  Manager(nullptr);
  GameObject* obj = Box("Heli", 5, "Enemy");
  auto* heli = obj->AddComponent<HeliAI>();
  heli->health = 30;
  HitAhead();
  EXPECT_EQ(heli->health, 20);
  // The same target and path as before, with only the side changed, so the unchanged health is
  // down to the shooter's side.
  Shot({0, 1, 0}, "Enemy");
  Seconds(0.5f);
  EXPECT_EQ(heli->health, 20);
}

TEST_F(ProjectileTest, AnEnemyShotHurtsThePlayersCharacterByItsDamage) {
  GameObject* mech = t->Instantiate(TemplateRef{"Mech_Howler"}, {0, 0, 5}, kIdentity);
  Manager(mech);
  // Lets the character start up, so that currentHealth holds its full value when it is read.
  Frames(2);
  auto* controller = mech->GetComponent<ThirdPersonController>();
  const float full = controller->currentHealth;
  ProjectileMoveScript& shot = Shot({0, 1.2f, 0}, "Enemy");
  // Set before the shot's first frame, and an unusual amount, so the loss can be traced to this
  // field.
  shot.damage = 7;
  Seconds(0.5f);
  EXPECT_EQ(controller->currentHealth, full - 7);
  EXPECT_TRUE(controller->isStaggered()) << "with the hit reaction";
}

TEST_F(ProjectileTest, APlayersShotPushesARampageObjectAndBlowsItUpForScore) {
  GameObject* mech = Object("Mech");
  // The mech is the manager's player character and carries the rampage component; the crate itself
  // is just a tagged box with a body that can be pushed.
  mech->AddComponent<ThirdPersonController>();
  mech->AddComponent<RampageHit>();
  MyGameManager& gm = Manager(mech);
  GameObject* crate = Box("Crate", 5, "rampage");
  crate->AddComponent<Rigidbody>()->SetMass(25);
  HitAhead();
  // The push is read before the extra second, in which the crate blows up.
  EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().z, 0.5f) << "pushed along the shot";
  Seconds(1);
  // The score is accepted anywhere from 5 to 9, as the award is not one fixed number.
  EXPECT_GE(gm.levelScore, 5);
  EXPECT_LE(gm.levelScore, 9);
}

}  // namespace
}  // namespace game::test
