// The brain of an enemy fighter: it notices the player (the active object tagged "Player"), chases it over
// the navigation mesh, strikes it in melee range with a cool-down, staggers when hit and dies in one of the
// DeathMode ways, reporting its death once. It also fires its attack slots (template n placed at point n).
// Once dead it stays so: its agent is switched off, its colliders stop blocking the player and the
// component switches itself off when the body has settled into its death.
//
// The fighter's root carries a kinematic Rigidbody, a collider, a NavMeshAgent and an Animator playing a
// machine with a float "Speed", a trigger "Strike" and the states "Strike", "Hit" and "Die"; parts it lacks
// are skipped (no animator: no poses; no agent: it turns and strikes but does not walk).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/BlowTimer.h"
#include "platform/kit/DeathMode.h"
#include "platform/kit/EnemyHitFlash.h"

namespace ih {

class Animator;
class Collider;
class NavMeshAgent;
class ThirdPersonController;

enum class EnemyState { Idle, Chase, Attack, Hit, Dead };

class EnemyAI : public Component {
 public:
  // Layer the pieces of a fallen fighter move to; it stops colliding with the player's layer.
  static constexpr int kDeadBodyLayer = 9;
  // How often the chase looks for the player and refreshes the path, in seconds.
  static constexpr float kRepathInterval = 0.25f;

  float health = 100;  // starts at maxHealth when unset (0) or above it
  float maxHealth = 100;
  DeathMode deathMode = DeathMode::Animation;
  float sightRange = 14;     // notices the player within this distance (once hit, it chases from anywhere)
  float attackRange = 1.8f;  // strikes when the player is this close (ground distance between the two)
  float attackDamage = 10;
  float attackCooldown = 1.2f;   // seconds from the end of one strike to the start of the next
  float strikeLength = 0.8f;     // seconds of a strike when the animator has no "Strike" state to time it
  float hitWindowStart = 0.35f;  // part of the strike (0..1) during which the blow lands
  float hitWindowEnd = 0.6f;
  float strikeReach = 1.1f;  // the blow's sphere sits this far in front of the fighter, at chest height
  float strikeRadius = 0.9f;
  float staggerTime = 0.45f;  // seconds a hit holds the fighter
  float turnSpeed = 540;      // degrees per second while facing the player to strike
  float ragdollDelay = 0.8f;  // AnimationWithRagdoll: seconds of the death state before the body falls apart

  // Attack slots: slot n places attackPrefab[n] at attackPoint[n] (OnMechAttack).
  std::vector<TemplateRef> attackPrefab;
  std::vector<Ref<GameObject>> attackPoint;

  // Raised once, when the fighter dies, with its DeathMode as an int.
  Event<int> onDeath;

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<EnemyAI>& t);

  void Start() override;
  void Update() override;

  // Takes `amount` of health (non-positive or non-finite amounts are ignored): the fighter flashes,
  // staggers and from then on chases the player from any distance, or dies when its health runs out;
  // its pieces then fall away from `attacker` (may be null). Ignored once dead.
  void TakeDamage(float amount, GameObject* attacker);
  // Places attack slot `n`: its template at its point's world position and rotation. A slot without a
  // template or point is logged and nothing is placed.
  void OnMechAttack(int n);

  bool isDead() const { return state_ == EnemyState::Dead; }
  EnemyState state() const { return state_; }
  // The player being chased or struck; null while idle and once dead.
  GameObject* target() const {
    return state_ == EnemyState::Idle || state_ == EnemyState::Dead ? nullptr : target_.get();
  }

 private:
  void Bind();
  void Think();
  bool FindPlayer();
  float DistanceToTarget() const;
  void EnterIdle();
  void EnterChase();
  void EnterAttack();
  void UpdateAttack(float dt);
  void StartStrike();
  void StrikeFrame(float dt);
  void LandBlow();
  bool FaceTarget(float dt);
  void Die();
  void FallApart();
  void SetAgentStopped(bool stopped);
  void AnimateSpeed();

  EnemyState state_ = EnemyState::Idle;
  Ref<GameObject> target_;
  Ref<ThirdPersonController> targetController_;
  Ref<NavMeshAgent> agent_;
  Ref<Animator> animator_;
  EnemyHitFlash flash_;
  std::vector<Collider*> overlap_;  // scratch of the blow's sphere query, sized once
  Vec3 lastHitFrom_{0};
  float thinkTimer_ = 0;
  float cooldownLeft_ = 0;
  float staggerLeft_ = 0;
  BlowTimer strike_;
  float strikeDuration_ = 0.8f;
  float fallApartLeft_ = -1;  // seconds until the body falls apart; negative when it is not due
  bool bound_ = false;
  bool blowLanded_ = false;
  bool alerted_ = false;  // has been hit: chases whatever the distance
  bool animatorHasSpeed_ = false;
  bool animatorHasStrike_ = false;
  bool animatorHasHit_ = false;
  bool animatorHasDie_ = false;
};

}  // namespace ih
