/*
 * Turns held keys into one wanted animation per frame and moves the mech's body according to the
 * state its machine reports back. Each Update reads keys or advances a leap, sends the wanted
 * animation, reads the playing state, and then sends the flags which that state may have changed.
 * FixedUpdate moves the body from CurrentAnimation, so a key alone moves nothing. DoingLeap hands
 * control from the keys to PerformLeap until the landing, and a death shuts the keys out until R
 * is held.
 */
#include "player/RerazuroMechAnimator.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace ih;
using enum RerazuroMechAnimations;

namespace {

// The names must match the parameters of the mech's state machine; they are hashed once here
// rather than in every frame.
const int kCurrentAnimationParam = Animator::StringToHash("CurrentAnimation");
const int kIsAliveParam = Animator::StringToHash("IsAlive");
const int kDoingLeapParam = Animator::StringToHash("DoingLeap");
const int kHitParam = Animator::StringToHash("Hit");
const int kGroundedParam = Animator::StringToHash("Grounded");

constexpr float kDegreesToRadians = 0.017453292f;

// Keys that ask for one animation each, tested after the walking rows; a later row wins. The leap is the
// player's Jump (space unless rebound), as walking and running are its move and Run actions; the others
// are the showcase's own keys.
struct KeyAnimation {
  const char* key;  // null: the Jump action
  RerazuroMechAnimations animation;
};
// These rows beat the walking keys: W with F held asks for Attack, and with T held as well for
// RightClawHack, whose row comes later.
constexpr KeyAnimation kSingleKeyRows[] = {
    {"q", StrafeLeft},          {"e", StrafeRight},   {"h", HitFromFront},     {"j", HitFromBack},
    {"backspace", DieBackward}, {"p", DieForward},    {nullptr, Leap},         {"f", Attack},
    {"t", RightClawHack},       {"y", LeftClawSwing}, {"u", DoubleClawAttack}, {"g", DownwardSwipe},
};

}  // namespace

void RerazuroMechAnimator::Fields(FieldVisitor& v) {
  v("IsAlive", IsAlive);
  v("StayDead", StayDead);
  v("DoingLeap", DoingLeap);
  v("Grounded", Grounded);
  v("UseNoMovement", UseNoMovement);
  v("CurrentAnimation", CurrentAnimation);
  v("DesiredAnimation", DesiredAnimation);
  v("MechAnimator", MechAnimator);
  v("ForwardMoveSpeed", ForwardMoveSpeed);
  v("ForwardRunSpeed", ForwardRunSpeed);
  v("StrafeMoveSpeed", StrafeMoveSpeed);
  v("RotationSpeed", RotationSpeed);
  v("hitTimerFreq", hitTimerFreq);
  v("RotatingRight", RotatingRight);
  v("RotatingLeft", RotatingLeft);
  v("LeapDistance", LeapDistance);
  v("LeapRange", LeapRange);
  v("LeapAngle", LeapAngle);
  v("leapStartFreq", leapStartFreq);
}

// Without a BoxCollider distToGround stays as it was, 0 by default, and the ground ray is then
// only 0.1 long.
void RerazuroMechAnimator::Start() {
  mechTransform = &gameObject();
  mechRigidbody = gameObject().GetComponent<Rigidbody>();
  mainGroundCollider = gameObject().GetComponent<BoxCollider>();
  if (mainGroundCollider) distToGround = mainGroundCollider->bounds().extents.y;
}

bool RerazuroMechAnimator::IsGrounded() const {
  return Physics::Raycast(transform().position(), -kUp, distToGround + 0.1f);
}

// Solves the level-ground range formula, range = speed² × sin(2 × angle) / gravity, for the speed.
// Gravity's y is negative, so the minus sign makes the root's argument positive. Range 40 at 35
// degrees under a gravity of -9.81 gives sqrt(392.4 / 0.94), about 20.4 units per second. The
// angle must stay strictly between 0 and 90 degrees, where the sine is above zero.
float RerazuroMechAnimator::LaunchSpeed() const {
  const float range = LeapRange;
  const float gravity = Physics::gravity().y;
  const float angle = LeapAngle * kDegreesToRadians;
  return std::sqrt(-range * gravity / std::sin(2 * angle));
}

void RerazuroMechAnimator::Update() {
  if (!MechAnimator) return;
  Grounded = IsGrounded();
  if (IsAlive) {
    if (DoingLeap) {
      PerformLeap();
    } else {
      ReadLeapSettingKeys();
      ReadMovementKeys();
    }
  }
  // Tested outside the IsAlive branch, since a dead mech reads no other key. Clearing the pending
  // death keeps ReadMovementKeys from asking for it again in the next frame.
  if (Input::GetKey("r")) {
    DesiredAnimation = Idle;
    IsAlive = true;
    pendingDeath_ = Idle;
  }
  Animator& machine = *MechAnimator;
  machine.SetInteger(kCurrentAnimationParam, static_cast<int>(DesiredAnimation));
  // Must come before the flags are sent: a leap, hit or death noticed here then reaches the
  // machine in this same frame.
  ReadCurrentState();
  machine.SetBool(kIsAliveParam, IsAlive);
  machine.SetBool(kDoingLeapParam, DoingLeap);
  machine.SetBool(kHitParam, hit);
  machine.SetBool(kGroundedParam, Grounded);
}

// Each release of a key moves a setting by one, and the limit is tested before the step: 31 goes
// down to 30, and 30 stays. Update skips this during a leap, so these keys cannot alter a launch
// that is already waiting out its crouch.
void RerazuroMechAnimator::ReadLeapSettingKeys() {
  if (Input::GetKeyUp("minus") && LeapRange > 30) LeapRange -= 1;
  if (Input::GetKeyUp("equals") && LeapRange < 60) LeapRange += 1;
  if (Input::GetKeyUp("9") && LeapAngle > 20) LeapAngle -= 1;
  if (Input::GetKeyUp("0") && LeapAngle < 70) LeapAngle += 1;
}

void RerazuroMechAnimator::ReadMovementKeys() {
  bool requested = false;
  auto ask = [&](RerazuroMechAnimations animation) {
    DesiredAnimation = animation;
    requested = true;
  };
  const bool w = Input::GetAction(Action::MoveForward), a = Input::GetAction(Action::MoveLeft),
             d = Input::GetAction(Action::MoveRight);
  // Only one animation can be asked for, so walking along a curve is Walk plus a rotating flag,
  // which FixedUpdate turns into a turn on top of the forward motion.
  if (a && w) {
    ask(Walk);
    RotatingLeft = true;
  } else if (d && w) {
    ask(Walk);
    RotatingRight = true;
  } else if (w) {
    ask(Walk);
    RotatingLeft = RotatingRight = false;
  }
  // Run replaces the Walk asked for above but leaves the rotating flags alone, so the mech can
  // also run along a curve.
  if (w && Input::GetAction(Action::Run)) ask(Run);
  if (Input::GetAction(Action::MoveBack)) ask(WalkBackward);
  if (a && !w) ask(TurnLeft);
  if (d && !w) ask(TurnRight);
  for (const KeyAnimation& row : kSingleKeyRows) {
    const bool death = row.animation == DieBackward || row.animation == DieForward;
    // A press and release within one frame leave the key up: a death key counts its press too.
    const bool held = row.key ? Input::GetKey(row.key) : Input::GetAction(Action::Jump);
    // The only row with a null key is the leap, which is no death, so GetKeyDown is never handed
    // null.
    if (held || (death && Input::GetKeyDown(row.key))) ask(row.animation);
  }
  // A newer request replaces the pending death: after a tap of P, holding W before the machine has
  // entered the fall cancels it.
  if (requested)
    pendingDeath_ =
        DesiredAnimation == DieBackward || DesiredAnimation == DieForward ? DesiredAnimation : Idle;

  if (!requested && pendingDeath_ != Idle) {
    DesiredAnimation = pendingDeath_;
  } else if (hit) {
    if (hitTimer < hitTimerFreq) {
      hitTimer += Time().deltaTime;
    } else {
      hitTimer = 0;
      hit = false;
    }
  } else if (!requested) {
    RotatingLeft = RotatingRight = false;
    DesiredAnimation = Idle;
  }
}

void RerazuroMechAnimator::ReadCurrentState() {
  RerazuroMechAnimations playing;
  // A state name the mech does not know leaves CurrentAnimation as it was, so FixedUpdate goes on
  // with the last known movement.
  if (!AnimationOfState(MechAnimator->CurrentStateName(0), playing)) return;
  CurrentAnimation = playing;
  switch (playing) {
    case HitFromFront:
    case HitFromBack:
      hit = true;
      break;
    case DieBackward:
    case DieForward:
      // Only the death that was asked for kills: a machine still falling the other way does not.
      if (DesiredAnimation == playing) {
        IsAlive = false;
        pendingDeath_ = Idle;
      }
      break;
    case Leap:
      DoingLeap = true;
      break;
    default:
      break;
  }
}

void RerazuroMechAnimator::PerformLeap() {
  if (!leapPerformed) {
    if (leapStartTimer < leapStartFreq) {
      leapStartTimer += Time().deltaTime;
      return;
    }
    const float speed = LaunchSpeed();
    const float angle = LeapAngle * kDegreesToRadians;
    // Splits the speed into up (y) and forward (z) in the mech's own axes, then turns it into
    // world space, so the leap goes where the mech faces.
    const Vec3 launch =
        transform().TransformVector(Vec3(0, speed * std::sin(angle), speed * std::cos(angle)));
    if (mechRigidbody) mechRigidbody->SetVelocity(launch);
    if (AudioSource* voice = gameObject().GetComponent<AudioSource>()) voice->Play();  // the launch's sound
    leapStartTimer = 0;
    leapPerformed = true;
    stepsSinceLaunch_ = 0;
    return;  // the ground under the mech at launch is not a landing
  }
  // Several frames can pass before the next physics step; until one has run, Grounded may still
  // describe the take-off spot.
  if (Grounded && stepsSinceLaunch_ > 0) {
    DoingLeap = false;
    leapPerformed = false;
    leapStartTimer = 0;
    // The mech plants its feet where it comes down instead of skidding on with its flight speed.
    if (mechRigidbody) mechRigidbody->SetVelocity(Vec3(0, mechRigidbody->velocity().y, 0));
  }
}

void RerazuroMechAnimator::FixedUpdate() {
  // Counted before the early return, so a leap can still end when movement is off or there is no
  // body.
  if (leapPerformed) ++stepsSinceLaunch_;
  if (UseNoMovement || !mechRigidbody) return;
  Rigidbody& body = *mechRigidbody;
  const Transform& self = transform();
  switch (CurrentAnimation) {
    case Walk:
      body.SetVelocity(self.forward() * ForwardMoveSpeed);
      break;
    case WalkBackward:
      body.SetVelocity(self.forward() * -ForwardMoveSpeed);
      break;
    case StrafeRight:
      body.SetVelocity(self.right() * StrafeMoveSpeed);
      break;
    case StrafeLeft:
      body.SetVelocity(self.right() * -StrafeMoveSpeed);
      break;
    case Run:
      body.SetVelocity(self.forward() * ForwardRunSpeed);
      break;
    case TurnLeft:
      Turn(-1);
      break;
    case TurnRight:
      Turn(1);
      break;
    // Leap has no case of its own, so the launch velocity is not overwritten while
    // CurrentAnimation is Leap.
    default:
      break;
  }
  if (RotatingLeft) Turn(-1);
  if (RotatingRight) Turn(1);
}

// The caller must have checked mechRigidbody. The step counts twice, so the turning rate depends
// on the physics step: 2500 × 0.02² is 1 degree per step, or 50 degrees per second, while steps of
// 0.01 s give 25.
void RerazuroMechAnimator::Turn(float sign) {
  const float step = Time().deltaTime;
  Rigidbody& body = *mechRigidbody;
  body.MoveRotation(body.rotation() * AngleAxisDegrees(sign * RotationSpeed * step * step, kUp));
}

}  // namespace game
