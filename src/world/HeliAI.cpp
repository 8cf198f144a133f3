/*
 * Flies and fights frame by frame while health lasts. Update refreshes the target, then HeliFly
 * probes the ground, picks one move from that height and the previously measured distance, and
 * measures the distance anew. HeliShooting follows, because it reads the arming flag that the
 * flight step sets. MakeDamage ends this once health is used up, handing the body to physics if it
 * has one.
 */
#include "world/HeliAI.h"

#include <cmath>

#include "level/MyGameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "world/EnemyTarget.h"

namespace game {

using namespace ih;

namespace {
// A falling helicopter tumbles a little as it goes down.
constexpr Vec3 kDeathSpin{0.4f, 2.2f, 0.9f};
}  // namespace

void HeliAI::Fields(FieldVisitor& v) {
  v("health", health);
  v("backRotator", backRotator);
  v("mainRotator", mainRotator);
  v("lookAtPlayer", lookAtPlayer);
  v("heliGun", heliGun);
  v("heliShootingSpot", heliShootingSpot);
  v("BulletPrefab", BulletPrefab);
  v("distanceFromPlayer", distanceFromPlayer);
  v("translationSpeed", translationSpeed);
  v("rotationSpeed", rotationSpeed);
  v("delayShooting", delayShooting);
  v("smokePrefab", smokePrefab);
  v("deadClip", deadClip);
  v("mask", mask);
}

void HeliAI::Describe(TypeBuilder<HeliAI>& t) {
  t.Op<&HeliAI::MakeDamage>("MakeDamage");
}

void HeliAI::Update() {
  player = EnemyTarget();
  // With health gone the flight steps stop, so they do not work against the fall.
  if (health > 0) {
    HeliFly();
    HeliShooting();
  }
}

// Height is tested before distance, so being low wins: at height 20 it climbs even with the
// character 100 away, while at 25 it approaches from 41 and holds at 40.
HeliAI::FlightMove HeliAI::ChooseMove(bool groundBelow, float groundDistance, float distanceToPlayer) {
  if (!groundBelow) return FlightMove::Hold;
  if (groundDistance <= kLowHeight) return FlightMove::Climb;
  return distanceToPlayer > kApproachDistance ? FlightMove::Approach : FlightMove::Hold;
}

void HeliAI::HeliFly() {
  const float dt = Time().deltaTime;
  Transform& self = transform();
  GameObject* target = player.get();
  GameObject* pointer = lookAtPlayer.get();
  if (target && pointer) pointer->transform().LookAt(target->transform().position());

  const bool groundBelow = ProbeGround();
  switch (ChooseMove(groundBelow, raycast.distance, distanceFromPlayer)) {
    case FlightMove::Climb:
      self.Translate(kUp * (kClimbPerFrame * TuningFrames(dt)), Space::Self);
      break;
    case FlightMove::Approach:
      if (target) {
        const Vec3 goal = target->transform().position();
        float heading = ToEulerDegrees(self.rotation()).y;
        if (pointer) {
          pointer->transform().LookAt(goal);
          heading = pointer->transform().eulerAngles().y;
        }
        // With translationSpeed 0.02, a frame of 1/30 s stands for two tuning frames and covers 1
        // - 0.98 × 0.98 = 0.0396 of the way.
        self.SetPosition(Lerp(self.position(), goal, ShareOfWay(translationSpeed, dt)));
        // The goal rotation holds yaw alone, so the turn also levels out pitch and roll.
        self.SetRotation(Nlerp(self.rotation(), EulerDegrees(0, heading, 0), ShareOfWay(rotationSpeed, dt)));
      }
      break;
    case FlightMove::Hold:
      break;
  }

  if (target) {
    // Measured after the move, for the next frame's choice; without a target the last value
    // stands.
    distanceFromPlayer = glm::distance(self.position(), target->transform().position());
    distanceFromTerrian = distanceFromPlayer;
  }
  const float rotorTurn = kRotorDegreesPerFrame * TuningFrames(dt);
  if (GameObject* tail = backRotator.get()) tail->transform().Rotate(kRight, rotorTurn, Space::Self);
  if (GameObject* rotor = mainRotator.get()) rotor->transform().Rotate(kUp, rotorTurn, Space::Self);
  // The arming height of 19 lies below the climbing limit of 20, so a helicopter rising from low
  // down arms before it stops climbing. Finding no ground leaves the distance at 0, which does not
  // arm it.
  if (ArmsAt(raycast.distance)) whileTranslating = true;
}

bool HeliAI::ProbeGround() {
  const Transform& self = transform();
  const Vec3 at = self.position();
  const Vec3 down = -self.up();
  const bool upright = std::abs(down.y + 1) < 1e-5f;
  const bool sideways = std::abs(at.x - probedAt_.x) > 1e-4f || std::abs(at.z - probedAt_.z) > 1e-4f;
  // The counter rises only when the tests before it pass. After a cast, up to nine frames reuse
  // its result and the tenth casts again.
  if (probed_ && upright && !sideways && ++framesSinceCast_ < kGroundRecastFrames) {
    // Holds because the ray points straight down: rising from y 30 to 30.5 turns a distance of 15
    // into 15.5. The reference point then moves along, so each height change is added once.
    if (groundBelow_) raycast.distance += at.y - probedAt_.y;
    probedAt_ = at;
    return groundBelow_;
  }
  // The ground is scenery: the cast need not wait for the bodies moved this frame, which would cost every
  // helicopter a pass over all bodies.
  PhysicsWorld* physics = PhysicsWorld::Find(gameObject());
  groundBelow_ =
      physics && physics->RaycastAsPlaced(at, down, raycast, kInfinity, static_cast<uint32_t>(mask));
  if (!groundBelow_) raycast = RaycastHit{};
  probed_ = true;
  probedAt_ = at;
  framesSinceCast_ = 0;
  return groundBelow_;
}

void HeliAI::HeliShooting() {
  // The countdown also runs before arming, so a gun whose delay is already over fires in the frame
  // it arms.
  delayShooting -= Time().deltaTime;
  if (delayShooting > 0 || !whileTranslating) return;
  delayShooting = kShotInterval;
  if (GameObject* target = player.get(); target && heliGun)
    heliGun->transform().LookAt(target->transform().position() + Vec3(0, kAimRise, 0));
  if (!BulletPrefab || !heliShootingSpot) {
    RT().LogOnce("HeliAI.noGun", "HeliAI '" + gameObject().name() +
                                     "': BulletPrefab or heliShootingSpot is not set; it cannot shoot");
    return;
  }
  const Transform& spot = heliShootingSpot->transform();
  RT().Spawn(BulletPrefab, spot.position(), spot.rotation());
}

void HeliAI::MakeDamage(float mhealth) {
  // Hits after death still lower health, but isDead prevents a second kill or removal.
  health -= mhealth;
  if (health > 0 || isDead) return;
  isDead = true;
  if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) {
    body->SetKinematic(false);
    body->SetAngularVelocity(kDeathSpin);
  }
  if (GameObject* smoke = smokePrefab.get()) smoke->SetActive(true);
  RT().Destroy(&gameObject(), kRemovalDelay);
  if (MyGameManager* manager = MyGameManager::instance.get())
    manager->KillIncrement(1);
  else
    Log("HeliAI: no game manager in this scene; the kill is not counted");
  if (AudioSource* source = gameObject().GetComponent<AudioSource>(); source && deadClip)
    source->PlayOneShot(deadClip, kDeathVolume);
}

}  // namespace game
