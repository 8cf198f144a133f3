// Drives one mech from the keyboard. Input only sets the wanted animation, which goes to the mech's state
// machine; movement follows the state the machine is really playing, so the mech walks once the machine
// has entered a walking state and leaps once it has entered "StartLeap". The leap is ballistic: after a
// short crouch the body gets the launch velocity that carries it LeapRange units at LeapAngle degrees (and
// an audio source on the mech, if there is one, sounds the launch).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "player/RerazuroMechAnimations.h"

namespace ih {
class Animator;
class BoxCollider;
class Rigidbody;
}  // namespace ih

namespace game {

class RerazuroMechAnimator : public ih::Component {
 public:
  bool IsAlive = true;
  bool StayDead = false;  // kept for scene files; nothing reads it
  bool DoingLeap = false;
  bool Grounded = false;
  bool UseNoMovement = false;
  RerazuroMechAnimations CurrentAnimation = RerazuroMechAnimations::Idle;  // what the machine plays
  RerazuroMechAnimations DesiredAnimation = RerazuroMechAnimations::Idle;  // what input asks for
  ih::Ref<ih::Animator> MechAnimator;
  ih::Ref<ih::GameObject> mechTransform;  // this object, before the first frame
  ih::Ref<ih::Rigidbody> mechRigidbody;   // on this object, before the first frame
  float ForwardMoveSpeed = 4;             // units per second
  float ForwardRunSpeed = 6;              // units per second
  float StrafeMoveSpeed = 2;              // units per second
  float RotationSpeed = 2500;             // a turn step is RotationSpeed × step² degrees
  bool hit = false;                       // a hit state was entered: holds the idle fallback off
  float hitTimerFreq = 0.1f;              // seconds
  float hitTimer = 0;                     // seconds
  bool RotatingRight = false;
  bool RotatingLeft = false;
  ih::Ref<ih::BoxCollider> mainGroundCollider;  // on this object, before the first frame
  float distToGround = 0;                       // half the height of that box's world bounds
  float LeapDistance = 6;                       // kept for scene files; the leap uses LeapRange
  float LeapRange = 40;                         // units; the keys move it within 30..60
  float LeapAngle = 35;                         // degrees of elevation; the keys move it within 20..70
  float leapStartFreq = 0.5f;                   // seconds between entering "StartLeap" and the launch
  float leapStartTimer = 0;
  bool leapPerformed = false;

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // A ray straight down from the mech, half the box's height plus 0.1 long, finds ground.
  bool IsGrounded() const;
  // One frame of the leap: wait out the crouch, launch once, end on landing.
  void PerformLeap();
  // The launch speed for the current range and angle under the world's gravity.
  float LaunchSpeed() const;

 private:
  void ReadLeapSettingKeys();
  void ReadMovementKeys();
  void ReadCurrentState();
  void Turn(float sign);

  // Physics steps since the launch: the ground test counts for landing only once the body has moved.
  int stepsSinceLaunch_ = 0;
  // A death asked for by a key pressed only briefly: the wish stays on it until the machine has entered
  // it, so a tap of Backspace or P falls as surely as a held key. Idle when none is pending.
  RerazuroMechAnimations pendingDeath_ = RerazuroMechAnimations::Idle;
};

}  // namespace game
