/*
 * Runs an enemy fighter as a state machine: it idles until it finds the player, chases, stops to
 * strike, staggers when hit, and dies. Update counts the timers down every frame and acts on the
 * current state, while Think runs at a slower interval to look for the player and steer the
 * NavMeshAgent. Both work on the same target_ and state_, and the Enter methods keep the agent and
 * the strike timer in step with a new state. TakeDamage cuts in from outside at any moment, so it
 * binds the parts itself if Start has not run yet.
 */
#include "platform/kit/EnemyAI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/EnemyRagdoll.h"
#include "platform/kit/Heading.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace ih {
namespace {

const int kSpeedParam = Animator::StringToHash("Speed");
const int kStrikeParam = Animator::StringToHash("Strike");
constexpr const char* kStrikeState = "Strike";
constexpr const char* kHitState = "Hit";
constexpr const char* kDieState = "Die";

constexpr Color kFlashColor{1.0f, 0.93f, 0.82f, 1};
constexpr float kFlashSeconds = 0.12f;
constexpr float kChestHeight = 1.0f;
constexpr float kFacingTolerance = 30;  // degrees off the player at which a strike may start
constexpr float kLoseFactor = 1.5f;     // an unprovoked fighter gives up beyond sightRange times this
// Leaving takes more distance than entering, so a player at the edge does not flip the fighter
// between states: with an attackRange of 2 it attacks at 2 but chases again only beyond 2.5.
constexpr float kLeaveAttackFactor = 1.25f;

// Brings an angle into -180 up to, but not including, 180, so a turn takes the short way round:
// 190 gives 370, then 10, then -170. fmod keeps the sign of its input, hence the added 360 for
// negatives.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

std::string Quoted(const GameObject& obj) {
  return "'" + obj.name() + "'";
}

}  // namespace

void EnemyAI::Fields(FieldVisitor& v) {
  v("health", health);
  v("maxHealth", maxHealth);
  v("deathMode", deathMode);
  v("sightRange", sightRange);
  v("attackRange", attackRange);
  v("attackDamage", attackDamage);
  v("attackCooldown", attackCooldown);
  v("strikeLength", strikeLength);
  v("hitWindowStart", hitWindowStart);
  v("hitWindowEnd", hitWindowEnd);
  v("strikeReach", strikeReach);
  v("strikeRadius", strikeRadius);
  v("staggerTime", staggerTime);
  v("turnSpeed", turnSpeed);
  v("ragdollDelay", ragdollDelay);
  v("attackPrefab", attackPrefab);
  v("attackPoint", attackPoint);
  v("onDeath", onDeath);
}

void EnemyAI::Describe(TypeBuilder<EnemyAI>& t) {
  t.Op<&EnemyAI::OnMechAttack>("OnMechAttack");
}

void EnemyAI::Start() {
  Bind();
}

// Checks the settings and finds the fighter's parts, once: on the first frame, or at a hit before it.
void EnemyAI::Bind() {
  if (bound_) return;
  bound_ = true;
  // Written as a negated comparison so that NaN fails it too; the same holds for health below,
  // where an unset or excessive value becomes full health.
  if (!(maxHealth > 0) || !std::isfinite(maxHealth)) {
    Log("EnemyAI " + Quoted(gameObject()) + ": maxHealth must be above 0; using 100");
    maxHealth = 100;
  }
  if (!(health > 0) || health > maxHealth) health = maxHealth;
  hitWindowStart = Clamp01(hitWindowStart);
  // The end is never before the start, so the window cannot be inverted; at worst it is a single
  // instant, which a frame passing over it still reaches.
  hitWindowEnd = std::max(hitWindowStart, Clamp01(hitWindowEnd));

  agent_ = gameObject().GetComponent<NavMeshAgent>();
  animator_ = gameObject().GetComponent<Animator>();
  strikeDuration_ = strikeLength > 0 ? strikeLength : 0.8f;
  if (Animator* a = animator_.get()) {
    animatorHasSpeed_ = a->HasParameter(kSpeedParam);
    animatorHasStrike_ = a->HasParameter(kStrikeParam);
    if (const AnimatorController* m = a->machine()) {
      const int strike = m->FindState(0, kStrikeState);
      if (strike >= 0) {
        // The state's own playing time wins over strikeLength, so the hit window matches what is
        // seen: a length of 1.2 at speed 1.5 lasts 0.8 seconds.
        const StateDef& s = m->layers[0].states[static_cast<size_t>(strike)];
        if (s.speed > 0) strikeDuration_ = s.length / s.speed;
      }
      animatorHasHit_ = m->FindState(0, kHitState) >= 0;
      animatorHasDie_ = m->FindState(0, kDieState) >= 0;
    }
  }
  flash_.Capture(gameObject());
  overlap_.reserve(16);
  thinkTimer_ = 0;
}

void EnemyAI::Update() {
  const float dt = Time().deltaTime;
  if (state_ == EnemyState::Dead) {
    // Only an AnimationWithRagdoll death stays enabled, to fall apart when its death state has shown.
    fallApartLeft_ -= dt;
    if (fallApartLeft_ <= 0) {
      FallApart();
      SetEnabled(false);
    }
    return;
  }
  flash_.Update(dt);
  // Runs down in every living state, so time spent chasing or staggering counts towards the next
  // strike.
  cooldownLeft_ = std::max(0.0f, cooldownLeft_ - dt);
  thinkTimer_ -= dt;
  if (thinkTimer_ <= 0) {
    // Set before Think, which may set it again through EnterChase. Thinking comes before the
    // switch, so a fighter that has just begun to chase within attackRange goes on to attack in
    // the same frame.
    thinkTimer_ = kRepathInterval;
    Think();
  }
  switch (state_) {
    case EnemyState::Chase:
      if (target_ && DistanceToTarget() <= attackRange) EnterAttack();
      break;
    case EnemyState::Attack:
      UpdateAttack(dt);
      break;
    case EnemyState::Hit:
      staggerLeft_ -= dt;
      if (staggerLeft_ <= 0) {
        // No distance test here: the hit has already alerted the fighter, so it goes after a
        // living player however far away.
        if (FindPlayer())
          EnterChase();
        else
          EnterIdle();
      }
      break;
    case EnemyState::Idle:
    case EnemyState::Dead:
      break;
  }
  AnimateSpeed();
}

// The slow half of the brain, every kRepathInterval: who and where the player is, and where to walk.
void EnemyAI::Think() {
  if (state_ == EnemyState::Hit) return;
  const bool found = FindPlayer();
  const float distance = found ? DistanceToTarget() : 0;
  switch (state_) {
    case EnemyState::Idle:
      // Once alerted_ by a hit, the fighter ignores sightRange both here and when giving up;
      // otherwise a sightRange of 10 starts a chase at 10 and ends it beyond 15.
      if (found && (alerted_ || distance <= sightRange)) EnterChase();
      break;
    case EnemyState::Chase:
      if (!found || (!alerted_ && distance > sightRange * kLoseFactor))
        EnterIdle();
      else if (agent_)
        agent_->SetDestination(target_->transform().position());
      break;
    case EnemyState::Attack:
      if (strike_.running()) break;  // a strike in progress finishes first
      if (!found)
        EnterIdle();
      else if (distance > attackRange * kLeaveAttackFactor)
        EnterChase();
      break;
    case EnemyState::Hit:
    case EnemyState::Dead:
      break;
  }
}

// True when there is a living player to fight. A dead player still stays in target_, so callers
// must go by the result and not by the handle. The controller is looked up again only when the
// tagged object changes; a player without one counts as alive.
bool EnemyAI::FindPlayer() {
  GameObject* player = RT().FindWithTag("Player");
  if (!player) {
    target_ = nullptr;
    targetController_ = nullptr;
    return false;
  }
  if (player != target_.get()) {
    target_ = player;
    targetController_ = player->GetComponent<ThirdPersonController>();
  }
  return !(targetController_ && targetController_->isDead());
}

// Distance along the ground, with height left out: 3 across, 4 ahead and 10 up gives 5. The caller
// must make sure target_ is set.
float EnemyAI::DistanceToTarget() const {
  Vec3 d = target_->transform().position() - transform().position();
  d.y = 0;
  return glm::length(d);
}

void EnemyAI::EnterIdle() {
  state_ = EnemyState::Idle;
  target_ = nullptr;
  targetController_ = nullptr;
  strike_.Stop();
  SetAgentStopped(false);
  // Without this the released agent would walk on to the last place it was sent.
  if (agent_) agent_->ResetPath();
}

void EnemyAI::EnterChase() {
  state_ = EnemyState::Chase;
  strike_.Stop();
  SetAgentStopped(false);
  if (agent_) agent_->SetDestination(target_->transform().position());
  // The destination is fresh, so the next Think can wait a full interval.
  thinkTimer_ = kRepathInterval;
}

void EnemyAI::EnterAttack() {
  state_ = EnemyState::Attack;
  SetAgentStopped(true);
}

void EnemyAI::UpdateAttack(float dt) {
  // A strike under way comes before everything else: the fighter does not turn during it, so the
  // player can step out of its path, and it finishes even if the target is gone.
  if (strike_.running()) {
    StrikeFrame(dt);
    return;
  }
  if (!target_) {
    EnterIdle();
    return;
  }
  if (FaceTarget(dt) && cooldownLeft_ <= 0) StartStrike();
}

void EnemyAI::StartStrike() {
  strike_.Start();
  // Cleared for each strike, since StrikeFrame uses it to allow one landed blow per strike.
  blowLanded_ = false;
  if (animatorHasStrike_ && animator_) animator_->SetTrigger(kStrikeParam);
}

// The blow lands on the first frame of the hit window that finds the player in reach; a frame long enough
// to jump over the whole window still counts as being in it.
void EnemyAI::StrikeFrame(float dt) {
  strike_.Advance(dt, strikeDuration_);
  // Tested before the finish, so a last frame that crosses the window still hurts. With a 0.8
  // second strike and a window of 0.35 to 0.6, a frame from 0.2 to 0.6 seconds spans 0.25 to 0.75
  // and counts.
  if (!blowLanded_ && strike_.ReachedInto({hitWindowStart, hitWindowEnd})) LandBlow();
  if (strike_.finished()) {
    strike_.Stop();
    // Set only when a strike runs to its end; one cut short by a hit leaves the cooldown as it
    // was.
    cooldownLeft_ = attackCooldown;
  }
}

void EnemyAI::LandBlow() {
  const Transform& self = transform();
  const Vec3 centre = self.position() + kUp * kChestHeight + self.forward() * strikeReach;
  Physics::OverlapSphere(centre, strikeRadius, overlap_, kAllLayers, QueryTriggers::Ignore);
  for (Collider* collider : overlap_) {
    GameObject& other = collider->gameObject();
    if (other.transform().IsChildOf(self) || &other == &gameObject()) continue;
    // Searches upwards, because the collider touched may sit on a child of the character. If
    // nobody is found, blowLanded_ stays false and the next frame in the window tries again.
    ThirdPersonController* victim = other.GetComponentInParent<ThirdPersonController>();
    if (!victim || victim->isDead()) continue;
    victim->TakeDamage(attackDamage, self.position());
    blowLanded_ = true;
    return;  // one character per blow, however many of its colliders the sphere touches
  }
}

// Turns toward the player at turnSpeed; true once it faces the player closely enough to strike.
bool EnemyAI::FaceTarget(float dt) {
  Vec3 to = target_->transform().position() - transform().position();
  to.y = 0;
  // Directly above or below the player there is no heading to turn to, so it counts as facing.
  if (glm::dot(to, to) < 1e-6f) return true;
  const float current = YawOf(transform().forward());
  const float delta = WrapDegrees(YawOf(to) - current);
  // A negative turnSpeed becomes 0, because std::clamp needs its lower bound not to exceed the
  // upper one.
  const float step = std::max(0.0f, turnSpeed) * dt;
  const float turn = std::clamp(delta, -step, step);
  if (turn != 0) transform().SetRotation(AngleAxisDegrees(current + turn, kUp));
  // Judged by what is left after this frame's turn: 45 degrees off with a step of 18 leaves 27,
  // which is within 30, so the strike may start.
  return std::abs(delta - turn) <= kFacingTolerance;
}

void EnemyAI::TakeDamage(float amount, GameObject* attacker) {
  if (state_ == EnemyState::Dead || !(amount > 0) || !std::isfinite(amount)) return;
  // Must come before the subtraction: Bind refills health that is not above 0, so binding later
  // would undo a killing first hit.
  Bind();
  health -= amount;
  alerted_ = true;
  // Kept for FallApart, which passes it on as the origin of the blow. Without an attacker, a point
  // one unit behind the fighter stands in.
  lastHitFrom_ = attacker ? attacker->transform().position() : transform().position() - transform().forward();
  if (health <= 0) {
    health = 0;
    Die();
    return;
  }
  flash_.Start(kFlashColor, kFlashSeconds);
  state_ = EnemyState::Hit;
  // A further hit while staggered starts the full time again.
  staggerLeft_ = staggerTime;
  strike_.Stop();
  SetAgentStopped(true);
  if (Animator* a = animator_.get()) {
    // A strike asked for but not yet taken up by the machine would otherwise play after the
    // stagger, with no blow behind it.
    if (animatorHasStrike_) a->ResetTrigger(kStrikeParam);
    if (animatorHasHit_) a->Play(kHitState);
  }
}

void EnemyAI::OnMechAttack(int n) {
  const size_t slot = static_cast<size_t>(n);
  // The two lists may differ in length, so each is checked for the slot; n < 0 is tested first
  // because the cast turns a negative number into a huge index.
  const char* missing = n < 0 || slot >= attackPrefab.size() || !attackPrefab[slot] ? "has no template"
                        : slot >= attackPoint.size() || !attackPoint[slot]          ? "has no attack point"
                                                                                    : nullptr;
  if (missing) {
    Log("EnemyAI " + Quoted(gameObject()) + ": attack slot " + std::to_string(n) + " " + missing +
        "; nothing placed");
    return;
  }
  const Transform& point = attackPoint[slot]->transform();
  RT().Spawn(attackPrefab[slot], point.position(), point.rotation());
}

void EnemyAI::Die() {
  const DeathMode mode = deathMode;
  state_ = EnemyState::Dead;
  strike_.Stop();
  flash_.Stop();
  if (NavMeshAgent* agent = agent_.get()) {
    agent->isStopped = true;
    agent->ResetPath();
    agent->SetEnabled(false);
  }
  // Nothing of the fighter blocks the player any more; loose pieces get colliders of their own.
  std::vector<Collider*> colliders;
  gameObject().GetComponentsInChildren<Collider>(colliders, true);
  for (Collider* c : colliders) c->SetEnabled(false);
  if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) body->SetEnabled(false);

  switch (mode) {
    case DeathMode::Ragdoll:
      FallApart();
      break;
    case DeathMode::AnimationWithRagdoll:
      // Update counts this down; a delay of 0 or less makes the body fall apart on the next
      // Update. The death state plays in the meantime through the fallthrough.
      fallApartLeft_ = std::max(0.0f, ragdollDelay);
      [[fallthrough]];
    case DeathMode::Animation:
    default:
      if (animatorHasDie_ && animator_) animator_->CrossFade(kDieState, 0.1f);
      break;
  }
  // Update returns early for the dead and no longer writes the speed, so the 0 has to be written
  // here.
  AnimateSpeed();
  if (mode != DeathMode::AnimationWithRagdoll) SetEnabled(false);
  // Comes last, so listeners find the fighter already dead, with its colliders and agent switched
  // off.
  onDeath.Invoke(static_cast<int>(mode));
}

void EnemyAI::FallApart() {
  fallApartLeft_ = -1;
  if (Animator* a = animator_.get()) a->SetEnabled(false);  // the pieces keep the pose they died in
  // An idle fighter has no target_, so the player is looked up by tag; the result may still be
  // null.
  GameObject* player = target_ ? target_.get() : RT().FindWithTag("Player");
  Collapse(gameObject(), kDeadBodyLayer, lastHitFrom_, player, RT().random());
}

void EnemyAI::SetAgentStopped(bool stopped) {
  if (NavMeshAgent* agent = agent_.get()) {
    agent->isStopped = stopped;
    // While stopped the fighter turns itself (to face the player); the agent would turn it to its drift.
    agent->updateRotation = !stopped;
  }
}

void EnemyAI::AnimateSpeed() {
  if (!animatorHasSpeed_ || !animator_) return;
  NavMeshAgent* agent = agent_.get();
  // Speed is shown only while chasing, so a stopped agent's leftover drift does not play as
  // walking.
  const float speed =
      agent && agent->enabled() && state_ == EnemyState::Chase ? glm::length(agent->velocity()) : 0;
  animator_->SetFloat(kSpeedParam, speed);
}

}  // namespace ih
