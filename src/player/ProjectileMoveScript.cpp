/*
 * Carries a projectile from launch to removal. Start fixes a random offset, and Update moves the
 * transform along forward plus that offset until a contact or the lifetime ends the flight. Both
 * endings share the collided flag: an impact sets it so that its effects run once and the expiry
 * is skipped afterwards. Damage is dealt per contact, outside that guard, and thisTag decides
 * which targets can suffer it.
 */
#include "player/ProjectileMoveScript.h"

#include "level/MyGameManager.h"
#include "level/RampageHit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/weapons/BulletHoles.h"
#include "player/StaticGunShooting.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace game {

using namespace ih;

namespace {

constexpr const char* kRampageTag = "rampage";
constexpr const char* kEnemyTag = "Enemy";
constexpr float kEffectFallback = 2;  // seconds an effect without a particle system stays

// The particle system of an effect: on the effect itself, else on its first child.
ParticleSystem* EffectParticles(GameObject& effect) {
  if (ParticleSystem* own = effect.GetComponent<ParticleSystem>()) return own;
  Transform* first = effect.transform().GetChild(0);
  return first ? first->gameObject().GetComponent<ParticleSystem>() : nullptr;
}

// Removes an effect once its particle system's cycle is over.
void RemoveAfterItsCycle(GameObject& effect) {
  const ParticleSystem* particles = EffectParticles(effect);
  // The length is read now and the removal scheduled: a system with a duration of 1.5 goes after
  // 1.5 seconds, an effect without one after 2.
  RT().Destroy(&effect, particles ? particles->duration : kEffectFallback);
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

// Scatter has to run before ShowMuzzle, which turns the flash along the offset drawn there.
void ProjectileMoveScript::Start() {
  Scatter();
  if (muzzlePrefab) ShowMuzzle();
  if (shotSFX)
    if (AudioSource* source = gameObject().GetComponent<AudioSource>()) source->PlayOneShot(shotSFX);
}

// An accuracy of 100 leaves the offset at zero. An accuracy of 90 becomes a half-width of 0.1, so
// the y and z offsets each fall within -0.1 to 0.1; at speed 50, a y offset of 0.1 lifts the path
// by 5 units per second.
void ProjectileMoveScript::Scatter() {
  if (accuracy == 100) return;
  accuracy = 1 - accuracy / 100;
  Random& random = RT().random();
  const auto draw = [&] {
    const float u = random.Range(-accuracy, accuracy);
    return random.Chance(0.5f) ? -u : u;
  };
  const float u1 = draw();
  const float u2 = draw();
  offset = Vec3(0, u1, u2);
}

void ProjectileMoveScript::ShowMuzzle() {
  GameObject* muzzle = RT().Instantiate(muzzlePrefab, transform().position(), kIdentity);
  if (!muzzle) return;
  muzzle->transform().SetForward(transform().forward() + offset);
  RemoveAfterItsCycle(*muzzle);
}

void ProjectileMoveScript::Update() {
  const float dt = Time().deltaTime;
  if (speed != 0)
    transform().SetPosition(transform().position() + (transform().forward() + offset) * speed * dt);
  age_ += dt;
  // The collided test keeps an expired lifetime from removing a projectile that an impact has
  // already scheduled for removal.
  if (lifetime > 0 && age_ >= lifetime && !collided) {
    collided = true;
    RT().Destroy(&gameObject());
  }
}

void ProjectileMoveScript::OnContactBegin(const Contact& contact) {
  GameObject* other = contact.other;
  // Projectiles pass through one another.
  if (!other || other->CompareTag(kBulletTag)) return;
  // The impact effects run for the first contact, but the hit handlers below run for each one, so
  // two targets touched before the removal are both affected.
  if (!collided) FirstImpact(contact);
  if (playerSide())
    PlayerHit(*other);
  else
    EnemyHit(*other);
}

void ProjectileMoveScript::FirstImpact(const Contact& contact) {
  collided = true;
  if (hitSFX)
    if (AudioSource* source = gameObject().GetComponent<AudioSource>()) source->PlayOneShot(hitSFX);
  for (const Ref<GameObject>& ref : trails) {
    GameObject* trail = ref.get();
    if (!trail) continue;
    // Detached before the projectile goes, since a child would be destroyed along with its parent.
    trail->transform().SetParent(nullptr);
    if (ParticleSystem* particles = trail->GetComponent<ParticleSystem>()) {
      particles->Stop();
      // Leaves time for the last particle to die: a duration of 1 and a start lifetime of 0.5 give
      // 1.5 seconds.
      RT().Destroy(trail, particles->duration + particles->startLifetime);
    } else {
      RT().Destroy(trail);
    }
  }
  // Zero speed ends the movement made by Update, and the kinematic body ends the movement made by
  // physics; both are needed for a full stop.
  speed = 0;
  if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) body->SetKinematic(true);

  // A contact without points falls back to the projectile's own position and a normal facing back
  // along its flight.
  const bool touched = !contact.points.empty();
  const Vec3 point = touched ? contact.points[0].point : transform().position();
  const Vec3 normal = touched ? contact.points[0].normal : -transform().forward();
  const Quat rotation = FromToRotation(kUp, normal);
  if (hitPrefab)
    if (GameObject* effect = RT().Instantiate(hitPrefab, point, rotation)) RemoveAfterItsCycle(*effect);
  // The player's gun marks what it hits with the holes of the main camera's weapon.
  if (playerSide())
    if (Camera* camera = Camera::main())
      if (BulletHoles* holes = camera->gameObject().GetComponent<BulletHoles>())
        holes->Place(*contact.other, point, normal);
  // The hit handler called after this still reads the transform, so the code relies on the object
  // lasting until the end of the frame.
  RT().Destroy(&gameObject());
}

// Rampage objects are dealt with first and return early. For enemies the car, gun, helicopter and
// fighter checks are independent, and each searches the parents too, because the collider hit may
// be a part of the whole.
void ProjectileMoveScript::PlayerHit(GameObject& other) {
  MyGameManager* manager = MyGameManager::instance.get();
  if (other.CompareTag(kRampageTag)) {
    if (Rigidbody* body = other.GetComponent<Rigidbody>()) {
      const Vec3 f = transform().forward();
      // The flight's own vertical part is replaced by the fixed lift: a forward of (0, -0.6, 0.8)
      // pushes with (0, 400, 1600), upward even from a falling shot.
      body->AddForce(Vec3(f.x, kRampageLift, f.z) * kRampagePush);
    }
    GameObject* character = manager ? manager->ActivePlayer() : nullptr;
    if (RampageHit* rampage = character ? character->GetComponent<RampageHit>() : nullptr)
      rampage->RequestExplosion(other);
    return;
  }
  if (!other.CompareTag(kEnemyTag)) return;
  if (AiCarController* car = other.GetComponentInParent<AiCarController>()) car->health -= kCarDamage;
  if (StaticGunShooting* gun = other.GetComponentInParent<StaticGunShooting>()) {
    GameObject& gunObject = gun->gameObject();
    if (manager && manager->ExplosionPrefab)
      RT().Instantiate(manager->ExplosionPrefab, gunObject.transform().position(), kIdentity, &gunObject);
    RT().Destroy(&gunObject, kGunRemovalDelay);
    // The gun stays for 3 seconds after a hit; isDead keeps further hits in that time from
    // counting another kill.
    if (!gun->isDead) {
      if (manager)
        manager->EnemyKilledIncremental(1);
      else
        Log("ProjectileMoveScript: no game manager in this scene; the gun's kill is not counted");
    }
    gun->isDead = true;
  }
  if (HeliAI* heli = other.GetComponentInParent<HeliAI>()) heli->MakeDamage(kHeliDamage);
  if (damage > 0)
    if (EnemyAI* fighter = other.GetComponentInParent<EnemyAI>())
      fighter->TakeDamage(damage, manager ? manager->ActivePlayer() : nullptr);
}

void ProjectileMoveScript::EnemyHit(GameObject& other) {
  if (damage <= 0) return;
  if (ThirdPersonController* character = other.GetComponentInParent<ThirdPersonController>())
    character->TakeDamage(damage, transform().position());
}

}  // namespace game
