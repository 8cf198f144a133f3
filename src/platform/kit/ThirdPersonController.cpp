#include "platform/kit/ThirdPersonController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/EnemyAI.h"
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

Vec3 Flat(Vec3 v) {
  return {v.x, 0, v.z};
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDelta || distance < 1e-6f) return target;
  return current + delta / distance * maxDelta;
}

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float YawOf(Vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// Signed shortest turn from `from` to `to`, degrees in (-180, 180].
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

void ThirdPersonController::Fields(FieldVisitor& v) {
  v("maxHealth", maxHealth);
  v("maxStamina", maxStamina);
  v("runStaminaPerSecond", runStaminaPerSecond);
  v("jumpStaminaCost", jumpStaminaCost);
  v("lightStaminaCost", lightStaminaCost);
  v("heavyStaminaCost", heavyStaminaCost);
  v("staminaRegenPerSecond", staminaRegenPerSecond);
  v("staminaRegenDelay", staminaRegenDelay);
  v("runResumeShare", runResumeShare);
  v("walkSpeed", walkSpeed);
  v("runSpeed", runSpeed);
  v("crouchSpeed", crouchSpeed);
  v("strafeSpeed", strafeSpeed);
  v("acceleration", acceleration);
  v("airControl", airControl);
  v("turnSpeed", turnSpeed);
  v("jumpHeight", jumpHeight);
  v("groundCheckDistance", groundCheckDistance);
  v("lightDamage", lightDamage);
  v("heavyDamage", heavyDamage);
  v("finisherDamageScale", finisherDamageScale);
  v("lightDuration", lightDuration);
  v("heavyDuration", heavyDuration);
  v("lightHitWindow", lightHitWindow);
  v("heavyHitWindow", heavyHitWindow);
  v("comboWindow", comboWindow);
  v("strikeReach", strikeReach);
  v("strikeHeight", strikeHeight);
  v("strikeRadius", strikeRadius);
  v("heavyRadiusScale", heavyRadiusScale);
  v("strikeMoveShare", strikeMoveShare);
  v("staggerTime", staggerTime);
  v("knockbackSpeed", knockbackSpeed);
  v("footstepSound", footstepSound);
  v("swingSound", swingSound);
  v("punchSound", punchSound);
  v("kickSound", kickSound);
  v("hurtSound", hurtSound);
  v("dieSound", dieSound);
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

void ThirdPersonController::Awake() {
  CheckConfiguration();
  currentHealth = static_cast<float>(maxHealth);
  currentStamina = maxStamina;
  aimDirection_ = Flat(transform().forward());
  overlap_.reserve(16);
  struck_.reserve(8);
}

// Values that would break the character are replaced by the defaults, with one line saying so.
void ThirdPersonController::CheckConfiguration() {
  const std::string who = "ThirdPersonController on '" + gameObject().name() + "': ";
  auto positive = [&](float& value, float fallback, const char* name) {
    if (std::isfinite(value) && value > 0) return;
    Log(who + name + " must be above 0; using " + FormatNumber(fallback));
    value = fallback;
  };
  if (maxHealth <= 0) {
    Log(who + "maxHealth must be above 0; using 100");
    maxHealth = 100;
  }
  positive(maxStamina, 100, "maxStamina");
  positive(lightDuration, 0.5f, "lightDuration");
  positive(heavyDuration, 0.95f, "heavyDuration");
  positive(walkSpeed, 3.6f, "walkSpeed");
  positive(runSpeed, walkSpeed * 2, "runSpeed");
  auto window = [](Vec2& w) {
    w = glm::clamp(w, Vec2(0), Vec2(1));
    if (w.y < w.x) std::swap(w.x, w.y);
  };
  window(lightHitWindow);
  window(heavyHitWindow);
}

// The object's other parts are looked up here, once all of them exist, whatever order they came in.
void ThirdPersonController::Start() {
  body_ = gameObject().GetComponent<Rigidbody>();
  capsule_ = gameObject().GetComponent<CapsuleCollider>();
  animator_ = gameObject().GetComponent<Animator>();
  audio_ = gameObject().GetComponent<AudioSource>();
  if (body_)
    body_->SetFreezeRotation(true, true, true);  // only this component turns the character
  else
    Log("ThirdPersonController on '" + gameObject().name() + "': no Rigidbody on the object; it cannot move");
  const Animator* animator = animator_.get();
  if (!animator) return;
  auto param = [animator](const char* name) {
    const int id = Animator::StringToHash(name);
    return AnimParam{id, animator->HasParameter(id)};
  };
  anim_.speed = param("Speed");
  anim_.grounded = param("Grounded");
  anim_.crouching = param("IsCrouching");
  anim_.strafing = param("IsStrafing");
  anim_.dead = param("IsDead");
  anim_.combo = param("Combo");
  anim_.light = param("LightStrike");
  anim_.heavy = param("HeavyStrike");
  anim_.jump = param("Jump");
  anim_.hit = param("Hit");
}

void ThirdPersonController::OnDisable() {
  moveWish_ = Vec3(0);
  runWish_ = false;
  if (strike_ != StrikeKind::None) EndStrike();
}

// ---- requests ----

void ThirdPersonController::Move(Vec3 direction, bool run) {
  Vec3 flat = Finite(direction) ? Flat(direction) : Vec3(0);
  const float length = glm::length(flat);
  if (length > 1) flat /= length;
  moveWish_ = flat;
  runWish_ = run;
}

void ThirdPersonController::SetAimDirection(Vec3 direction) {
  const Vec3 flat = Finite(direction) ? Flat(direction) : Vec3(0);
  const float length = glm::length(flat);
  if (length > 1e-4f) aimDirection_ = flat / length;
}

void ThirdPersonController::LightStrike() {
  if (!Acting() || !grounded_) return;
  if (strike_ == StrikeKind::Light) {
    // A press during a blow chains the next one once this one has landed (see UpdateStrike).
    if (comboStep_ < 3) chainQueued_ = true;
    return;
  }
  if (strike_ == StrikeKind::Heavy) return;
  const bool continues = sinceLightEnded_ <= comboWindow && comboStep_ > 0 && comboStep_ < 3;
  Spend(lightStaminaCost);
  BeginStrike(StrikeKind::Light, continues ? comboStep_ + 1 : 1);
}

void ThirdPersonController::HeavyStrike() {
  if (!Acting() || !grounded_ || currentStamina < heavyStaminaCost) return;
  // A heavy blow may cut short the recovery of a light one, not its swing.
  if (strike_ == StrikeKind::Heavy) return;
  if (strike_ == StrikeKind::Light && strikeTime_ < lightHitWindow.y * lightDuration) return;
  Spend(heavyStaminaCost);
  BeginStrike(StrikeKind::Heavy, 0);
}

void ThirdPersonController::Jump() {
  if (!Acting() || !grounded_ || strike_ != StrikeKind::None || !body_) return;
  crouching_ = false;
  Spend(jumpStaminaCost);
  const float g = std::max(glm::length(Physics::gravity()), 0.01f);
  Vec3 velocity = body_->velocity();
  velocity.y = std::sqrt(2 * g * std::max(jumpHeight, 0.0f));
  body_->SetVelocity(velocity);
  grounded_ = false;
  jumped_ = true;
  jumpLock_ = kJumpLock;
  SetAnimTrigger(anim_.jump);
}

void ThirdPersonController::SetCrouch(bool crouch) {
  if (dead_ || (crouch && !grounded_)) return;
  crouching_ = crouch;
}

void ThirdPersonController::ToggleCrouch() {
  SetCrouch(!crouching_);
}

void ThirdPersonController::SetStrafe(bool strafe) {
  if (dead_) return;
  strafing_ = strafe;
}

void ThirdPersonController::ToggleStrafe() {
  SetStrafe(!strafing_);
}

void ThirdPersonController::TakeDamage(float amount, Vec3 fromPosition) {
  if (dead_ || !std::isfinite(amount) || amount <= 0) return;
  currentHealth = std::max(0.0f, currentHealth - amount);
  onHit.Invoke();
  if (currentHealth <= 0) {
    Die();
    return;
  }
  if (strike_ != StrikeKind::None) EndStrike();
  staggerLeft_ = staggerTime;
  if (body_ && Finite(fromPosition)) {
    Vec3 away = Flat(transform().position() - fromPosition);
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : -Flat(transform().forward());
    const Vec3 v = body_->velocity();
    body_->SetVelocity(away * knockbackSpeed + Vec3(0, std::max(v.y, 0.0f), 0));
  }
  SetAnimTrigger(anim_.hit);
  PlaySound(hurtSound);
}

void ThirdPersonController::Die() {
  dead_ = true;
  if (strike_ != StrikeKind::None) EndStrike();
  crouching_ = strafing_ = false;  // a fallen character aims at nothing
  moveWish_ = Vec3(0);
  staggerLeft_ = 0;
  if (Animator* animator = animator_.get()) {
    // A hit or blow asked for in this same frame must not play over the fall.
    for (const AnimParam* trigger : {&anim_.hit, &anim_.light, &anim_.heavy, &anim_.jump})
      if (trigger->on) animator->ResetTrigger(trigger->id);
    if (anim_.dead.on) animator->SetBool(anim_.dead.id, true);
  }
  PlaySound(dieSound);
  onDead.Invoke();
}

void ThirdPersonController::Revive() {
  if (!dead_) return;
  dead_ = false;
  currentHealth = static_cast<float>(maxHealth);
  currentStamina = maxStamina;
  if (Animator* animator = animator_.get()) {
    if (anim_.dead.on) animator->SetBool(anim_.dead.id, false);
    animator->Play("Idle");
  }
}

void ThirdPersonController::RampageHit(const Contact& contact) {
  if (rampageHook) rampageHook(contact);
}

void ThirdPersonController::OnContactBegin(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("rampage")) RampageHit(contact);
}

void ThirdPersonController::Footstep() {
  if (grounded_ && !dead_) PlaySound(footstepSound, 0.7f);
}

// ---- frame ----

void ThirdPersonController::Update() {
  const float dt = Time().deltaTime;
  if (staggerLeft_ > 0) staggerLeft_ = std::max(0.0f, staggerLeft_ - dt);
  UpdateStrike(dt);
  UpdateStamina(dt);
  DriveAnimator(dt);
}

void ThirdPersonController::FixedUpdate() {
  if (!body_ || body_->isKinematic()) return;
  const float dt = Time().deltaTime;
  CheckGround(dt);
  MoveBody(dt);
  TurnBody(dt);
}

void ThirdPersonController::CheckGround(float dt) {
  const bool wasGrounded = grounded_;
  if (jumpLock_ > 0) {
    jumpLock_ -= dt;
    grounded_ = false;
  } else {
    Vec3 center{0, 1, 0};
    float radius = 0.5f, half = 1;
    if (capsule_) {
      center = capsule_->center();
      radius = capsule_->radius();
      half = std::max(capsule_->height() * 0.5f, radius);
    }
    const Vec3 scale = transform().lossyScale();
    radius *= std::max(std::abs(scale.x), std::abs(scale.z));
    half *= std::abs(scale.y);
    // The cast starts inside the character's own capsule, so its body is left out before any shape test.
    const Vec3 origin = transform().TransformPoint(center);
    const float castRadius = radius * 0.9f;
    const float reach = (half - castRadius) + std::max(groundCheckDistance, 0.0f);
    RaycastHit hit;
    grounded_ = Physics::SphereCast(origin, castRadius, -kUp, hit, reach, kDefaultRaycastLayers,
                                    QueryTriggers::Ignore, &gameObject()) &&
                hit.normal.y >= kMinGroundNormalY && hit.gameObject() &&
                !hit.gameObject()->transform().IsChildOf(transform());
  }
  if (grounded_) {
    if (!wasGrounded && airTime_ > kLandingAirTime) PlaySound(footstepSound, 1.2f);
    airTime_ = 0;
    jumped_ = false;
  } else {
    airTime_ += dt;
    if (airTime_ > kAirGrace) crouching_ = false;  // a bump does not stand the character up
  }
}

float ThirdPersonController::WantedSpeed() const {
  if (strike_ != StrikeKind::None) return walkSpeed * strikeMoveShare;
  if (crouching_) return crouchSpeed;
  if (strafing_) return strafeSpeed;
  return running_ ? runSpeed : walkSpeed;
}

void ThirdPersonController::MoveBody(float dt) {
  const Vec3 wish = Acting() ? moveWish_ : Vec3(0);
  const bool wishes = glm::length(wish) > kStill;
  // The gait is chosen on the ground and kept through a jump.
  if (grounded_)
    running_ = runWish_ && wishes && Acting() && !runExhausted_ && currentStamina > 0 && !crouching_ &&
               !strafing_ && strike_ == StrikeKind::None;
  const Vec3 velocity = body_->velocity();
  Vec3 ground = Flat(velocity);
  const float rate = acceleration * (grounded_ ? 1.0f : airControl);
  ground = MoveTowards(ground, wish * WantedSpeed(), rate * dt);
  body_->SetVelocity({ground.x, velocity.y, ground.z});
  groundSpeed_ = glm::length(ground);
}

void ThirdPersonController::TurnBody(float dt) {
  if (!Acting()) return;
  Vec3 face{0};
  if (strafing_)
    face = aimDirection_;
  else if (strike_ == StrikeKind::None && glm::length(moveWish_) > kStill)
    face = moveWish_;
  if (glm::length(face) < 1e-4f) return;
  const float current = YawOf(transform().forward());
  const float delta = DeltaAngle(current, YawOf(face));
  const float step = std::clamp(delta, -turnSpeed * dt, turnSpeed * dt);
  if (std::abs(step) < 1e-3f) return;
  body_->MoveRotation(AngleAxisDegrees(current + step, kUp));
}

void ThirdPersonController::UpdateStamina(float dt) {
  if (running_ && grounded_ && groundSpeed_ > walkSpeed * 0.5f) {
    Spend(runStaminaPerSecond * dt);
    if (runExhausted_) running_ = false;
  } else {
    sinceSpent_ += dt;
    if (sinceSpent_ >= staminaRegenDelay)
      currentStamina = std::min(maxStamina, currentStamina + staminaRegenPerSecond * dt);
  }
  if (runExhausted_ && currentStamina >= runResumeShare * maxStamina) runExhausted_ = false;
}

void ThirdPersonController::Spend(float amount) {
  if (!(amount > 0)) return;
  currentStamina = std::max(0.0f, currentStamina - amount);
  sinceSpent_ = 0;
  // However it was emptied, running waits for a share to come back, so it never stutters on and off.
  if (currentStamina <= 0) runExhausted_ = true;
}

// ---- strikes ----

void ThirdPersonController::BeginStrike(StrikeKind kind, int step) {
  strike_ = kind;
  comboStep_ = step;
  strikeTime_ = 0;
  chainQueued_ = false;
  struck_.clear();
  // A blow goes where the player pushes at the moment of the press (turned at the next physics step).
  if (body_ && !strafing_ && glm::length(moveWish_) > kStill)
    body_->MoveRotation(AngleAxisDegrees(YawOf(moveWish_), kUp));
  if (kind == StrikeKind::Light) {
    if (Animator* animator = animator_.get(); animator && anim_.combo.on)
      animator->SetInteger(anim_.combo.id, step);
    SetAnimTrigger(anim_.light);
  } else {
    SetAnimTrigger(anim_.heavy);
  }
  PlaySound(swingSound, kind == StrikeKind::Heavy ? 1.0f : 0.7f);
}

void ThirdPersonController::EndStrike() {
  if (strike_ == StrikeKind::Light) sinceLightEnded_ = 0;
  strike_ = StrikeKind::None;
  chainQueued_ = false;
}

void ThirdPersonController::UpdateStrike(float dt) {
  if (strike_ == StrikeKind::None) {
    sinceLightEnded_ += dt;
    return;
  }
  const bool light = strike_ == StrikeKind::Light;
  const float duration = light ? lightDuration : heavyDuration;
  const Vec2 window = light ? lightHitWindow : heavyHitWindow;
  const float before = strikeTime_ / duration;
  strikeTime_ += dt;
  const float now = strikeTime_ / duration;
  // Hits are looked for on every frame that overlaps the window, however long the frame.
  if (before <= window.y && now >= window.x) DealStrikeHits();
  if (light && chainQueued_ && now >= window.y) {
    Spend(lightStaminaCost);
    BeginStrike(StrikeKind::Light, comboStep_ + 1);
    return;
  }
  if (now >= 1) EndStrike();
}

void ThirdPersonController::DealStrikeHits() {
  const bool heavy = strike_ == StrikeKind::Heavy;
  const Vec3 center = transform().position() + Flat(transform().forward()) * strikeReach + kUp * strikeHeight;
  const float radius = strikeRadius * (heavy ? heavyRadiusScale : 1.0f);
  Physics::OverlapSphere(center, radius, overlap_, kAllLayers, QueryTriggers::Ignore);
  for (Collider* collider : overlap_) {
    GameObject& other = collider->gameObject();
    if (other.transform().IsChildOf(transform())) continue;
    EnemyAI* enemy = other.GetComponentInParent<EnemyAI>();
    if (!enemy || enemy->isDead()) continue;
    if (std::find(struck_.begin(), struck_.end(), enemy) != struck_.end()) continue;
    struck_.emplace_back(enemy);
    const float damage = heavy             ? heavyDamage
                         : comboStep_ >= 3 ? lightDamage * finisherDamageScale
                                           : lightDamage;
    if (struck_.size() == 1)
      PlaySound(!heavy && comboStep_ >= 3 ? kickSound : punchSound, heavy ? 1.3f : 1.0f);
    enemy->TakeDamage(damage, &gameObject());
  }
}

// ---- presentation ----

void ThirdPersonController::SetAnimTrigger(const AnimParam& param) {
  if (Animator* animator = animator_.get(); animator && param.on) animator->SetTrigger(param.id);
}

void ThirdPersonController::DriveAnimator(float dt) {
  Animator* animator = animator_.get();
  if (!animator) return;
  if (anim_.speed.on) {
    // Gait rather than metres per second, so one machine serves mechs of any speed: 1 walks, 2 runs.
    const float walk = std::max(walkSpeed, 0.01f);
    const float gait = groundSpeed_ <= walk ? groundSpeed_ / walk
                                            : 1 + (groundSpeed_ - walk) / std::max(runSpeed - walk, 0.01f);
    animator->SetFloat(anim_.speed.id, std::clamp(gait, 0.0f, 2.0f), 0.08f, dt);
  }
  if (anim_.grounded.on)
    animator->SetBool(anim_.grounded.id, grounded_ || (!jumped_ && airTime_ < kAirGrace));
  if (anim_.crouching.on) animator->SetBool(anim_.crouching.id, crouching_);
  if (anim_.strafing.on) animator->SetBool(anim_.strafing.id, strafing_);
}

void ThirdPersonController::PlaySound(const AudioClip& clip, float volume) {
  if (AudioSource* audio = audio_.get(); audio && clip) audio->PlayOneShot(clip, volume);
}

}  // namespace ih
