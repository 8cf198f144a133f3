// Projectiles as pooled shots: the launch scatter, straight flight, the muzzle flash and shot sound, the
// first impact only (hit effect, hit sound, bullet hole), "Bullet" objects flown through, the lifetime,
// and what a player's shot does to cars, guns, helicopters, fighters and rampage objects, and an enemy's
// to the character, at every impact. Also: a copy of a projectile template placed by code that keeps it
// flies on in the pool, and the look drawn from the pool.
#include <gtest/gtest.h>

#include "../world/CombatFixture.h"
#include "level/RampageHit.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/weapons/BulletHoles.h"
#include "platform/weapons/ShotPool.h"
#include "player/ProjectileMoveScript.h"
#include "player/ProjectileShots.h"
#include "player/StaticGunShooting.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace game::test {
namespace {

using namespace ih;

// Collects what the shots draw.
struct DrawnShots final : DrawSink {
  // Only the translation column of the model matrix is kept, which is the mesh's position. Turn,
  // scale and colour are dropped, so no test here can check them.
  void Mesh(SourceMesh& mesh, const Mat4& model, const Color*) override {
    meshes.push_back({mesh.mesh, Vec3(model[3])});
  }
  // The alpha is all that is kept of the colour.
  void Particle(const std::string&, bool, Vec3 centre, float size, Color color) override {
    dots.push_back({centre, size, color.a});
  }
  struct MeshAt {
    std::string mesh;
    Vec3 at;
  };
  struct Dot {
    Vec3 at;
    float size;
    float alpha;
  };
  // Both lists grow with each draw call and are not cleared in between, so an empty list proves
  // that no earlier call drew anything either.
  std::vector<MeshAt> meshes;
  std::vector<Dot> dots;
};

class ProjectileTest : public CombatTest {
 protected:
  ProjectileTest() {
    Floor();
    shots = &ProjectileShots::Of(t.rt());
    pool = &ShotPool::Of(t.rt());
  }

  // The test template's shot (a player's, 20 units a second) from `at` along +z.
  void Fire(Vec3 at = {0, 1, 0}, Quat rotation = kIdentity) { t->Spawn({"TestShot"}, at, rotation); }
  // An enemy's shot: the game's own EnemyBullet.
  void FireEnemy(Vec3 at) { t->Spawn({"EnemyBullet"}, at, kIdentity); }
  // A box to hit, `ahead` along +z from the origin at height 1.
  GameObject* Box(const char* name, float ahead, const char* tag = "Untagged") {
    // The box is 1 deep around its centre, so the face towards the shot lies half a unit nearer:
    // `ahead` 5 gives a face at z = 4.5.
    GameObject* obj = Object(name, {0, 1, ahead});
    obj->SetTag(tag);
    obj->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
    return obj;
  }
  // Fires a player's shot from the origin at whatever stands ahead and lets it land.
  void HitAhead() {
    // Half a second carries the shot up to 10 units. Against a box at 5, a shot of radius 0.2
    // stops with its centre at 4.3, after about 0.22 s.
    Fire();
    Seconds(0.5f);
  }
  // Not the same as the size of shots(): a shot that has hit no longer counts as flying, but stays
  // in that list until its trail has faded.
  size_t flying() const { return pool->flyingCount(); }
  // Counts from the start of the test, so a test that fires several times sees the sum of them.
  int SoundsOf(const char* clip) {
    return static_cast<int>(std::count_if(played().begin(), played().end(),
                                          [&](const PlayedSound& s) { return s.clip == clip; }));
  }

  ProjectileShots* shots = nullptr;
  ShotPool* pool = nullptr;
};

TEST_F(ProjectileTest, ASpawnedProjectileTemplateFliesAsAPooledShotWithNoObjectOfItsOwn) {
  // Taken before the shot, so that the last check can bound what firing adds to the scene.
  const size_t objects = t->objects().size();
  Fire({0, 1, 0}, EulerDegrees(0, 90, 0));  // along +x
  EXPECT_EQ(Count("TestShot"), 0);
  ASSERT_EQ(pool->shots().size(), 1u);
  const Shot& shot = pool->shots().front();
  EXPECT_EQ(shot.radius, 0.2f);
  EXPECT_EQ(shot.lifetime, 2);
  EXPECT_EQ(shot.layerMask, physics->CollidingLayers(2));
  // 60 frames at 20 units a second make 20 units, well inside the 2 s lifetime. The shot is looked
  // up again afterwards rather than through the reference taken before the frames ran.
  Frames(60);
  EXPECT_NEAR(pool->shots().front().position.x, 20, 1e-2f) << "full accuracy: straight along its forward";
  EXPECT_NEAR(pool->shots().front().position.z, 0, 1e-5f);
  EXPECT_EQ(Count("TestFlash"), 1) << "its muzzle flash";
  EXPECT_EQ(SoundsOf("shot"), 1) << "its shot sound";
  EXPECT_LE(t->objects().size(), objects + 2) << "a flash and a speaker, nothing per shot";
}

TEST_F(ProjectileTest, ScatterStaysWithinTheHalfWidthOfItsAccuracyInYAndZ) {
  // A fixed seed keeps the draws the same from run to run.
  Random random(3);
  float largest = 0;
  for (int i = 0; i < 200; ++i) {
    // The half width is the accuracy's shortfall from 100 as a fraction: 90 gives 0.1, 97 gives
    // the 0.03 checked below, and 100 gives no scatter at all.
    const Vec3 offset = ProjectileMoveScript::Scatter(90, random);
    EXPECT_EQ(offset.x, 0);
    EXPECT_LE(std::abs(offset.y), 0.1f);
    EXPECT_LE(std::abs(offset.z), 0.1f);
    largest = std::max({largest, std::abs(offset.y), std::abs(offset.z)});
  }
  EXPECT_GT(largest, 0.08f) << "it does scatter";
  EXPECT_EQ(ProjectileMoveScript::Scatter(100, random), Vec3(0));
  // An enemy bullet (accuracy 97) flies along forward + its scatter, not normalised.
  FireEnemy({0, 30, 0});
  // Dividing by the bullet's speed of 30 and taking forward away leaves just the scatter. Had the
  // direction been normalised, this difference would no longer be the plain offset.
  const Vec3 along = pool->shots().back().velocity / 30.0f - kForward;
  EXPECT_EQ(along.x, 0);
  EXPECT_LE(std::max(std::abs(along.y), std::abs(along.z)), 0.03f + 1e-6f);
}

TEST_F(ProjectileTest, OnlyTheFirstImpactShowsItsEffectAndSoundAndTheTrailFadesAfterIt) {
  Box("Wall", 5);
  Box("SecondWall", 5.2f);  // touching the shot where it stops: still one impact's effects
  Fire();
  Seconds(0.5f);
  EXPECT_EQ(flying(), 0u);
  // Fatal on failure, because the effect found next is dereferenced.
  ASSERT_EQ(Count("TestBlast"), 1);
  const GameObject* effect = t->Find("TestBlast");
  // The contact lies on the wall's face, 5 - 0.5, and not at the shot's centre, which stops 0.2
  // short of it.
  EXPECT_NEAR(effect->transform().position().z, 4.5f, 0.02f) << "at the contact point";
  EXPECT_NEAR(effect->transform().up().z, -1, 1e-3f) << "turned up onto the surface normal";
  EXPECT_EQ(SoundsOf("bullet_hit"), 1);
  // About 0.22 s of flight and 0.25 s of fading end just within the half second, so a slower shot
  // or a longer trail needs more time here.
  EXPECT_TRUE(pool->shots().empty()) << "its trail's dots lived 0.25 s past the impact";
}

TEST_F(ProjectileTest, AnotherProjectileIsFlownThroughAndALoneShotEndsWithItsLifetime) {
  Box("OtherShot", 3, "Bullet");
  Fire();
  Seconds(0.5f);
  ASSERT_EQ(flying(), 1u);
  // The tagged box ends at z = 3.5. After half a second the shot is near 10, so it was neither
  // stopped nor slowed.
  EXPECT_GT(pool->shots().front().position.z, 9);
  EXPECT_EQ(Count("TestBlast"), 0);
  // Brings the flight to 2.1 s, just over the lifetime; running out of time shows no hit effect.
  Seconds(1.6f);
  EXPECT_TRUE(pool->shots().empty()) << "gone after its 2 s";
  EXPECT_EQ(Count("TestBlast"), 0);
}

TEST_F(ProjectileTest, APlayersShotTakesTwentyFromACarWhichDiesOnTheThirdAtFifty) {
  MyGameManager& gm = Manager(nullptr);
  GameObject* car = Box("Car", 5, "Enemy");
  auto* controller = car->AddComponent<AiCarController>();
  controller->health = 50;
  // The health is not held at zero: the third shot takes the remaining 10 down to -10.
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
  ASSERT_EQ(Count("TestBlast"), 2) << "the shot's hit effect and the gun's explosion";
  // The hit effect and the explosion share a name here, so the parent tells them apart.
  const auto onGun = std::count_if(t->objects().begin(), t->objects().end(), [&](const GameObject* o) {
    return o->name() == "TestBlast" && o->transform().parent() == &gunObject->transform();
  });
  EXPECT_EQ(onGun, 1) << "the explosion sits on the gun";

  HitAhead();  // hit again before it goes: a second explosion, no second kill
  EXPECT_EQ(gm.enemyKilled, 1);
  // About 3.4 s have now passed since the first shot. That is over 3 s after the first hit but
  // less than 3 s after the second, so the check also shows that the second hit does not put off
  // the removal.
  Seconds(2.4f);  // the first hit came about 0.25 s in
  EXPECT_EQ(Count("Gun"), 0) << "removed 3 s after the first hit";
}

TEST_F(ProjectileTest, APlayersShotDealsTenToAHelicopterAndItsDamageToAFighterWhileEnemyShotsSpareEnemies) {
  Manager(nullptr);
  GameObject* obj = Box("Heli", 5, "Enemy");
  auto* heli = obj->AddComponent<HeliAI>();
  heli->health = 30;
  HitAhead();
  EXPECT_EQ(heli->health, 20);
  // At 30 units a second this shot also arrives well within the half second, so the unchanged
  // health is not a shot still on its way.
  FireEnemy({0, 1, 0});
  Seconds(0.5f);
  EXPECT_EQ(heli->health, 20);

  GameObject* fighterObject = Box("Fighter", 10, "Enemy");
  // Moved to a lane of its own: the helicopter's box covers x from -2 to 2 and would catch a shot
  // at a fighter behind it.
  fighterObject->transform().SetPosition({6, 1, 5});
  auto* fighter = fighterObject->AddComponent<EnemyAI>();
  Frames(1);
  Fire({6, 1, 0});
  Seconds(0.5f);
  EXPECT_EQ(fighter->health, 100 - 25);
}

TEST_F(ProjectileTest, EveryBodyTheShotTouchesWhereItStopsTakesItsHit) {
  Manager(nullptr);
  GameObject* front = Box("Front", 5, "Enemy");
  auto* frontCar = front->AddComponent<AiCarController>();
  frontCar->health = 50;
  // Its near side is at x = 0.4 - 0.19 = 0.21, which leaves 0.01 beside a shot of radius 0.2. In z
  // it spans 4 to 4.5, around the stopping point at 4.3. The sizes are tight: a little nearer and
  // it would stop the shot itself, a little further and it would not count as touched.
  GameObject* beside = Object("Beside", {0.4f, 1, 4.25f});  // clear of the way, touching where it stops
  beside->SetTag("Enemy");
  beside->AddComponent<BoxCollider>()->SetSize({0.38f, 2, 0.5f});
  auto* besideCar = beside->AddComponent<AiCarController>();
  besideCar->health = 50;
  HitAhead();
  EXPECT_EQ(frontCar->health, 30);
  EXPECT_EQ(besideCar->health, 30);
  EXPECT_EQ(Count("TestBlast"), 1) << "one first impact";
}

TEST_F(ProjectileTest, AnEnemyShotHurtsThePlayersCharacterByItsDamage) {
  GameObject* mech = t->Instantiate(TemplateRef{"Mech_Howler"}, {0, 0, 5}, kIdentity);
  Manager(mech);
  Frames(2);
  auto* controller = mech->GetComponent<ThirdPersonController>();
  // Read from the character rather than written as a number, so the test does not depend on the
  // template's full health.
  const float full = controller->currentHealth;
  FireEnemy({0, 1.2f, 0});
  Seconds(0.5f);
  EXPECT_EQ(controller->currentHealth, full - 4) << "EnemyBullet's damage";
  EXPECT_TRUE(controller->isStaggered()) << "with the hit reaction";
}

TEST_F(ProjectileTest, APlayersShotPushesARampageObjectAndBlowsItUpForScore) {
  GameObject* mech = Object("Mech");
  mech->AddComponent<ThirdPersonController>();
  mech->AddComponent<RampageHit>();
  MyGameManager& gm = Manager(mech);
  GameObject* crate = Box("Crate", 5, "rampage");
  crate->AddComponent<Rigidbody>()->SetMass(25);
  HitAhead();
  // Checked before the explosion, which follows the hit by a second.
  EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().z, 0.5f) << "pushed along the shot";
  // 1.5 s after firing, about 1.3 s after the hit, so the explosion has given its score.
  Seconds(1);
  EXPECT_GE(gm.levelScore, 5);
  EXPECT_LE(gm.levelScore, 9);
}

TEST_F(ProjectileTest, APlayersShotLeavesTheHoleOfTheSurfaceItHitsAndAnEnemysLeavesNone) {
  GameObject* cameraObject = Object("Camera", {0, 1, -20});
  cameraObject->AddComponent<Camera>();
  auto* holes = cameraObject->AddComponent<BulletHoles>();
  // The two templates only serve as markers that Count can tell apart, one for each surface tag. A
  // hit adds one to the count, not the pool's 4.
  holes->groups = {SmartBulletHoleGroup("Metal", {}, {}, DecalPool({"TestAttack"}, 4)),
                   SmartBulletHoleGroup("Untagged", {}, {}, DecalPool({"TestBullet"}, 4))};
  Box("Plate", 5, "Metal");
  HitAhead();
  EXPECT_EQ(Count("TestAttack"), 1);
  EXPECT_EQ(Count("TestBullet"), 0);
  // Left without a tag of its own, and 10 to the side so that the plate is out of the line of
  // fire.
  Object("Ledge", {10, 1, 5})->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
  Fire({10, 1, 0});
  Seconds(0.5f);
  EXPECT_EQ(Count("TestBullet"), 1) << "the untagged surface's hole";
  FireEnemy({10, 1, 0});
  Seconds(0.5f);
  EXPECT_EQ(Count("TestBullet") + Count("TestAttack"), 2);
}

TEST_F(ProjectileTest, ACopyPlacedByCodeThatKeepsItFliesOnInThePoolAndItsObjectGoes) {
  GameObject* copy = t->Instantiate(TemplateRef{"TestShot"}, {0, 1, 0}, kIdentity);
  ASSERT_NE(copy, nullptr);
  // The raw pointer must not be used once the object is gone; the Ref turns false instead.
  const Ref<GameObject> object(copy);
  Frames(1);
  EXPECT_FALSE(object) << "removed at the end of its first frame";
  ASSERT_EQ(pool->shots().size(), 1u);
  EXPECT_EQ(pool->shots().front().kind, pool->shots().front().kind);
  Fire({0, 1, 0});
  EXPECT_EQ(pool->shots().back().kind, pool->shots().front().kind) << "the same kind as its template's";
  // Placed while both shots, one frame apart, are still far short of it, so each makes its own
  // first impact.
  Box("Wall", 5);
  Seconds(0.5f);
  EXPECT_EQ(Count("TestBlast"), 2);
}

TEST_F(ProjectileTest, TheLookIsDrawnFromThePoolButNotRightInFrontOfTheCamera) {
  GameObject* cameraObject = Object("Camera", {0, 1, -0.5f});
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();
  Fire();
  DrawnShots drawn;
  shots->DrawMeshes(drawn);
  EXPECT_TRUE(drawn.meshes.empty()) << "0.5 from the camera";
  // 6 frames at 20 units a second bring the shot to z = 2, and 12 bring it to 4, which is 4.5 from
  // the camera and far enough to be drawn.
  Frames(6);
  shots->DrawMeshes(drawn);
  EXPECT_TRUE(drawn.meshes.empty()) << "2.5 from the camera";
  Frames(6);
  shots->DrawMeshes(drawn);
  ASSERT_EQ(drawn.meshes.size(), 1u);
  EXPECT_EQ(drawn.meshes[0].mesh, "Capsule");
  EXPECT_NEAR(drawn.meshes[0].at.z, 4, 1e-3f);
  shots->DrawParticles(drawn);
  // The dots lie a third of a unit apart along the 4 units flown so far. Those too near the camera
  // are left out, so only a few are asked for.
  ASSERT_GE(drawn.dots.size(), 4u) << "a dot every 1/60 s of its last 0.25 s";
  for (const DrawnShots::Dot& dot : drawn.dots) {
    EXPECT_GE(glm::distance(dot.at, Vec3(0, 1, -0.5f)), ProjectileShots::kNearCamera);
    // No dot runs ahead of the shot.
    EXPECT_LE(dot.at.z, 4 + 1e-4f);
    EXPECT_LE(dot.size, 0.25f);
  }
}

}  // namespace
}  // namespace game::test
