/*
 * Passes the character's pose and actions on to its Animator. Bind must come first: it stores each
 * parameter's id and whether the machine has it, and the other methods test that before they
 * write. Drive carries the steady values, while the remaining calls mark single events.
 */
#include "platform/kit/CharacterAnimation.h"

#include "platform/anim/Animator.h"

namespace ih {

void CharacterAnimation::Bind(Animator* animator) {
  animator_ = animator;
  // The old ids may stay, since the writers check for an animator before using them.
  if (!animator) return;
  auto param = [animator](const char* name) {
    const int id = Animator::StringToHash(name);
    return Param{id, animator->HasParameter(id)};
  };
  speed_ = param("Speed");
  grounded_ = param("Grounded");
  crouching_ = param("IsCrouching");
  strafing_ = param("IsStrafing");
  dead_ = param("IsDead");
  combo_ = param("Combo");
  light_ = param("LightStrike");
  heavy_ = param("HeavyStrike");
  jump_ = param("Jump");
  hit_ = param("Hit");
}

void CharacterAnimation::BlowBegun(StrikeKind kind, int comboStep) {
  if (kind == StrikeKind::Light) {
    // The combo step is written before the trigger, so it is in place when the machine reacts to
    // the blow.
    if (Animator* animator = animator_.get(); animator && combo_.on)
      animator->SetInteger(combo_.id, comboStep);
    Trigger(light_);
  } else {
    Trigger(heavy_);
  }
}

void CharacterAnimation::Fell() {
  Animator* animator = animator_.get();
  if (!animator) return;
  // Clears only what was triggered before this call; a trigger set afterwards in the same frame
  // would remain.
  for (const Param* trigger : {&hit_, &light_, &heavy_, &jump_})
    if (trigger->on) animator->ResetTrigger(trigger->id);
  if (dead_.on) animator->SetBool(dead_.id, true);
}

void CharacterAnimation::StoodUp() {
  Animator* animator = animator_.get();
  if (!animator) return;
  if (dead_.on) animator->SetBool(dead_.id, false);
  // The machine needs a state of this name. IsDead is cleared first, so the fall is no longer
  // asked for when it starts.
  animator->Play("Idle");
}

void CharacterAnimation::Drive(float dt, const Pose& pose) {
  Animator* animator = animator_.get();
  if (!animator) return;
  if (speed_.on) animator->SetFloat(speed_.id, pose.gait, 0.08f, dt);
  if (grounded_.on) animator->SetBool(grounded_.id, pose.grounded);
  if (crouching_.on) animator->SetBool(crouching_.id, pose.crouching);
  if (strafing_.on) animator->SetBool(strafing_.id, pose.strafing);
}

void CharacterAnimation::Trigger(const Param& param) {
  if (Animator* animator = animator_.get(); animator && param.on) animator->SetTrigger(param.id);
}

}  // namespace ih
