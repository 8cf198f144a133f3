/*
 * Decides what the character may do and passes permitted requests on to the member parts. A strike
 * goes to strikes_, which reports back through OnBlowBegun and OnBlowLanded; stamina, turning,
 * animation and sound hang on those reports, not on the request. Update advances blows, then
 * vitals, then animation, while FixedUpdate moves the body under limits read from vitals_ and
 * strikes_. Awake settles the tuning and Start binds the sibling components before these ticks can
 * do useful work.
 */
#include "platform/kit/ThirdPersonController.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/TuningCheck.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace ih {

// Each base is called by its qualified name because this override hides theirs; a plain Fields(v)
// would call itself without end.
void ThirdPersonController::Fields(FieldVisitor& v) {
  Vitals::Fields(v);
  LocomotionTuning::Fields(v);
  StrikeTuning::Fields(v);
  CharacterSoundSet::Fields(v);
  v("onDead", onDead);
  v("onHit", onHit);
}

void ThirdPersonController::Describe(TypeBuilder<ThirdPersonController>& t) {
  t.Op<&ThirdPersonController::LightStrike>("LightStrike");
  t.Op<&ThirdPersonController::HeavyStrike>("HeavyStrike");
  t.Op<&ThirdPersonController::Jump>("Jump");
  t.Op<&ThirdPersonController::SetCrouch>("SetCrouch");
  t.Op<&ThirdPersonController::ToggleCrouch>("ToggleCrouch");
  t.Op<&ThirdPersonController::SetStrafe>("SetStrafe");
  t.Op<&ThirdPersonController::ToggleStrafe>("ToggleStrafe");
  t.Op<&ThirdPersonController::Footstep>("Footstep");
  t.Op<&ThirdPersonController::Revive>("Revive");
}

// ---- life ----

// Values that would break the character are replaced by the defaults, with one line saying so.
void ThirdPersonController::Awake() {
  const TuningCheck check("ThirdPersonController on '" + gameObject().name() + "': ");
  Vitals::Check(check);
  StrikeTuning::Check(check);
  LocomotionTuning::Check(check);
  vitals_.Fill();
  locomotion_.ResetAim(transform().forward());
}

// The object's other parts are looked up here, once all of them exist, whatever order they came in.
void ThirdPersonController::Start() {
  GameObject& self = gameObject();
  locomotion_.Bind(self, self.GetComponent<Rigidbody>(), self.GetComponent<CapsuleCollider>());
  if (!locomotion_.hasBody())
    Log("ThirdPersonController on '" + self.name() + "': no Rigidbody on the object; it cannot move");
  animation_.Bind(self.GetComponent<Animator>());
  sounds_.Bind(self.GetComponent<AudioSource>());
}

// Drops the wish and any running blow so that neither carries over to the next enable; posture and
// vitals are not touched here.
void ThirdPersonController::OnDisable() {
  locomotion_.SetWish(Vec3(0), false);
  strikes_.Cancel();
}

// ---- requests ----

void ThirdPersonController::Move(Vec3 direction, bool run) {
  // Passed on without asking vitals_: the rules built in FixedUpdate tell the locomotion whether
  // the character may act.
  locomotion_.SetWish(direction, run);
}

void ThirdPersonController::SetAimDirection(Vec3 direction) {
  locomotion_.SetAimDirection(direction);
}

void ThirdPersonController::LightStrike() {
  if (vitals_.canAct() && locomotion_.grounded()) strikes_.Light();
}

void ThirdPersonController::HeavyStrike() {
  // Stamina is compared here but spent only when OnBlowBegun comes; at a cost of 30, a level of 30
  // passes and 29 is refused.
  if (vitals_.canAct() && locomotion_.grounded() && currentStamina >= heavyStaminaCost) strikes_.Heavy();
}

void ThirdPersonController::Jump() {
  if (!vitals_.canAct() || strikes_.active() || !locomotion_.canJump()) return;
  vitals_.Spend(jumpStaminaCost);
  locomotion_.Jump();
  animation_.Jumped();
}

void ThirdPersonController::SetCrouch(bool crouch) {
  // Death alone blocks a posture change here; a stagger or a running blow does not.
  if (!vitals_.dead()) locomotion_.SetCrouch(crouch);
}

void ThirdPersonController::ToggleCrouch() {
  SetCrouch(!isCrouching());
}

void ThirdPersonController::SetStrafe(bool strafe) {
  if (!vitals_.dead()) locomotion_.SetStrafe(strafe);
}

void ThirdPersonController::ToggleStrafe() {
  SetStrafe(!isStrafing());
}

void ThirdPersonController::TakeDamage(float amount, Vec3 fromPosition) {
  // A refused hit ends here with no event. onHit comes before the health test, so a fatal hit
  // raises onHit and then onDead, and skips stagger and knockback.
  if (!vitals_.TakeDamage(amount)) return;
  onHit.Invoke();
  if (vitals_.outOfHealth()) {
    Die();
    return;
  }
  strikes_.Cancel();
  vitals_.Stagger();
  locomotion_.KnockBack(fromPosition, knockbackSpeed);
  animation_.Hurt();
  sounds_.Hurt();
}

void ThirdPersonController::Die() {
  vitals_.Die();
  strikes_.Cancel();
  locomotion_.Halt();
  animation_.Fell();
  sounds_.Die();
  // Raised last, so a listener finds the fall already played and may call Revive without the rest
  // of Die undoing it.
  onDead.Invoke();
}

void ThirdPersonController::Revive() {
  if (vitals_.Revive()) animation_.StoodUp();
}

void ThirdPersonController::RampageHit(const Contact& contact) {
  if (rampageHook) rampageHook(contact);
}

void ThirdPersonController::OnContactBegin(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("rampage")) RampageHit(contact);
}

void ThirdPersonController::Footstep() {
  if (locomotion_.grounded() && !vitals_.dead()) sounds_.Footstep();
}

// ---- what the parts report ----

void ThirdPersonController::OnBlowBegun(StrikeKind kind, int comboStep) {
  // Paid per report, so three light blows at a cost of 10 spend 30; any kind other than Heavy pays
  // the light cost.
  vitals_.Spend(kind == StrikeKind::Heavy ? heavyStaminaCost : lightStaminaCost);
  locomotion_.TurnToWish();
  animation_.BlowBegun(kind, comboStep);
  sounds_.Swing(kind);
}

void ThirdPersonController::OnBlowLanded(StrikeKind kind, int comboStep) {
  sounds_.Impact(kind, comboStep);
}

// ---- frame ----

void ThirdPersonController::Update() {
  const float dt = Time().deltaTime;
  // Blows go first, so stamina spent by one that begins in this call is already gone when vitals_
  // updates.
  strikes_.Update(dt, gameObject());
  if (vitals_.Update(dt, locomotion_.runningOnGround())) locomotion_.StopRunning();
  animation_.Drive(dt, {.gait = locomotion_.gait(),
                        .grounded = locomotion_.looksGrounded(),
                        .crouching = locomotion_.crouching(),
                        .strafing = locomotion_.strafing()});
}

void ThirdPersonController::FixedUpdate() {
  const CharacterLocomotion::Rules rules{
      .acting = vitals_.canAct(), .striking = strikes_.active(), .mayRun = vitals_.mayRun()};
  if (locomotion_.Step(Time().deltaTime, rules)) sounds_.Landing();
}

}  // namespace ih
