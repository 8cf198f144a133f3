/*
 * Holds what an impact does and how a launch is scattered; the flight itself belongs to
 * ProjectileShots. Start hands an object carrying this script to the pool, and the pool's shots
 * call Hit for what they strike, other projectiles excepted. Hit picks the side from the tag and
 * passes on to PlayerHit or EnemyHit. Enemies and characters are looked up through the parents of
 * the struck object, since a collider may sit below the component that takes the damage.
 */
#include "player/ProjectileMoveScript.h"

#include "level/MyGameManager.h"
#include "level/RampageHit.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "player/ProjectileArchetype.h"
#include "player/ProjectileShots.h"
#include "player/StaticGunShooting.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace game {

using namespace ih;

namespace {

constexpr const char* kRampageTag = "rampage";
constexpr const char* kEnemyTag = "Enemy";

void PlayerHit(const ProjectileSettings& settings, Vec3 forward, GameObject& other) {
  MyGameManager* manager = MyGameManager::instance.get();
  if (other.CompareTag(kRampageTag)) {
    // The vertical part of the aim is replaced by the lift: a shot along (0, 0, 1) pushes with (0,
    // 400, 2000).
    if (Rigidbody* body = other.GetComponent<Rigidbody>())
      body->AddForce(Vec3(forward.x, ProjectileMoveScript::kRampageLift, forward.z) *
                     ProjectileMoveScript::kRampagePush);
    GameObject* character = manager ? manager->ActivePlayer() : nullptr;
    if (RampageHit* rampage = character ? character->GetComponent<RampageHit>() : nullptr)
      rampage->RequestExplosion(other);
    return;
  }
  if (!other.CompareTag(kEnemyTag)) return;
  if (AiCarController* car = other.GetComponentInParent<AiCarController>())
    car->health -= ProjectileMoveScript::kCarDamage;
  if (StaticGunShooting* gun = other.GetComponentInParent<StaticGunShooting>()) {
    GameObject& gunObject = gun->gameObject();
    if (manager && manager->ExplosionPrefab)
      RT().Instantiate(manager->ExplosionPrefab, gunObject.transform().position(), kIdentity, &gunObject);
    // The gun stays in the scene for the delay and can be hit again meanwhile; isDead lets only
    // the first hit count as a kill.
    RT().Destroy(&gunObject, ProjectileMoveScript::kGunRemovalDelay);
    if (!gun->isDead) {
      if (manager)
        manager->EnemyKilledIncremental(1);
      else
        Log("ProjectileMoveScript: no game manager in this scene; the gun's kill is not counted");
    }
    gun->isDead = true;
  }
  if (HeliAI* heli = other.GetComponentInParent<HeliAI>())
    heli->MakeDamage(ProjectileMoveScript::kHeliDamage);
  if (settings.damage > 0)
    if (EnemyAI* fighter = other.GetComponentInParent<EnemyAI>())
      fighter->TakeDamage(settings.damage, manager ? manager->ActivePlayer() : nullptr);
}

void EnemyHit(const ProjectileSettings& settings, Vec3 position, GameObject& other) {
  if (settings.damage <= 0) return;
  if (ThirdPersonController* character = other.GetComponentInParent<ThirdPersonController>())
    character->TakeDamage(settings.damage, position);
}

}  // namespace

void ProjectileMoveScript::Fields(FieldVisitor& v) {
  v("speed", speed);
  v("accuracy", accuracy);
  v("fireRate", fireRate);
  v("muzzlePrefab", muzzlePrefab);
  v("hitPrefab", hitPrefab);
  v("shotSFX", shotSFX);
  v("hitSFX", hitSFX);
  v("trails", trails);
  v("speedRandomness", speedRandomness);
  v("thisTag", thisTag);
  v("damage", damage);
  v("lifetime", lifetime);
}

void ProjectileMoveScript::Start() {
  ProjectileShots::Of(RT()).TakeOver(*this);
}

Vec3 ProjectileMoveScript::Scatter(float accuracy, Random& random) {
  // Exactly 100 returns before any draw, so such a shot leaves the random sequence untouched.
  if (accuracy == 100) return Vec3(0);
  // An accuracy of 90 gives 0.1, so each part of the scatter lies between -0.1 and 0.1.
  const float halfWidth = 1 - accuracy / 100;
  const auto draw = [&] {
    const float u = random.Range(-halfWidth, halfWidth);
    return random.Chance(0.5f) ? -u : u;
  };
  // Two statements fix the order of the draws; as arguments of one call their order would be
  // unspecified.
  const float u1 = draw();
  const float u2 = draw();
  return Vec3(0, u1, u2);
}

void ProjectileMoveScript::Hit(const ProjectileSettings& settings, Vec3 forward, Vec3 position,
                               GameObject& other) {
  // Any tag other than the player's counts as the enemy's side.
  if (settings.thisTag == kPlayerSide)
    PlayerHit(settings, forward, other);
  else
    EnemyHit(settings, position, other);
}

}  // namespace game
