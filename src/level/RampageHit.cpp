/*
 * Links a character's contacts to the rampage steps. Awake puts a callback into the controller's
 * hook, and the callback passes each contact to SmokeEffect, which schedules the explosion and
 * shoves the object at once. The target waits in target_ until the delayed call to Explode reads
 * it.
 */
#include "level/RampageHit.h"

#include "level/RampageBlast.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace ih;

void RampageHit::Describe(TypeBuilder<RampageHit>& t) {
  // RequestExplosion asks for the step by this name, so the two strings must match.
  t.Op<&RampageHit::Explode>("Explode");
}

void RampageHit::Awake() {
  ThirdPersonController* controller = gameObject().GetComponent<ThirdPersonController>();
  if (!controller) {
    Log("RampageHit: no ThirdPersonController on '" + gameObject().name() + "'; its rampage hits go unseen");
    return;
  }
  // The hook belongs to another component and may outlive this one, so it holds a Ref and tests it
  // at each contact.
  controller->rampageHook = [self = Ref<RampageHit>(this)](const Contact& contact) {
    if (self) self->SmokeEffect(contact);
  };
}

void RampageHit::SmokeEffect(const Contact& contact) {
  GameObject* other = contact.other;
  if (!other || !other->CompareTag(RampageBlast::kTag)) return;
  RequestExplosion(*other);
  RampageBlast::Shove(other->GetComponent<Rigidbody>(), transform().forward());
}

void RampageHit::RequestExplosion(GameObject& target) {
  target_ = &target;
  Invoke("Explode", RampageBlast::kExplosionDelay);
}

void RampageHit::Explode() {
  // Removed meanwhile: nothing left to blow up.
  if (GameObject* target = target_.get()) RampageBlast::Explode(*target);
}

}  // namespace game
