// An attack helicopter: keeps a minimum height above the ground, closes in on the player's character while
// it is far, spins its rotors and, once it has been high enough, fires a bullet at the character every
// 3 seconds. Out of health it falls under physics with smoke, counts one kill and is removed 4 s later.
// Its per-frame rates (climb, share of the way, share of the turn, rotor turn) are tuned at 60 frames a
// second and scaled by the frame time.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsQuery.h"

namespace game {

class HeliAI : public ih::Component {
 public:
  static constexpr float kClimbPerFrame = 0.01f;  // units up per tuning frame while low
  static constexpr float kLowHeight = 20;         // at or below this above the ground it climbs
  static constexpr float kApproachDistance = 40;  // beyond this from the character it closes in
  static constexpr float kArmingHeight = 19;      // above this the gun is armed, for good
  static constexpr float kRotorDegreesPerFrame = 40;
  static constexpr float kShotInterval = 3;  // seconds
  static constexpr float kAimRise = 2;       // the gun aims this far above the character's feet
  static constexpr float kRemovalDelay = 4;  // seconds from the death
  static constexpr float kDeathVolume = 2;
  // The ground below is cast for afresh whenever the helicopter has moved sideways or tilted since the last
  // cast, and at least this often (frames) for what moves beneath it; in between, a move straight up or
  // down only changes the height above the point last found.
  static constexpr int kGroundRecastFrames = 10;

  float health = 0;
  ih::Ref<ih::GameObject> backRotator;   // spun about its own x axis
  ih::Ref<ih::GameObject> mainRotator;   // spun about its own y axis
  ih::Ref<ih::GameObject> lookAtPlayer;  // turned to the character; its yaw is the heading flown to
  ih::Ref<ih::GameObject> heliGun;
  ih::Ref<ih::GameObject> heliShootingSpot;
  ih::TemplateRef BulletPrefab;
  float distanceFromPlayer = 0;   // as measured at the end of the last flight step
  float distanceFromTerrian = 0;  // the same value; kept for the scene's inspection
  float translationSpeed = 0;     // share of the way to the character per tuning frame (0..1)
  float rotationSpeed = 0;        // share of the turn to the character's heading per tuning frame (0..1)
  float delayShooting = 0;        // seconds to the next shot
  ih::Ref<ih::GameObject> player;
  ih::Ref<ih::GameObject> smokePrefab;  // inactive until the death
  ih::AudioClip deadClip;
  bool isDead = false;
  ih::RaycastHit raycast;         // the latest ground ray; empty (distance 0) when it met nothing
  int mask = 0;                   // layers the ground ray can hit
  bool whileTranslating = false;  // the gun is armed

  // What one flight step does: climb while 20 or less above the ground, close in while higher than that and
  // more than 40 from the character (as last measured), else hold.
  enum class FlightMove { Hold, Climb, Approach };
  static FlightMove ChooseMove(bool groundBelow, float groundDistance, float distanceToPlayer);
  // The gun arms, for good, once the ground lies more than 19 below.
  static bool ArmsAt(float groundDistance) { return groundDistance > kArmingHeight; }

  void Fields(ih::FieldVisitor& v) override;
  static void Describe(ih::TypeBuilder<HeliAI>& t);
  void Update() override;

  void MakeDamage(float mhealth);
  void HeliFly();
  void HeliShooting();

 private:
  // Fills `raycast` with the ground below; true when there is ground.
  bool ProbeGround();

  bool probed_ = false;  // a cast was made and its result still stands
  bool groundBelow_ = false;
  ih::Vec3 probedAt_{0};  // where the helicopter was at that cast
  int framesSinceCast_ = 0;
};

}  // namespace game
