// Steady firing allocates nothing: an automatic hitscan gun leaving holes, sparks and tracers, a beam
// burning marks into a wall, and a launcher whose projectiles fly and land, frame after frame.
#include <atomic>

#include "WeaponsFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/weapons/BulletHoles.h"
#include "platform/weapons/CameraShake.h"

namespace ih::test {
// The counting allocator is replaced once per executable (ShotPoolTest.cpp includes
// support/CountAllocations.h); its counter is an inline variable, declared here as that header does.
inline std::atomic<long> gAllocationCount{0};

namespace {

using WeaponAllocationTest = WeaponsFixture;

TEST_F(WeaponAllocationTest, ASteadyFiringFrameAllocatesNothing) {
  Box("Wall", {0, 0, 15}, {6, 6, 0.4f});
  GameObject* eye = t->CreateObject("Eye");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  eye->AddComponent<CameraShake>();
  auto* holes = eye->AddComponent<BulletHoles>();
  holes->groups = {SmartBulletHoleGroup("Everything", {}, {}, DecalPool({"Mark"}, 16))};
  auto* sparks = t->CreateObject("Sparks")->AddComponent<ParticleSystem>();
  sparks->playOnAwake = false;
  sparks->maxParticles = 64;
  sparks->startLifetime = 0.3f;
  GameObject* tracer = t->CreateObject("Tracer");
  GameObject* beamLook = t->CreateObject("Beam");

  Weapon* cannon = Gun(Delivery::Hitscan, [&](Weapon& w) {
    w.fire.rate = 12;
    w.magazine.size = 40;
    w.magazine.carried = -1;
    w.magazine.reloadTime = 0.5f;
    w.magazine.reloadSound = {"click"};
    w.spread = Spread{};
    w.recoil = Recoil{};
    w.aimCamera = camera;
    w.hitscan.sparks = sparks;
    w.hitscan.tracers = {tracer};
    w.effects.fireSound = {"shot"};
  });
  Weapon* beam = Gun(Delivery::Beam, [&](Weapon& w) {
    w.beam.look = beamLook;
    w.beam.burns = DecalPool({"Mark"}, 8);
    w.beam.heat.risePerSecond = 0.4f;
    w.beam.heat.coolPerSecond = 2;
  });
  Weapon* launcher = Gun(Delivery::Launch, [](Weapon& w) {
    w.fire.rate = 4;
    w.magazine.size = 0;
    w.launch.speed = 60;
    w.launch.look = {"Rocket"};
  });
  for (Weapon* w : {cannon, beam, launcher}) w->TriggerDown();

  // The first seconds make what is made on first use: the pools' marks and looks, the sounds' voices,
  // the reloads and the beam's overheating come round; the null sound device's record is given room.
  t.Seconds(6);
  for (int i = 0; i < 200; ++i) PlayClipAtPoint({"shot"}, Vec3(0));
  audio->nullDevice()->ClearPlayed();
  const int fired = cannon->shotsFired();

  const long before = gAllocationCount.load();
  t.Seconds(6);
  EXPECT_EQ(gAllocationCount.load() - before, 0);
  EXPECT_GT(cannon->shotsFired() - fired, 50) << "the counted frames did fire";
}

}  // namespace
}  // namespace ih::test
