#include "level/RampageHit.h"

#include "level/MyGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace ih;

namespace {
constexpr float kPushForce = 2000;
constexpr float kPushLift = 0.2f;     // upward share of the push direction
constexpr float kExplosionDelay = 1;  // seconds from the hit
constexpr float kRemovalDelay = 4;    // seconds from the explosion
constexpr float kImpactVolume = 3;
constexpr float kExplosionVolume = 8;
constexpr size_t kImpactClips[] = {1, 2};
constexpr size_t kExplosionClip = 4;
constexpr int kScoreMin = 5;
constexpr int kScoreMax = 9;

MyGameManager* Manager() {
  MyGameManager* manager = MyGameManager::instance.get();
  if (!manager) Log("RampageHit: no game manager in this scene; no sound and no score");
  return manager;
}
}  // namespace

void RampageHit::Describe(TypeBuilder<RampageHit>& t) {
  t.Op<&RampageHit::Explode>("Explode");
}

void RampageHit::Awake() {
  ThirdPersonController* controller = gameObject().GetComponent<ThirdPersonController>();
  if (!controller) {
    Log("RampageHit: no ThirdPersonController on '" + gameObject().name() + "'; its rampage hits go unseen");
    return;
  }
  controller->rampageHook = [self = Ref<RampageHit>(this)](const Contact& contact) {
    if (self) self->SmokeEffect(contact);
  };
}

void RampageHit::SmokeEffect(const Contact& contact) {
  GameObject* other = contact.other;
  if (!other || !other->CompareTag(kRampageTag)) return;
  if (Rigidbody* body = other->GetComponent<Rigidbody>()) {
    const Vec3 forward = transform().forward();
    body->AddForce(Vec3(forward.x, kPushLift, forward.z) * kPushForce);
  }
  RequestExplosion(*other);
  if (MyGameManager* manager = Manager())
    manager->PlayClip(kImpactClips[RT().random().Chance(0.5f) ? 0 : 1], kImpactVolume);
}

void RampageHit::RequestExplosion(GameObject& target) {
  target_ = &target;
  Invoke("Explode", kExplosionDelay);
}

void RampageHit::Explode() {
  GameObject* target = target_.get();
  if (!target) return;  // removed meanwhile: nothing left to blow up
  MyGameManager* manager = Manager();
  if (!manager) return;
  if (manager->ExplosionPrefab)
    RT().Instantiate(manager->ExplosionPrefab, target->transform().position(), kIdentity, target);
  else
    LogMissing(*manager, "ExplosionPrefab");
  manager->levelScore += RT().random().Range(kScoreMin, kScoreMax);
  manager->SetLevelUpText();
  manager->PlayClip(kExplosionClip, kExplosionVolume);
  RT().Destroy(target, kRemovalDelay);
}

}  // namespace game
