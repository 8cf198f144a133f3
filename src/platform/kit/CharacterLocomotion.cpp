/*
 * Moves a character by setting the velocity and rotation of its rigidbody. Wish, aim and crouch
 * requests are only stored, while Jump, KnockBack and TurnToWish act on the body at once. Step
 * then looks for ground, moves and turns, in that order, because the movement depends on whether
 * the character stands. Jump and the ground check share the grounded flag, the jump lock and the
 * air time, which also steer what the animation is told.
 */
#include "platform/kit/CharacterLocomotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/kit/Heading.h"
#include "platform/kit/TuningCheck.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace ih {
namespace {

// Below this the character counts as standing still, and a wish as no wish.
constexpr float kStill = 0.05f;
// Airborne for less than this (a bump, a step down) the animation stays on the ground.
constexpr float kAirGrace = 0.2f;
// A freshly started jump is not landed by the ground check for this long.
constexpr float kJumpLock = 0.2f;
// A fall longer than this ends with a landing thump.
constexpr float kLandingAirTime = 0.35f;
// Steepest ground that still counts as ground: the cast's hit normal needs at least this much up.
constexpr float kMinGroundNormalY = 0.55f;

// Ends exactly on the target instead of overshooting. From zero towards (3, 0, 4), 5 away, a
// maxDelta of 1 gives (0.6, 0, 0.8). The tiny-distance test avoids dividing by almost zero.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDelta || distance < 1e-6f) return target;
  return current + delta / distance * maxDelta;
}

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// `direction` on the ground; nothing when it is not finite.
Vec3 GroundPart(Vec3 direction) {
  return Finite(direction) ? Flat(direction) : Vec3(0);
}

}  // namespace

void LocomotionTuning::Fields(FieldVisitor& v) {
  v("walkSpeed", walkSpeed);
  v("runSpeed", runSpeed);
  v("crouchSpeed", crouchSpeed);
  v("strafeSpeed", strafeSpeed);
  v("acceleration", acceleration);
  v("airControl", airControl);
  v("turnSpeed", turnSpeed);
  v("jumpHeight", jumpHeight);
  v("groundCheckDistance", groundCheckDistance);
  v("strikeMoveShare", strikeMoveShare);
}

void LocomotionTuning::Check(const TuningCheck& check) {
  check.Positive(walkSpeed, 3.6f, "walkSpeed");
  // Comes after the walk speed's check because it builds on that value: a walk speed of 3.6 gives
  // 7.2 here.
  check.Positive(runSpeed, walkSpeed * 2, "runSpeed");
}

// Both pointers may be null: without a body the character does not move, and without a capsule the
// ground check uses default measures.
void CharacterLocomotion::Bind(GameObject& self, Rigidbody* body, CapsuleCollider* capsule) {
  self_ = &self;
  body_ = body;
  capsule_ = capsule;
  if (body) body->SetFreezeRotation(true, true, true);  // only the locomotion turns the character
}

bool CharacterLocomotion::hasBody() const {
  return static_cast<bool>(body_);
}

// ---- requests ----

void CharacterLocomotion::SetWish(Vec3 direction, bool run) {
  Vec3 flat = GroundPart(direction);
  const float length = glm::length(flat);
  // Only long wishes are cut, so diagonals are no faster: (1, 0, 1) becomes about (0.71, 0, 0.71).
  // A shorter wish keeps its length and asks for a slower pace.
  if (length > 1) flat /= length;
  wish_ = flat;
  runWish_ = run;
}

void CharacterLocomotion::SetAimDirection(Vec3 direction) {
  const Vec3 flat = GroundPart(direction);
  const float length = glm::length(flat);
  // A direction with almost no ground part, such as straight up, keeps the previous aim.
  if (length > 1e-4f) aim_ = flat / length;
}

void CharacterLocomotion::ResetAim(Vec3 forward) {
  aim_ = Flat(forward);
}

void CharacterLocomotion::SetCrouch(bool crouch) {
  // Crouching cannot begin in the air, but it can end there.
  if (crouch && !grounded_) return;
  crouching_ = crouch;
}

// The velocity is left alone; with no wish, the following steps bring the body to rest at the
// normal acceleration.
void CharacterLocomotion::Halt() {
  crouching_ = strafing_ = false;  // a fallen character aims at nothing
  wish_ = Vec3(0);
}

bool CharacterLocomotion::canJump() const {
  return grounded_ && body_;
}

// Checks for a body but not for ground, so the caller has to ask canJump first.
void CharacterLocomotion::Jump() {
  Rigidbody* body = body_.get();
  if (!body) return;
  crouching_ = false;
  const float g = std::max(glm::length(Physics::gravity()), 0.01f);
  Vec3 velocity = body->velocity();
  // The take-off speed that reaches the height is sqrt(2 * g * h): g 9.81 and height 1.2 give
  // about 4.85. It replaces the old vertical speed, so that does not alter the jump.
  velocity.y = std::sqrt(2 * g * std::max(t_.jumpHeight, 0.0f));
  body->SetVelocity(velocity);
  grounded_ = false;
  jumped_ = true;
  // Right after take-off the ground is still within reach of the cast, which would end the jump at
  // once.
  jumpLock_ = kJumpLock;
}

void CharacterLocomotion::KnockBack(Vec3 from, float speed) {
  Rigidbody* body = body_.get();
  // A position that is not finite would otherwise end up in the body's velocity.
  if (!body || !Finite(from)) return;
  const Transform& self = self_->transform();
  Vec3 away = Flat(self.position() - from);
  // A blow from the character's own spot has no direction, so it pushes the character backwards.
  away = glm::length(away) > 1e-3f ? glm::normalize(away) : -Flat(self.forward());
  const Vec3 v = body->velocity();
  // Replaces the ground speed and drops any downward speed but keeps an upward one. MoveBody then
  // eases the push away over the following steps.
  body->SetVelocity(away * speed + Vec3(0, std::max(v.y, 0.0f), 0));
}

void CharacterLocomotion::TurnToWish() {
  // Turns the whole way at once, without the turnSpeed limit that TurnBody keeps.
  if (body_ && !strafing_ && glm::length(wish_) > kStill)
    body_->MoveRotation(AngleAxisDegrees(YawOf(wish_), kUp));
}

// ---- state ----

bool CharacterLocomotion::looksGrounded() const {
  // A jump reads as airborne immediately, while walking off a ledge still reads as grounded for
  // the grace time.
  return grounded_ || (!jumped_ && airTime_ < kAirGrace);
}

bool CharacterLocomotion::runningOnGround() const {
  // The run choice alone is not enough, as it is set before the speed builds up; at a walk speed
  // of 3.6 the character must exceed 1.8.
  return running_ && grounded_ && groundSpeed_ > t_.walkSpeed * 0.5f;
}

float CharacterLocomotion::gait() const {
  // Two straight pieces meet at the walk speed. With walk 3.6 and run 7.2, a speed of 1.8 gives
  // 0.5, 5.4 gives 1.5 and 7.2 gives 2. The lower limits of 0.01 keep both divisions away from
  // zero.
  const float walk = std::max(t_.walkSpeed, 0.01f);
  const float gait = groundSpeed_ <= walk ? groundSpeed_ / walk
                                          : 1 + (groundSpeed_ - walk) / std::max(t_.runSpeed - walk, 0.01f);
  return std::clamp(gait, 0.0f, 2.0f);
}

// ---- physics step ----

bool CharacterLocomotion::Step(float dt, const Rules& rules) {
  Rigidbody* body = body_.get();
  if (!body || body->isKinematic()) return false;
  const bool thump = CheckGround(dt);
  MoveBody(dt, rules);
  TurnBody(dt, rules);
  return thump;
}

// Returns true only on the step that ends a long fall. While the jump lock runs no cast is made
// and the character counts as airborne.
bool CharacterLocomotion::CheckGround(float dt) {
  const bool wasGrounded = grounded_;
  if (jumpLock_ > 0) {
    jumpLock_ -= dt;
    grounded_ = false;
  } else {
    const Transform& self = self_->transform();
    Vec3 center{0, 1, 0};
    float radius = 0.5f, half = 1;
    if (const CapsuleCollider* capsule = capsule_.get()) {
      center = capsule->center();
      radius = capsule->radius();
      half = std::max(capsule->height() * 0.5f, radius);
    }
    const Vec3 scale = self.lossyScale();
    radius *= std::max(std::abs(scale.x), std::abs(scale.z));
    half *= std::abs(scale.y);
    // The cast starts inside the character's own capsule, so its body is left out before any shape test.
    const Vec3 origin = self.TransformPoint(center);
    // The sphere is a little narrower than the capsule, so walls at its side are not taken for
    // ground. With radius 0.5 and half height 1 it is 0.45 wide and travels 0.55, which brings its
    // underside to the capsule's foot; groundCheckDistance is added below that.
    const float castRadius = radius * 0.9f;
    const float reach = (half - castRadius) + std::max(t_.groundCheckDistance, 0.0f);
    RaycastHit hit;
    // Triggers and the character's own parts do not count as ground, nor do slopes steeper than
    // about 57 degrees, where the normal's upward part falls below 0.55.
    grounded_ = Physics::SphereCast(origin, castRadius, -kUp, hit, reach, kDefaultRaycastLayers,
                                    QueryTriggers::Ignore, self_) &&
                hit.normal.y >= kMinGroundNormalY && hit.gameObject() &&
                !hit.gameObject()->transform().IsChildOf(self);
  }
  if (grounded_) {
    // Has to read the air time before the next line clears it.
    const bool thump = !wasGrounded && airTime_ > kLandingAirTime;
    airTime_ = 0;
    jumped_ = false;
    return thump;
  }
  airTime_ += dt;
  if (airTime_ > kAirGrace) crouching_ = false;  // a bump does not stand the character up
  return false;
}

// The order sets the priority: a strike slows even a crouching or strafing character, and running
// counts only when none of the three applies.
float CharacterLocomotion::WantedSpeed(const Rules& rules) const {
  if (rules.striking) return t_.walkSpeed * t_.strikeMoveShare;
  if (crouching_) return t_.crouchSpeed;
  if (strafing_) return t_.strafeSpeed;
  return running_ ? t_.runSpeed : t_.walkSpeed;
}

void CharacterLocomotion::MoveBody(float dt, const Rules& rules) {
  // A character that may not act is treated as having no wish, so it slows down instead of
  // stopping dead.
  const Vec3 wish = rules.acting ? wish_ : Vec3(0);
  const bool wishes = glm::length(wish) > kStill;
  // The gait is chosen on the ground and kept through a jump.
  if (grounded_)
    running_ =
        runWish_ && wishes && rules.acting && rules.mayRun && !crouching_ && !strafing_ && !rules.striking;
  Rigidbody& body = *body_.get();
  const Vec3 velocity = body.velocity();
  Vec3 ground = Flat(velocity);
  const float rate = t_.acceleration * (grounded_ ? 1.0f : t_.airControl);
  // Limits the change per step: an acceleration of 20 and a dt of 0.02 allow 0.4, and in the air
  // only the airControl share of that.
  ground = MoveTowards(ground, wish * WantedSpeed(rules), rate * dt);
  // The vertical speed is passed through, so gravity and jumps are not disturbed.
  body.SetVelocity({ground.x, velocity.y, ground.z});
  groundSpeed_ = glm::length(ground);
}

void CharacterLocomotion::TurnBody(float dt, const Rules& rules) {
  if (!rules.acting) return;
  Vec3 face{0};
  // Aim wins over the wish and keeps turning the character during a strike; otherwise a strike
  // holds its facing.
  if (strafing_)
    face = aim_;
  else if (!rules.striking && glm::length(wish_) > kStill)
    face = wish_;
  if (glm::length(face) < 1e-4f) return;
  const float current = YawOf(self_->transform().forward());
  const float delta = DeltaAngle(current, YawOf(face));
  // Limits the turn in either direction: at a turnSpeed of 500 and a dt of 0.02, a difference of
  // 30 degrees takes three steps of 10.
  const float step = std::clamp(delta, -t_.turnSpeed * dt, t_.turnSpeed * dt);
  if (std::abs(step) < 1e-3f) return;
  body_->MoveRotation(AngleAxisDegrees(current + step, kUp));
}

}  // namespace ih
