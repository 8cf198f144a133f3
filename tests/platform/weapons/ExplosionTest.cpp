// Explosions: the damage falling off from the centre, cover that shields what is behind it, the push on
// bodies, a near camera shaken; what breaks (a chain of barrels) and flies apart into its own parts; the
// fragment pool's cap and the pieces shrinking away and gone after their lifetime.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weapons/CameraShake.h"
#include "platform/weapons/Destructible.h"
#include "platform/weapons/Explosion.h"
#include "platform/weapons/Fragment.h"

namespace ih::test {
namespace {

// Sets off blasts among posts, crates, a camera and barrels, and reads the results straight after
// Detonate or after a measured stretch of time. Blast and Post build the usual source and target,
// and each test changes just the settings it is about. Distances run from the blast to the near
// face of a box, which is why boxes stand at odd positions such as 2.1. Damage, push, shake and
// the chain of barrels are settled within the call, while removal, fading and the camera's
// movement need frames to run.
class ExplosionTest : public WeaponsFixture {
 protected:
  // The object is inactive while the component is added and set up, so the blast first becomes
  // active with these values. Activation does not set it off at once: the caller can still change
  // fields, then call Detonate or let the next frame do it. Force is 0 here, so a test about
  // pushing must set its own.
  Explosion* Blast(Vec3 at, float radius = 10, float damage = 100) {
    GameObject* obj = t->CreateObject("Blast");
    obj->transform().SetPosition(at);
    obj->SetActive(false);
    auto* blast = obj->AddComponent<Explosion>();
    blast->radius = radius;
    blast->damage = damage;
    blast->force = 0;
    blast->removeAfter = 0;
    obj->SetActive(true);
    return blast;
  }
  // A small post standing on the x axis at `x`, taking damage.
  DamageLog* Post(const std::string& name, float x) {
    return Box(name, {x, 0, 0}, {0.2f, 2, 0.2f})->AddComponent<DamageLog>();
  }
};

TEST_F(ExplosionTest, DamageFallsOffFromTheCentreToNothingAtTheRadius) {
  const struct {
    float falloff;
    float at5;  // share halfway out
  } cases[] = {{0, 1}, {1, 0.5f}, {2, 0.25f}};
  // The share is (1 - distance / radius) to the power of falloff: halfway out, 0.5 to the power 2
  // is 0.25. With falloff 0 it is 1 all the way out, yet must still drop to 0 at the radius
  // itself. These blasts do no harm to the posts below, as no frame runs in this test and nobody
  // detonates them.
  for (const auto& c : cases) {
    Explosion* blast = Blast({0, 0, 0});
    blast->falloff = c.falloff;
    EXPECT_FLOAT_EQ(blast->FalloffAt(0), 1);
    EXPECT_FLOAT_EQ(blast->FalloffAt(5), c.at5) << "falloff " << c.falloff;
    EXPECT_FLOAT_EQ(blast->FalloffAt(10), 0);
    EXPECT_FLOAT_EQ(blast->FalloffAt(12), 0);
  }

  // Posts 2.1, 5.1 and 10.1 out (their near faces at 2, 5, 10): 80, 50 and nothing.
  DamageLog* near = Post("Near", 2.1f);
  // On the other side of the centre from Near, so that Near does not block the line of sight to
  // it.
  DamageLog* mid = Post("Mid", -5.1f);
  DamageLog* far = Post("Far", 10.1f);
  Explosion* blast = Blast({0, 0, 0});
  blast->Detonate();
  ASSERT_EQ(near->taken.size(), 1u);
  EXPECT_NEAR(near->taken[0].amount, 80, 0.01f);
  EXPECT_EQ(near->taken[0].kind, DamageKind::Blast);
  EXPECT_NEAR(near->taken[0].direction.x, 1, 1e-4f) << "away from the centre";
  ASSERT_EQ(mid->taken.size(), 1u);
  EXPECT_NEAR(mid->taken[0].amount, 50, 0.01f);
  EXPECT_TRUE(far->taken.empty());
  EXPECT_EQ(blast->damagedCount(), 2);
  // A second call on the same blast must change nothing; a repeat would add another entry to
  // near->taken.
  blast->Detonate();
  EXPECT_EQ(near->taken.size(), 1u) << "it goes off once";
}

TEST_F(ExplosionTest, WhatHidesBehindCoverIsNeitherHurtNorPushedUnlessSightIsNotChecked) {
  DamageLog* open = Post("Open", -4);
  DamageLog* hidden = Post("Hidden", 4);
  auto* hiddenBody = hidden->gameObject().AddComponent<Rigidbody>();
  hiddenBody->SetUseGravity(false);
  Box("Cover", {2, 0, 0}, {0.3f, 3, 3});
  GameObject* crate = Box("Crate", {0, 0, -3}, {1, 1, 1});
  auto* crateBody = crate->AddComponent<Rigidbody>();
  crateBody->SetUseGravity(false);

  Explosion* blast = Blast({0, 0, 0});
  // Blast left this at 0. With no upward lift the push stays on the line from the centre to the
  // crate, so x can be expected to be 0.
  blast->force = 6;
  blast->upwardLift = 0;
  blast->Detonate();
  EXPECT_EQ(open->taken.size(), 1u);
  EXPECT_TRUE(hidden->taken.empty()) << "behind the cover";
  EXPECT_EQ(hiddenBody->velocity(), Vec3(0));
  // The crate's near face is 2.5 out: 0.75 of the force, straight away from the centre.
  EXPECT_NEAR(crateBody->velocity().z, -4.5f, 0.05f);
  EXPECT_NEAR(crateBody->velocity().x, 0, 0.05f);
  EXPECT_EQ(blast->pushedCount(), 1) << "the crate alone: the hidden post is behind the cover";

  // A new blast is needed because the first one is spent. Its force is still 0, so only the damage
  // is compared here.
  Explosion* blind = Blast({0, 0, 0});
  blind->lineOfSight = false;
  blind->Detonate();
  EXPECT_EQ(hidden->taken.size(), 1u) << "without the sight check, cover does not help";
}

TEST_F(ExplosionTest, ANearCameraShakesAndAFarOneDoesNot) {
  GameObject* eye = t->CreateObject("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  auto* shake = eye->AddComponent<CameraShake>();
  eye->transform().SetPosition({0, 0, -10});
  Explosion* blast = Blast({0, 0, 0});
  blast->shakeRadius = 20;
  blast->shake = 0.8f;
  blast->Detonate();
  // The camera is 10 out of a shake radius of 20, so it gets 0.8 * (1 - 10 / 20) = 0.4.
  EXPECT_NEAR(shake->trauma(), 0.4f, 1e-4f) << "halfway out: half the trauma";
  // Taken before any frame runs, while the trauma has not yet turned the camera.
  const Quat still = eye->transform().rotation();
  t.Frames(1);
  EXPECT_NE(eye->transform().rotation(), still) << "it shakes";
  t.Seconds(1);
  EXPECT_EQ(shake->trauma(), 0);
  // One more frame after the trauma has reached 0 lets the camera come back to rest. The dot
  // product of two equal unit rotations is 1, which allows for rounding where an exact comparison
  // would not.
  t.Frames(1);
  EXPECT_NEAR(glm::dot(eye->transform().rotation(), still), 1, 1e-5f) << "and settles where it was";

  eye->transform().SetPosition({0, 0, -30});
  Blast({0, 0, 0})->Detonate();
  EXPECT_EQ(shake->trauma(), 0);
}

TEST_F(ExplosionTest, ABrokenBarrelSetsOffTheNextAndFliesApartIntoItsOwnParts) {
  // Two barrels of two parts each, 3 apart; the first one's blast reaches the second.
  Destructible* barrels[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* barrel =
        Box("Barrel" + std::to_string(i + 1), {3.0f * static_cast<float>(i), 0, 0}, {1, 2, 1});
    // Kept inactive until the parts, health and explosion are in place, so that Destructible does
    // not become active half set up.
    barrel->SetActive(false);
    for (const char* part : {"Drum", "Lid"}) {
      GameObject* piece = t->CreateObject(part, barrel);
      piece->transform().SetLocalScale({0.9f, part[0] == 'D' ? 1.8f : 0.1f, 0.9f});
      piece->AddComponent<MeshRenderer>()->SetMesh("Cylinder");
    }
    auto* breakable = barrel->AddComponent<Destructible>();
    // The first barrel survives one hit of 20 and breaks on the second. The other has only 5, less
    // than the 40 / 6 = 6.7 or so that reaches it from the first one's blast.
    breakable->maxHealth = i == 0 ? 30 : 5;
    breakable->explosion = {"Blast"};
    barrel->SetActive(true);
    barrels[i] = breakable;
  }
  int destroyed = 0;
  barrels[1]->onDestroyed.AddListener([&] { ++destroyed; });
  barrels[0]->TakeDamage({20, DamageKind::Bullet});
  EXPECT_FALSE(barrels[0]->destroyed());
  EXPECT_FLOAT_EQ(barrels[0]->health(), 10);
  // The whole chain runs inside this call: the first barrel breaks, its blast damages the second,
  // and that one breaks too. Both objects last until the end of the frame, so the pointers can
  // still be read below.
  barrels[0]->TakeDamage({20, DamageKind::Bullet});
  EXPECT_TRUE(barrels[0]->destroyed());
  EXPECT_TRUE(barrels[1]->destroyed())
      << "the blast (40 at the centre, a sixth of it 2.5 out) broke the next";
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(t.log().Contains("Barrel1 destroyed"));
  EXPECT_TRUE(t.log().Contains("Barrel2 destroyed"));

  FragmentPool& pool = FragmentPool::Of(t.rt());
  EXPECT_EQ(pool.aliveCount(), 4u) << "two parts of each barrel";
  std::vector<MeshRenderer*> looks;
  for (GameObject* obj : t->objects())
    if (obj->name() == "Fragment")
      if (auto* look = obj->GetComponentInChildren<MeshRenderer>()) looks.push_back(look);
  ASSERT_EQ(looks.size(), 4u);
  float tallest = 0;
  for (MeshRenderer* look : looks) {
    EXPECT_EQ(look->mesh(), "Cylinder");
    // The renderer sits on a child and the collider on the piece itself, hence the step to the
    // parent. Taking the largest height picks out the drums, since a lid is only 0.1 * 2 = 0.2
    // tall.
    tallest =
        std::max(tallest, look->transform().parent()->gameObject().GetComponent<BoxCollider>()->size().y);
  }
  EXPECT_NEAR(tallest, 3.6f, 1e-3f)
      << "a drum of scale 1.8 is a cylinder twice as tall: its piece's box is too";
  t.Frames(1);
  EXPECT_EQ(t->Find("Barrel1"), nullptr) << "removed at the end of the frame";
}

TEST_F(ExplosionTest, ThePoolKeepsItsCapOfPiecesAndEachShrinksAwayAndIsGoneAfterItsLifetime) {
  Box("Floor", {0, -1, 0}, {40, 1, 40});
  FragmentPool& pool = FragmentPool::Of(t.rt());
  // Set before the blast, with fewer places than the eight shards, so the last three must take
  // over the pieces thrown first. That is why only five are ever made.
  pool.capacity = 5;
  Explosion* blast = Blast({0, 0, 0});
  blast->fragments.shards = 8;
  blast->fragments.lifetime = 2;
  blast->fragments.fadeTime = 0.5f;
  blast->Detonate();
  EXPECT_EQ(pool.aliveCount(), 5u) << "eight thrown, five alive: the oldest went again";
  EXPECT_EQ(pool.madeCount(), 5u);

  t.Seconds(1);
  GameObject* piece = nullptr;
  for (GameObject* obj : t->objects())
    if (obj->name() == "Fragment") piece = obj;
  ASSERT_NE(piece, nullptr);
  Transform& look = *piece->transform().GetChild(0);
  // One second in, the fade has not begun: it covers the last 0.5 of the 2 seconds, from 1.5 on.
  // This is therefore the full size, and at 1.75 seconds half of it should be left.
  const float full = look.localScale().x;
  EXPECT_GT(glm::length(piece->transform().position()), 0.5f) << "thrown out";
  t.Seconds(0.75f);  // halfway through the fade
  EXPECT_NEAR(look.localScale().x, full * 0.5f, full * 0.05f);
  t.Seconds(0.3f);
  EXPECT_EQ(pool.aliveCount(), 0u) << "all gone after two seconds";
  EXPECT_EQ(pool.fragmentCount(), 0u);

  // A second blast reuses the hidden pieces.
  Blast({0, 0, 0})->fragments.shards = 3;
  // Nobody calls Detonate here: the blast goes off by itself during this frame, after shards was
  // set to 3. The made count staying at 5 shows that the hidden pieces were used again.
  t.Frames(1);
  EXPECT_EQ(pool.aliveCount(), 3u);
  EXPECT_EQ(pool.madeCount(), 5u);
}

}  // namespace
}  // namespace ih::test
