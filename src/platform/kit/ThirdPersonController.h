// The player's melee character, as scenes and game code see it: one component whose fields tune it and
// whose operations drive it (MeleeInput, the touch buttons by name, game code). Behind it the work is
// done by parts with one job each: CharacterLocomotion moves, jumps and turns the capsule rigid body and
// holds the aiming postures; CharacterStrikes runs the light chain and the heavy blow and finds what they
// hit; CharacterVitals keeps health and stamina, damage, death and revive; CharacterSounds and
// CharacterAnimation give voice and motion to what happens. The rampage hook is here.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/CharacterAnimation.h"
#include "platform/kit/CharacterLocomotion.h"
#include "platform/kit/CharacterSounds.h"
#include "platform/kit/CharacterStrikes.h"
#include "platform/kit/CharacterVitals.h"

namespace ih {

// The records (tuning, and the vitals' levels) are bases, so their fields are this component's own, as
// scenes and callers name them.
class ThirdPersonController final : public Component,
                                    public Vitals,
                                    public LocomotionTuning,
                                    public StrikeTuning,
                                    public CharacterSoundSet,
                                    private CharacterStrikes::Listener {
 public:
  // Raised once when health reaches 0 (a level binds its failure to it), and on every damaging hit.
  Event<> onDead;
  Event<> onHit;

  // The rampage hook: what the game does when this character's body (or one of its shots) meets an object
  // tagged "rampage". The body's own contacts call it; a projectile hands its contact to RampageHit.
  std::function<void(const Contact&)> rampageHook;

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<ThirdPersonController>& t);

  // ---- what input (or game code) asks of the character ----
  // Movement wish for the next physics steps: a world direction on the ground (length up to 1) and
  // whether to run.
  void Move(Vec3 direction, bool run);
  // The direction faced while strafing (the camera's forward).
  void SetAimDirection(Vec3 direction);
  void LightStrike();
  void HeavyStrike();
  void Jump();
  void SetCrouch(bool crouch);
  void ToggleCrouch();
  void SetStrafe(bool strafe);
  void ToggleStrafe();

  // Takes `amount` of health (ignored when dead, not positive or not finite), staggers and knocks the
  // character back away from `fromPosition`; at 0 it dies.
  void TakeDamage(float amount, Vec3 fromPosition);
  void RampageHit(const Contact& contact);

  bool isDead() const { return vitals_.dead(); }
  // Brings a fallen character back on its feet with full health and stamina (the revive offer).
  void Revive();
  bool isCrouching() const { return locomotion_.crouching(); }
  bool isStrafing() const { return locomotion_.strafing(); }
  bool isGrounded() const { return locomotion_.grounded(); }
  bool isStriking() const { return strikes_.active(); }
  bool isStaggered() const { return vitals_.staggered(); }
  // 1..3 during a light blow of a chain, 0 otherwise.
  int comboStep() const { return strikes_.comboStep(); }
  // Ground speed now, metres per second.
  float groundSpeed() const { return locomotion_.groundSpeed(); }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnContactBegin(const Contact& contact) override;

  // Animation event of the walking and running states.
  void Footstep();

 private:
  void OnBlowBegun(StrikeKind kind, int comboStep) override;
  void OnBlowLanded(StrikeKind kind, int comboStep) override;
  void Die();

  CharacterVitals vitals_{*this};
  CharacterLocomotion locomotion_{*this};
  CharacterStrikes strikes_{*this, *this};
  CharacterSounds sounds_{*this};
  CharacterAnimation animation_;
};

}  // namespace ih
