/*
 * Maps touches to effects by name and layer. The contact handler acts at once, schedules
 * PostRotate by its registered name, or leaves col and uplift for Update to act on in later
 * frames; the trigger handler moves the parent directly.
 */
#include "world/StuntsActivation.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace ih;

namespace {

// Case counts and the part may stand anywhere: "wood_3" matches "wood", "Wood" does not.
bool NameHas(const GameObject& obj, const char* part) {
  return obj.name().find(part) != std::string::npos;
}

void EnableAnimation(GameObject* obj) {
  if (!obj) return;
  if (Animator* animator = obj->GetComponent<Animator>()) animator->SetEnabled(true);
}

}  // namespace

// The name registered here must stay equal to the one OnContactBegin hands to Invoke.
void StuntsActivation::Describe(TypeBuilder<StuntsActivation>& t) {
  t.Op<&StuntsActivation::PostRotate>("PostRotate");
}

void StuntsActivation::Fields(FieldVisitor& v) {
  v("previous", previous);
  v("next", next);
}

void StuntsActivation::OnContactBegin(const Contact& contact) {
  GameObject* other = contact.other;
  if (!other) return;
  if (NameHas(*other, "front wheel")) Invoke("PostRotate", 0.5f);
  if (NameHas(*other, "wood")) {
    // Wood without a rigid body is neither released nor destroyed.
    if (Rigidbody* body = other->GetComponent<Rigidbody>()) {
      body->SetKinematic(false);
      RT().Destroy(other, 1);
    }
  }
  if (NameHas(*other, "Wind")) {
    col = other;
    uplift = true;
  }
  if (other->layer() == kNextLayer && next) EnableAnimation(next);
}

void StuntsActivation::PostRotate() {
  EnableAnimation(previous);
}

// The step is per frame, not per second: 100 frames lift the object by one unit.
void StuntsActivation::Update() {
  if (!uplift) return;
  // The lifted object may be gone; the lift then has nothing to move.
  if (GameObject* lifted = col.get()) lifted->transform().Translate(kUp * kLiftPerFrame, Space::World);
}

void StuntsActivation::OnTriggerEnter(GameObject& other) {
  if (!NameHas(other, "Wind")) return;
  Transform* parent = transform().parent();
  if (!parent) {
    Log(gameObject().name() + " has no parent to lift");
    return;
  }
  LogDebug(parent->gameObject().name());
  parent->Translate(kUp, Space::World);
}

}  // namespace game
