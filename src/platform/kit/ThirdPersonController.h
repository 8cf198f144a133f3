// The player's melee character: moves its capsule rigid body relative to a wish direction, turns it, jumps,
// crouches and strafes (the aiming postures), strikes with chained light blows and a heavy blow, takes
// damage with a stagger and a knock-back, and dies once. Health and stamina live here. MeleeInput (or the
// touch buttons, by name) drives it; its Animator follows its state every frame.
#pragma once

#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class Animator;
class AudioSource;
class CapsuleCollider;
class Collider;
class EnemyAI;
class Rigidbody;

class ThirdPersonController final : public Component {
 public:
  // ---- configuration: health and stamina ----
  int maxHealth = 100;
  float maxStamina = 100;
  float runStaminaPerSecond = 14;
  float jumpStaminaCost = 10;
  float lightStaminaCost = 6;
  float heavyStaminaCost = 22;
  float staminaRegenPerSecond = 24;
  float staminaRegenDelay = 0.9f;  // seconds after the last spending before stamina comes back
  // Once emptied by running, running waits until this share of the maximum is back.
  float runResumeShare = 0.2f;

  // ---- configuration: movement (metres, seconds, degrees) ----
  float walkSpeed = 3.6f;
  float runSpeed = 7.5f;
  float crouchSpeed = 1.8f;
  float strafeSpeed = 3.0f;
  float acceleration = 28;  // towards the wanted ground speed, per second
  float airControl = 0.3f;  // share of the acceleration left in the air
  float turnSpeed = 660;    // degrees per second
  float jumpHeight = 1.5f;
  float groundCheckDistance = 0.25f;  // below the capsule's bottom

  // ---- configuration: strikes ----
  float lightDamage = 10;
  float heavyDamage = 26;
  float finisherDamageScale = 1.5f;  // the third light blow of a chain
  float lightDuration = 0.5f;        // seconds of one light blow (its state's length)
  float heavyDuration = 0.95f;
  Vec2 lightHitWindow{0.35f, 0.6f};  // normalised time of the blow in which it hurts
  Vec2 heavyHitWindow{0.45f, 0.7f};
  float comboWindow = 0.35f;  // seconds after a light blow in which the next one continues the chain
  float strikeReach = 1.1f;   // centre of the hit sphere in front of the character
  float strikeHeight = 1.2f;  // and above its feet
  float strikeRadius = 0.9f;
  float heavyRadiusScale = 1.3f;
  float strikeMoveShare = 0.15f;  // share of the walking speed left while striking

  // ---- configuration: being hit ----
  float staggerTime = 0.45f;
  float knockbackSpeed = 5;

  // ---- configuration: sounds (one-shots on the AudioSource of this object) ----
  AudioClip footstepSound{"footstep"};
  AudioClip swingSound{"swing"};
  AudioClip punchSound{"punch"};
  AudioClip kickSound{"kick"};
  AudioClip hurtSound{"hurt"};
  AudioClip dieSound{"die"};

  // Raised once when health reaches 0 (a level binds its failure to it), and on every damaging hit.
  Event<> onDead;
  Event<> onHit;

  // The rampage hook: what the game does when this character's body (or one of its shots) meets an object
  // tagged "rampage". The body's own contacts call it; a projectile hands its contact to RampageHit.
  std::function<void(const Contact&)> rampageHook;

  // ---- run-time state ----
  float currentHealth = 0;
  float currentStamina = 0;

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

  bool isDead() const { return dead_; }
  // Brings a fallen character back on its feet with full health and stamina (the revive offer).
  void Revive();
  bool isCrouching() const { return crouching_; }
  bool isStrafing() const { return strafing_; }
  bool isGrounded() const { return grounded_; }
  bool isStriking() const { return strike_ != StrikeKind::None; }
  bool isStaggered() const { return staggerLeft_ > 0; }
  // 1..3 during a light blow of a chain, 0 otherwise.
  int comboStep() const { return strike_ == StrikeKind::Light ? comboStep_ : 0; }
  // Ground speed now, metres per second.
  float groundSpeed() const { return groundSpeed_; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnContactBegin(const Contact& contact) override;

  // Animation event of the walking and running states.
  void Footstep();

 private:
  enum class StrikeKind { None, Light, Heavy };
  struct AnimParam {
    int id = 0;
    bool on = false;  // the machine has it
  };

  void CheckConfiguration();
  void CheckGround(float dt);
  void MoveBody(float dt);
  void TurnBody(float dt);
  void UpdateStamina(float dt);
  void UpdateStrike(float dt);
  void BeginStrike(StrikeKind kind, int comboStep);
  void EndStrike();
  void DealStrikeHits();
  void Spend(float amount);
  void Die();
  void DriveAnimator(float dt);
  void SetAnimTrigger(const AnimParam& param);
  void PlaySound(const AudioClip& clip, float volume = 1);
  float WantedSpeed() const;
  bool Acting() const { return !dead_ && staggerLeft_ <= 0; }

  // Parts of the same object; handles, so a part removed at run time is simply missed.
  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;
  Ref<Animator> animator_;
  Ref<AudioSource> audio_;

  Vec3 moveWish_{0};
  bool runWish_ = false;
  Vec3 aimDirection_{0, 0, 1};
  bool crouching_ = false;
  bool strafing_ = false;
  bool grounded_ = true;
  bool running_ = false;
  bool runExhausted_ = false;
  bool dead_ = false;
  bool jumped_ = false;  // airborne by a jump (not by walking off an edge)
  float airTime_ = 0;
  float jumpLock_ = 0;  // seconds in which the ground check may not land a jump that just started
  float groundSpeed_ = 0;
  float staggerLeft_ = 0;
  float sinceSpent_ = 1e6f;

  StrikeKind strike_ = StrikeKind::None;
  int comboStep_ = 0;
  float strikeTime_ = 0;  // seconds into the current blow
  float sinceLightEnded_ = 1e6f;
  bool chainQueued_ = false;  // a light press during a light blow: the next one follows it
  std::vector<Collider*> overlap_;
  std::vector<Ref<EnemyAI>> struck_;  // enemies hurt by the current blow (each once)

  // Animator parameters, resolved once; those the machine lacks are left alone.
  struct AnimParams {
    AnimParam speed, grounded, crouching, strafing, dead, combo, light, heavy, jump, hit;
  } anim_;
};

}  // namespace ih
