// How the player's character moves its capsule rigid body: towards a wished direction on the ground at the
// speed of its gait (walking, running, crouching, strafing, or slowed by a blow), jumping, checking the
// ground under it, and turning to face where it goes (or, while strafing, where it aims). It also holds
// the two aiming postures, crouching and strafing, which set its speed and its facing.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace ih {

class CapsuleCollider;
class GameObject;
class Rigidbody;
class TuningCheck;

struct LocomotionTuning {
  // Metres, seconds, degrees.
  float walkSpeed = 3.6f;
  float runSpeed = 7.5f;
  float crouchSpeed = 1.8f;
  float strafeSpeed = 3.0f;
  float acceleration = 28;  // towards the wanted ground speed, per second
  float airControl = 0.3f;  // share of the acceleration left in the air
  float turnSpeed = 660;    // degrees per second
  float jumpHeight = 1.5f;
  float groundCheckDistance = 0.25f;  // below the capsule's bottom
  float strikeMoveShare = 0.15f;      // share of the walking speed left while striking

  void Fields(FieldVisitor& v);
  void Check(const TuningCheck& check);
};

class CharacterLocomotion {
 public:
  // What the rest of the character allows in a physics step.
  struct Rules {
    bool acting = true;     // neither dead nor held by a hit: it follows the wish and turns
    bool striking = false;  // a blow is under way: slowed, and not turning to the wish
    bool mayRun = true;     // stamina allows running
  };

  explicit CharacterLocomotion(const LocomotionTuning& tuning) : t_(tuning) {}

  // The character's object and its parts; a missing body leaves the character standing, a missing
  // capsule is taken as 2 high with a radius of 0.5.
  void Bind(GameObject& self, Rigidbody* body, CapsuleCollider* capsule);
  bool hasBody() const;

  // A world direction on the ground (length up to 1) and whether to run; kept until the next wish.
  void SetWish(Vec3 direction, bool run);
  // The direction faced while strafing; ignored when it has no length on the ground.
  void SetAimDirection(Vec3 direction);
  // Aims where `forward` points on the ground, as it stands.
  void ResetAim(Vec3 forward);

  void SetCrouch(bool crouch);  // refused in the air
  void SetStrafe(bool strafe) { strafing_ = strafe; }
  // A fallen character: no wish, no posture.
  void Halt();

  bool canJump() const;
  void Jump();
  // Pushes the body away from `from` on the ground (backwards when `from` is where it stands).
  void KnockBack(Vec3 from, float speed);
  // Turns at once to the wish (not while strafing), so a blow goes where the player pushes.
  void TurnToWish();
  // Running stops (stamina ran out); the gait is chosen again on the ground.
  void StopRunning() { running_ = false; }

  // One physics step: the ground check, the speed and the turn. True when it lands after a fall long
  // enough for a thump.
  bool Step(float dt, const Rules& rules);

  bool grounded() const { return grounded_; }
  // Grounded as the animation shows it: a bump or a short step down does not leave the ground.
  bool looksGrounded() const;
  bool crouching() const { return crouching_; }
  bool strafing() const { return strafing_; }
  // Running on the ground at a pace that costs stamina.
  bool runningOnGround() const;
  float groundSpeed() const { return groundSpeed_; }
  // The ground speed as a gait, for one animation to serve characters of any speed: 0 stands, 1 walks,
  // 2 runs.
  float gait() const;

 private:
  // True when it lands after a fall long enough for a thump.
  bool CheckGround(float dt);
  void MoveBody(float dt, const Rules& rules);
  void TurnBody(float dt, const Rules& rules);
  float WantedSpeed(const Rules& rules) const;

  const LocomotionTuning& t_;
  GameObject* self_ = nullptr;
  // Handles, so a part removed at run time is simply missed.
  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;

  Vec3 wish_{0};
  bool runWish_ = false;
  Vec3 aim_{0, 0, 1};
  bool crouching_ = false;
  bool strafing_ = false;
  bool grounded_ = true;
  bool running_ = false;
  bool jumped_ = false;  // airborne by a jump (not by walking off an edge)
  float airTime_ = 0;
  float jumpLock_ = 0;  // seconds in which the ground check may not land a jump that just started
  float groundSpeed_ = 0;
};

}  // namespace ih
