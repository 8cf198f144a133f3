// The weapon in a scene: hitscan shots that damage, push and leave the hole of the surface they meet and
// never the shooter; the magazine emptied, reloaded by itself and by hand, a reload cut short; shots aimed
// by a camera; projectiles that fly, land, place their impact and show in flight; a beam that burns by
// the second, heats up and is forced to cool down.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/weapons/BulletHoles.h"
#include "platform/weapons/Explosion.h"
#include "platform/weapons/PhysicMaterial.h"
#include "platform/weapons/ShotPool.h"
#include "platform/weapons/WeaponShots.h"

namespace ih::test {
namespace {

using WeaponTest = WeaponsFixture;

TEST_F(WeaponTest, HitscanShotsDamageAndLeaveTheHoleOfTheSurfaceTheyMeet) {
  DamageLog* plate = Target("Plate", 10, "Metal");
  auto* holes = t->CreateObject("Holes")->AddComponent<BulletHoles>();
  // The first group answers to the plate's tag and the second to the board's PhysicMaterial, so
  // the test covers both ways of recognising a surface.
  holes->groups = {SmartBulletHoleGroup("Metal", {}, {}, DecalPool({"Scar"}, 4)),
                   SmartBulletHoleGroup("", {}, {"Wood"}, DecalPool({"Hole"}, 4))};
  Weapon* gun = Gun(Delivery::Hitscan, [&](Weapon& w) {
    w.fire.mode = FireMode::Single;
    w.hitscan.damage = 12;
    w.hitscan.holes = holes;
  });
  gun->Fire();
  // Firing takes effect when the weapon next updates, so a frame is run before the results are
  // read.
  t.Frames(1);
  ASSERT_EQ(plate->taken.size(), 1u);
  const DamageInfo& hit = plate->taken[0];
  EXPECT_EQ(hit.amount, 12);
  EXPECT_EQ(hit.kind, DamageKind::Bullet);
  // The plate is 0.4 thick and centred at 10, so its near face is at 9.8.
  EXPECT_NEAR(hit.point.z, 9.8f, 1e-3f);
  EXPECT_EQ(hit.source, &gun->gameObject());
  EXPECT_EQ(holes->groups[0].bulletHole.liveCount(), 1u) << "a metal scar on the metal plate";
  EXPECT_EQ(gun->lastHit().object.get(), &plate->gameObject());

  // A wooden board in front takes the next shot and a wood hole; out of range, nothing is met.
  GameObject* board = Box("Board", {0, 0, 5}, {6, 6, 0.1f});
  board->AddComponent<PhysicMaterial>()->material = {"Wood"};
  // Half a second between presses, so that the fire rate does not hold the next one back.
  t.Frames(30);
  gun->Fire();
  t.Frames(1);
  EXPECT_EQ(plate->taken.size(), 1u);
  EXPECT_EQ(holes->groups[1].bulletHole.liveCount(), 1u);
  // Shorter than the 4.95 to the board's face. The shot still counts as fired, which is why the
  // total below is three while the holes stay at one.
  gun->hitscan.range = 4;
  t.Frames(30);
  gun->Fire();
  t.Frames(1);
  EXPECT_EQ(holes->groups[1].bulletHole.liveCount(), 1u);
  EXPECT_EQ(gun->shotsFired(), 3);
}

TEST_F(WeaponTest, ShotsPassTheShootersOwnBodyAndPushWhatTheyHit) {
  GameObject* mech = t->CreateObject("Mech");
  mech->AddComponent<CapsuleCollider>()->SetRadius(1);
  GameObject* crate = Box("Crate", {0, 0, 6}, {1, 1, 1});
  auto* body = crate->AddComponent<Rigidbody>();
  // Without gravity the crate stays in the line of fire, and the velocity checked below comes from
  // the shot alone.
  body->SetUseGravity(false);
  Weapon* gun = Gun(Delivery::Hitscan, [&](Weapon& w) {
    w.fire.mode = FireMode::Single;
    w.hitscan.force = 5;
  });
  // Parented after the gun has woken, so a shooter looked up only at waking would not include the
  // mech.
  gun->transform().SetParent(&mech->transform());  // the muzzle sits inside the shooter's capsule
  gun->Fire();
  t.Frames(2);
  EXPECT_EQ(gun->lastHit().object.get(), crate);
  EXPECT_NEAR(body->velocity().z, 5, 0.2f) << "an impulse of 5 on a body of mass 1";
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsByItselfAndAPressWithRoundsLeftCutsAReloadShort) {
  DamageLog* wall = Target("Wall", 8);
  Weapon* gun = Gun(Delivery::Hitscan, [](Weapon& w) {
    w.fire.rate = 10;
    w.magazine.size = 3;
    w.magazine.carried = 4;
    w.magazine.reloadTime = 1;
    w.magazine.reloadSound = {"click"};
    w.effects.emptySound = {"swing"};
  });
  gun->TriggerDown();
  // At 10 a second the three rounds are gone after about 0.2 s, which leaves the one-second reload
  // under way at this point.
  t.Seconds(0.5f);
  EXPECT_EQ(wall->taken.size(), 3u) << "the magazine's three, then the reload";
  EXPECT_TRUE(gun->reloading());
  EXPECT_EQ(Played("click"), 1);
  // The reload ends at about 1.2 s and the held trigger fires at once. The next shot would be due
  // 0.1 s later, just after this wait ends, so exactly one more hit is expected.
  t.Seconds(0.8f);
  EXPECT_FALSE(gun->reloading());
  EXPECT_EQ(gun->carried(), 1) << "three of the four carried moved in";
  EXPECT_EQ(wall->taken.size(), 4u) << "the held trigger fires again once reloaded";
  gun->TriggerUp();
  t.Seconds(2);
  // Three loaded less the one fired. Two idle seconds change nothing, so a magazine that is only
  // partly spent is not refilled by itself.
  EXPECT_EQ(gun->rounds(), 2);

  // By hand: a reload with one round spent, cut short by a press.
  Weapon* pistol = Gun(Delivery::Hitscan, [](Weapon& w) {
    w.fire.mode = FireMode::Single;
    w.magazine.size = 6;
    w.magazine.carried = 12;
    w.magazine.reloadTime = 2;
  });
  EXPECT_FALSE(pistol->Reload()) << "a full magazine";
  pistol->Fire();
  t.Frames(1);
  ASSERT_TRUE(pistol->Reload());
  t.Seconds(1);
  // Halfway through the two-second reload. The first shot left five rounds and this one leaves
  // four, with all 12 carried rounds untouched.
  pistol->Fire();
  t.Frames(1);
  EXPECT_FALSE(pistol->reloading());
  EXPECT_EQ(pistol->rounds(), 4) << "the reload moved nothing and the press fired";
  EXPECT_EQ(pistol->carried(), 12);
  ASSERT_TRUE(pistol->Reload());
  // The full reload tops up four rounds to six and so takes only two of the 12 carried.
  t.Seconds(2.1f);
  EXPECT_EQ(pistol->rounds(), 6);
  EXPECT_EQ(pistol->carried(), 10);

  // Nothing carried and the magazine empty: a press only clicks.
  gun->magazine.carried = 0;
  gun->magazine.Fill();
  // Empties the refilled three with none carried, so no reload can start and the press has nothing
  // to fire.
  gun->magazine.Spend(3);
  const int before = Played("swing");
  gun->Fire();
  t.Frames(1);
  EXPECT_EQ(Played("swing"), before + 1);
}

TEST_F(WeaponTest, AnAimCameraSendsShotsAlongTheCentreOfItsView) {
  // Spans x -8 to -4, clear of the muzzle's straight line, while the camera's line crosses z 9.8
  // at x -5.9. Each target can therefore be hit by only one of the two aims.
  DamageLog* left = Box("Left", {-6, 0, 10}, {4, 4, 0.4f})->AddComponent<DamageLog>();
  DamageLog* ahead = Target("Ahead", 30);
  GameObject* eye = t->CreateObject("Eye");
  eye->transform().SetPosition({0, 0, -2});
  eye->transform().LookAt(Vec3(-6, 0, 10));
  auto* camera = eye->AddComponent<Camera>();
  Weapon* gun = Gun(Delivery::Hitscan, [&](Weapon& w) {
    w.fire.mode = FireMode::Single;
    w.aimCamera = camera;
  });
  gun->Fire();
  t.Frames(1);
  EXPECT_EQ(left->taken.size(), 1u) << "where the camera looks";
  EXPECT_TRUE(ahead->taken.empty()) << "not where the muzzle points";
  // The camera stays assigned, so this checks which aim takes precedence, not what happens once
  // the camera is gone.
  gun->AimAlong({{0, 0, 0}, {0, 0, 1}});
  t.Frames(10);
  gun->Fire();
  t.Frames(1);
  EXPECT_EQ(ahead->taken.size(), 1u) << "an aim ray given by code wins";
}

TEST_F(WeaponTest, AProjectileFliesShownByItsLookLandsAndPlacesItsImpact) {
  DamageLog* wall = Target("Wall", 20);
  Weapon* launcher = Gun(Delivery::Launch, [](Weapon& w) {
    w.fire.mode = FireMode::Single;
    w.launch.speed = 25;
    w.launch.damage = 30;
    w.launch.look = {"Rocket"};
    w.launch.impact = {"Blast"};
    w.launch.maxInFlight = 1;
  });
  launcher->Fire();
  t.Frames(1);
  ASSERT_EQ(launcher->lookCount(), 1u);
  EXPECT_EQ(launcher->inFlight(), 1);
  t.Seconds(0.5f);
  GameObject* look = t->Find("Rocket");
  ASSERT_NE(look, nullptr);
  // 31 frames have run, but the shot does not move in the frame that launches it. That leaves 30
  // frames of flight, or 12.5 units; one more would give 12.9 and fail.
  EXPECT_NEAR(look->transform().position().z, 25 * 30 / 60.0f, 0.05f) << "the look follows its shot";
  // The first projectile needs about 0.8 s to reach the wall, so it is still flying at this press
  // and has landed by the end of the next wait. The count of shots stays at one.
  launcher->Fire();  // one in the air already: this one waits
  t.Seconds(0.5f);
  EXPECT_EQ(launcher->shotsFired(), 1);
  EXPECT_EQ(launcher->inFlight(), 0);
  EXPECT_FALSE(look->activeSelf()) << "landed: its look is put away for the next one";
  ASSERT_FALSE(wall->taken.empty());
  EXPECT_EQ(wall->taken[0].kind, DamageKind::Projectile);
  EXPECT_EQ(wall->taken[0].amount, 30);
  GameObject* blast = t->Find("Blast");
  ASSERT_NE(blast, nullptr) << "the impact is placed where it landed";
  EXPECT_NEAR(blast->transform().position().z, 19.8f, 0.1f);
  // The impact is an object of its own that detonates as frames run, so the blast damage is logged
  // after the direct hit.
  t.Frames(2);
  EXPECT_TRUE(blast->GetComponent<Explosion>()->detonated());
  EXPECT_EQ(wall->taken.back().kind, DamageKind::Blast) << "and its blast hurts the wall too";

  // The look is used again; a projectile that meets nothing is dropped at the end of its lifetime.
  launcher->launch.lifetime = 0.5f;
  t->Destroy(&wall->gameObject());
  t.Frames(2);
  launcher->Fire();
  t.Frames(2);
  // Still one look after a second launch: the one put away was switched on again instead of
  // another being made.
  EXPECT_EQ(launcher->lookCount(), 1u);
  EXPECT_TRUE(look->activeSelf());
  t.Seconds(0.6f);
  EXPECT_FALSE(look->activeSelf());
  // Asks the runtime's shared shots, not the launcher, so it also shows that nothing was left
  // behind there.
  EXPECT_EQ(WeaponShots::Of(t.rt()).inFlight(), 0);
}

TEST_F(WeaponTest, ABeamBurnsBySecondHeatsUpOverheatsAndComesBackOnceCooled) {
  DamageLog* wall = Target("Wall", 12);
  GameObject* look = t->CreateObject("BeamLook");
  GameObject* glow = t->CreateObject("Glow");
  Weapon* beam = Gun(Delivery::Beam, [&](Weapon& w) {
    w.beam.damagePerSecond = 50;
    w.beam.width = 0.2f;
    w.beam.look = look;
    w.beam.glow = glow;
    w.beam.heat.risePerSecond = 0.5f;  // two seconds to overheat
    w.beam.heat.coolPerSecond = 1;
    w.beam.burns = DecalPool({"Hole"}, 3);
    w.beam.overheatSound = {"click"};
  });
  // Objects are created active, so it is the weapon that switched the look off on waking.
  EXPECT_FALSE(look->activeSelf()) << "no beam until the trigger";
  beam->TriggerDown();
  t.Seconds(1);
  EXPECT_TRUE(beam->beamOn());
  EXPECT_TRUE(look->activeSelf() && glow->activeSelf());
  // The look's z scale is the beam's length, from the muzzle to the wall's near face at 12 - 0.2,
  // and its x scale is the width.
  EXPECT_NEAR(look->transform().localScale().z, 11.8f, 1e-3f) << "stretched to the wall";
  EXPECT_NEAR(look->transform().localScale().x, 0.2f, 1e-5f);
  EXPECT_NEAR(glow->transform().position().z, 11.8f, 0.1f);
  // Each frame deals about 0.83, so the tolerance allows for less than two frames more or fewer.
  EXPECT_NEAR(wall->total(), 50, 1.5f) << "50 a second";
  EXPECT_EQ(wall->taken.back().kind, DamageKind::Beam);
  EXPECT_NEAR(beam->heat(), 0.5f, 0.02f);
  // Three is the pool's size; the marks stay at that number although the beam has burned for 60
  // frames.
  EXPECT_EQ(beam->beam.burns.liveCount(), 3u) << "burn marks where it rests";

  t.Seconds(1.1f);
  EXPECT_TRUE(beam->overheated());
  EXPECT_FALSE(beam->beamOn());
  EXPECT_FALSE(look->activeSelf());
  // Several frames have passed since the beam overheated at about 2 s, so the sound belongs to the
  // moment of overheating and does not repeat while locked.
  EXPECT_EQ(Played("click"), 1);
  const float burnt = wall->total();
  t.Seconds(0.5f);
  EXPECT_EQ(wall->total(), burnt) << "held, but forced to cool down";
  // By now it has cooled for about 1.2 s at 1 a second, enough to fall from full to nothing, so
  // the lock must have ended whatever level it resumes at.
  t.Seconds(0.6f);
  EXPECT_FALSE(beam->overheated());
  EXPECT_TRUE(beam->beamOn()) << "cooled: the held trigger burns again";
  beam->TriggerUp();
  t.Frames(1);
  EXPECT_FALSE(look->activeSelf());
}

}  // namespace
}  // namespace ih::test
