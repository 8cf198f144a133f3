// Rides the hover-bike. The Rigidbody beside it floats on the HoverBody's springs; this drives it from the
// rider's input (BikeControls hands it over every frame) with the handling that the chosen character's
// committed stats give (BikeTuning), read from the stats asset for the stored "PlayerIndex" whenever the
// bike is switched on. On the ground it accelerates, brakes and reverses, holds its line, leans into
// turns and lifts into a wheelie; in the air the rider pitches and rolls it (a key already held at the
// take-off counts once it is pressed again), and without input it levels out for the landing. Left on its
// side it stands up again.
//
// It also keeps the respawn marker (the level's "Respawn" object, where a rider steps off) beside itself,
// upright on the ground and clear of walls, and draws its children smoothly between physics steps: the
// body moves 50 times a second, the picture 60 or more.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/StepSmoother.h"
#include "player/BikeInput.h"
#include "player/BikeTuning.h"
#include "store/PlayerIAP.h"

namespace ih {
class HoverBody;
class PhysicsWorld;
class Rigidbody;
}  // namespace ih

namespace game {

class BikeController final : public ih::Component {
 public:
  PlayerIAPRef stats;                     // the stats asset; the character is the stored "PlayerIndex"
  ih::Ref<ih::GameObject> respawnMarker;  // kept beside the bike
  float markerDistance = 2.4f;            // to the bike's left, or its right when the left is walled
  float maxLean = 38;                     // degrees, at full steer once the bike is fast enough

  // This frame's wishes; they act from the next physics step. Ignored while nobody rides the bike.
  void SetInput(const BikeInput& input);
  // Ridden (the controls are on) or parked: a parked bike floats where it is, its engine off.
  void SetRidden(bool ridden);
  // Reads the committed stats of the chosen character again and tunes the bike by them.
  void ReadStats();

  const BikeInput& input() const { return input_; }
  bool ridden() const { return ridden_; }
  const BikeTuning& tuning() const { return tuning_; }
  // Speed along the bike's heading, metres per second (negative in reverse).
  float forwardSpeed() const { return speed_; }
  // Speed as a share of the top speed, 0..1.
  float speedShare() const;
  bool grounded() const { return grounded_; }
  // Degrees: the lean into the turn (positive to the right) and the nose lifted by the wheelie.
  float leanDegrees() const;
  float wheelieDegrees() const;
  // Where the bike is drawn this frame (between its last two physics steps).
  ih::Vec3 displayPosition() const { return smoother_.position(); }
  ih::Quat displayRotation() const { return smoother_.rotation(); }
  // The hover springs' ground under the bike; its own position while airborne.
  ih::Vec3 groundPoint() const;

  void Fields(ih::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void TuneSprings();
  void Drive(ih::Rigidbody& body, ih::Vec3 heading, ih::Vec3 ground, float dt);
  void SteerOnGround(ih::Rigidbody& body, ih::Vec3 heading, ih::Vec3 ground, float dt);
  void HingeOnTail(ih::Rigidbody& body, ih::Vec3 ground);
  void SteerInAir(ih::Rigidbody& body, float dt);
  void RightIfTipped(ih::Rigidbody& body, float dt);
  void PlaceMarker();

  ih::Ref<ih::Rigidbody> body_;
  ih::Ref<ih::HoverBody> hover_;
  ih::PhysicsWorld* world_ = nullptr;
  size_t tailSpring_ = 0;  // the rearmost hover spring: the wheelie's hinge
  BikeTuning tuning_;
  BikeInput input_;
  bool ridden_ = false;
  bool grounded_ = false;
  float speed_ = 0;
  float lean_ = 0;       // radians
  float wheelie_ = 0;    // radians
  float tippedFor_ = 0;  // seconds on its side or back
  // Air control: the sign of a key held when the bike took off, ignored until it is let go (0: none).
  float pitchLatch_ = 0;
  float rollLatch_ = 0;

  ih::StepSmoother smoother_;  // the bike and its children as drawn between physics steps
  bool markerPlaced_ = false;
};

}  // namespace game
