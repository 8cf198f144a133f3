#include "player/BikeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/StoredSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/HoverBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace ih;

namespace {

constexpr const char* kSelf = "BikeController";

// Driving on the ground, metres per second (squared).
constexpr float kTopSpeedEase = 0.2f;  // share of the top speed over which the throttle fades out
constexpr float kBrakeDeceleration = 14;
constexpr float kReverseFrom = 0.5f;  // below this forward speed the brake reverses
constexpr float kReverseTopSpeed = 5;
constexpr float kReverseAcceleration = 4;
constexpr float kCoastDeceleration = 2;    // with neither throttle nor brake
constexpr float kParkedDeceleration = 8;   // nobody riding: it holds still, also on a slope
constexpr float kOverspeedDrag = 1.5f;     // per second, of the speed above the top (downhill, landings)
constexpr float kAirDrag = 0.05f;          // per second
constexpr float kWheelieFromSpeed = 1.5f;  // the nose lifts only on the move
constexpr float kWheelieHinge = 0.02f;     // radians of wheelie from which the bike turns about its tail
constexpr float kTailHold = 8;             // per second: the tail's height error closed in a wheelie
constexpr float kWheelieHold = 3;          // extra share of the pitch alignment while on the tail

// Turning and attitude.
constexpr float kLeanFullSpeed = 7;    // m/s from which the bike leans all the way
constexpr float kTurnRate = 1.5f;      // rad/s at full lean
constexpr float kSpinTurnRate = 1.1f;  // rad/s standing still: a hover-bike turns on the spot
constexpr float kAlignRate = 9;        // per second: attitude errors on the ground closed per second
constexpr float kGroundResponse = 14;  // per second: how quickly the turning follows the wish
constexpr float kLevelRate = 1.6f;     // per second: levelling out in the air without input
constexpr float kAirResponse = 7;      // per second

// A bike tipped this far over (its up axis this low) and this slow is stood up again after this long.
constexpr float kTippedUp = 0.5f;
constexpr float kTippedSpeed = 2;
constexpr float kRightAfter = 1;
constexpr float kRightLift = 0.6f;  // metres above where it lay

// Hover springs: compressed this much when they carry the bike on level ground.
constexpr float kRestCompression = 0.25f;

// The respawn marker.
constexpr float kMarkerProbeHeight = 1;   // above the ground, where the probe for walls starts
constexpr float kMarkerClearance = 0.7f;  // kept from a wall

float Sign(float v) {
  return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * (1 - std::exp(-rate * dt));
}

float Finite(float v, float low, float high) {
  return std::isfinite(v) ? std::clamp(v, low, high) : 0.0f;
}

// `v` without its part along the unit vector `n`, made unit length; `fallback` when nothing is left.
Vec3 Flatten(Vec3 v, Vec3 n, Vec3 fallback) {
  const Vec3 flat = v - n * glm::dot(v, n);
  const float length = glm::length(flat);
  return length > 1e-3f ? flat / length : fallback;
}

// The way the bike points along the ground: its nose, or for a bike standing on its tail or nose, the
// way its belly or back faces.
Vec3 Heading(const Quat& rotation, Vec3 ground) {
  const Vec3 forward = rotation * kForward;
  const Vec3 up = rotation * kUp;
  const Vec3 fallback = Flatten(forward.y > 0 ? -up : up, ground, kForward);
  return Flatten(forward, ground, fallback);
}

// The rotation as an axis scaled by its angle in radians (the shorter way round).
Vec3 RotationVector(Quat q) {
  if (q.w < 0) q = -q;
  const Vec3 axis(q.x, q.y, q.z);
  const float s = glm::length(axis);
  return s > 1e-7f ? axis * (2 * std::atan2(s, q.w) / s) : Vec3(0);
}

// Eases the body's turning towards `wanted` at `response` per second.
void TurnTowards(Rigidbody& body, Vec3 wanted, float response, float dt) {
  const Vec3 spin = body.angularVelocity();
  body.SetAngularVelocity(spin + (wanted - spin) * std::min(1.0f, response * dt));
}

// An air-control input, unless it still has the sign `latch` it had at take-off (0: nothing was held).
float Unlatched(float value, float& latch) {
  if (latch != 0 && Sign(value) != latch) latch = 0;
  return latch != 0 ? 0.0f : value;
}

}  // namespace

void BikeController::Fields(FieldVisitor& v) {
  v("stats", stats);
  v("respawnMarker", respawnMarker);
  v("markerDistance", markerDistance);
  v("maxLean", maxLean);
}

void BikeController::SetInput(const BikeInput& input) {
  if (!ridden_) return;
  input_.throttle = Finite(input.throttle, 0, 1);
  input_.brake = Finite(input.brake, 0, 1);
  input_.steer = Finite(input.steer, -1, 1);
  input_.pitch = Finite(input.pitch, -1, 1);
  input_.wheelie = input.wheelie;
}

void BikeController::SetRidden(bool ridden) {
  ridden_ = ridden;
  input_ = BikeInput{};
  markerPlaced_ = false;  // once more where it was left
}

float BikeController::speedShare() const {
  return tuning_.topSpeed > 0 ? std::min(1.0f, std::abs(speed_) / tuning_.topSpeed) : 0.0f;
}

float BikeController::leanDegrees() const {
  return glm::degrees(lean_);
}

float BikeController::wheelieDegrees() const {
  return glm::degrees(wheelie_);
}

Vec3 BikeController::groundPoint() const {
  const HoverBody* hover = hover_.get();
  return hover && hover->grounded() ? hover->groundPoint() : transform().position();
}

void BikeController::ReadStats() {
  IAPItem chosen = BaseBikeStats();
  const int character = StoredInt("PlayerIndex");
  if (!stats) {
    Log(std::string(kSelf) + " on '" + gameObject().name() +
        "': no stats asset named; riding with the base stats");
  } else if (const IAPItem* committed = stats->Committed(character)) {
    chosen = *committed;
    if (!StatsInRange(chosen))
      Log(std::string(kSelf) + ": the stats of character " + std::to_string(character) + " in '" +
          stats.asset + "' lie outside what the hangar sells; they are held to its ranges");
  } else {
    Log(std::string(kSelf) + ": the stats asset '" + stats.asset + "' has no character " +
        std::to_string(character) + "; riding with the base stats");
  }
  tuning_ = TuneBike(chosen);
  TuneSprings();
}

void BikeController::TuneSprings() {
  HoverBody* hover = hover_.get();
  if (!hover) return;
  const float gravity = world_ ? glm::length(world_->gravity()) : 9.81f;
  // The springs carry gravity and the downforce at the same height, whatever the weight.
  hover->stiffness = (gravity + tuning_.downforce) / kRestCompression;
  hover->damping = 2 * tuning_.springDamping * std::sqrt(hover->stiffness);
}

void BikeController::OnEnable() {
  body_ = gameObject().GetComponent<Rigidbody>();
  hover_ = gameObject().GetComponent<HoverBody>();
  world_ = PhysicsWorld::Find(gameObject());
  if (!body_) Log(std::string(kSelf) + " on '" + gameObject().name() + "' has no Rigidbody; it cannot move");
  if (!hover_)
    Log(std::string(kSelf) + " on '" + gameObject().name() + "' has no HoverBody; it cannot float");
  ReadStats();
  smoother_.Reset(transform());
}

void BikeController::Start() {
  if (const HoverBody* hover = hover_.get())
    for (size_t i = 0; i < hover->points.size(); ++i)
      if (hover->points[i].z < hover->points[tailSpring_].z) tailSpring_ = i;
  // Children are drawn between steps, except the marker (placed in the world) and bodies of their own.
  for (Transform* child : transform().children()) {
    GameObject& obj = child->gameObject();
    if (&obj != respawnMarker.get() && !obj.GetComponent<Rigidbody>()) smoother_.Carry(*child);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Physics step

void BikeController::FixedUpdate() {
  const Transform& t = transform();
  smoother_.BeforeStep(t);
  Rigidbody* body = body_.get();
  if (!body || body->isKinematic() || !body->inSimulation()) return;
  const float dt = Time().deltaTime;
  const HoverBody* hover = hover_.get();
  const bool wasGrounded = grounded_;
  grounded_ = hover && hover->grounded();
  const Vec3 ground = grounded_ ? hover->groundNormal() : kUp;
  const Vec3 heading = Heading(t.rotation(), ground);
  speed_ = glm::dot(body->velocity(), heading);
  if (grounded_) {
    Drive(*body, heading, ground, dt);
    SteerOnGround(*body, heading, ground, dt);
    return;
  }
  if (wasGrounded) {
    pitchLatch_ = Sign(input_.pitch);
    rollLatch_ = Sign(input_.steer);
  }
  body->AddForce(-body->velocity() * kAirDrag, ForceMode::Acceleration);
  SteerInAir(*body, dt);
  RightIfTipped(*body, dt);
}

void BikeController::RightIfTipped(Rigidbody& body, float dt) {
  // A bike left on its side or its back has no spring on the ground to stand it up again: after a moment
  // it is set back on its pods, a little above where it lay, facing the way it did.
  const Quat q = transform().rotation();
  const bool tipped = (q * kUp).y < kTippedUp && glm::length(body.velocity()) < kTippedSpeed;
  tippedFor_ = tipped ? tippedFor_ + dt : 0;
  if (tippedFor_ < kRightAfter) return;
  tippedFor_ = 0;
  const Vec3 heading = Flatten(q * kForward, kUp, Flatten(q * kUp, kUp, kForward));
  body.MoveRotation(LookRotation(heading, kUp));
  body.MovePosition(transform().position() + kUp * kRightLift);
  body.SetVelocity(Vec3(0));
  body.SetAngularVelocity(Vec3(0));
}

void BikeController::Drive(Rigidbody& body, Vec3 heading, Vec3 ground, float dt) {
  const BikeTuning& k = tuning_;
  const BikeInput& in = input_;
  float accel = 0;
  if (in.throttle > 0 && speed_ < k.topSpeed)
    accel += in.throttle * k.acceleration *
             std::clamp((k.topSpeed - speed_) / (kTopSpeedEase * k.topSpeed), 0.0f, 1.0f);
  if (in.brake > 0) {
    if (speed_ > kReverseFrom)
      accel -= in.brake * kBrakeDeceleration;
    else if (speed_ > -kReverseTopSpeed)
      accel -= in.brake * kReverseAcceleration;
  }
  if (in.throttle <= 0 && in.brake <= 0) {
    const float hold = ridden_ ? kCoastDeceleration : kParkedDeceleration;
    accel -= std::clamp(speed_ / dt, -hold, hold);
  }
  if (speed_ > k.topSpeed) accel -= (speed_ - k.topSpeed) * kOverspeedDrag;
  body.AddForce(heading * accel, ForceMode::Acceleration);

  // A hover-bike has no tyres: the grip is ours. Sideways sliding dies out, sooner on a heavier bike.
  const Vec3 side = glm::normalize(glm::cross(ground, heading));
  const float slide = glm::dot(body.velocity(), side);
  const float grip = ridden_ ? k.grip : kParkedDeceleration;
  body.AddForce(side * (-slide * std::min(1.0f, grip * dt)), ForceMode::VelocityChange);
  body.AddForce(-ground * k.downforce, ForceMode::Acceleration);
}

void BikeController::SteerOnGround(Rigidbody& body, Vec3 heading, Vec3 ground, float dt) {
  const BikeTuning& k = tuning_;
  const float fast = std::clamp(speed_ / kLeanFullSpeed, 0.0f, 1.0f);
  const float fullLean = glm::radians(std::clamp(maxLean, 0.0f, 80.0f));
  lean_ = Approach(lean_, input_.steer * fullLean * fast, k.leanRate, dt);
  const bool lift = input_.wheelie && speed_ > kWheelieFromSpeed;
  wheelie_ = Approach(wheelie_, lift ? glm::radians(k.wheelieAngle) : 0.0f, k.wheelieRate, dt);

  // Slow, the steering turns the bike directly (mirrored in reverse, like any vehicle backing up); fast,
  // the lean does, so the turn comes as quickly as the bike leans into it.
  const float reverse = speed_ < -kReverseFrom ? -1.0f : 1.0f;
  const float leanShare = fullLean > 0 ? lean_ / fullLean : 0.0f;
  const float yawRate = input_.steer * reverse * kSpinTurnRate * (1 - fast) + leanShare * kTurnRate * fast;

  const Vec3 side = glm::normalize(glm::cross(ground, heading));
  const Quat noseUp = glm::angleAxis(-wheelie_, side);
  const Vec3 up = glm::angleAxis(-lean_, heading) * ground;
  const Quat wanted = LookRotation(noseUp * heading, noseUp * up);
  const Vec3 correction = RotationVector(wanted * glm::inverse(transform().rotation()));
  Vec3 turn = correction * kAlignRate + ground * yawRate;
  if (wheelie_ > kWheelieHinge) {
    // On its tail alone the rear spring pushes the nose down; the lift holds against it.
    turn += side * (glm::dot(correction, side) * kAlignRate * kWheelieHold);
    HingeOnTail(body, ground);
  }
  TurnTowards(body, turn, kGroundResponse, dt);
}

void BikeController::HingeOnTail(Rigidbody& body, Vec3 ground) {
  // The bike turns about its centre; in a wheelie it must turn about its tail, or the rear spring takes
  // the whole swing and throws the bike off the ground. The tail is held at the springs' resting height.
  const HoverBody* hover = hover_.get();
  if (!hover || tailSpring_ >= hover->springs().size()) return;
  const HoverSpring& spring = hover->springs()[tailSpring_];
  if (!spring.grounded) return;
  const Vec3 tail = transform().TransformPoint(hover->points[tailSpring_]);
  const float rise = glm::dot(body.GetPointVelocity(tail), ground);
  const float wanted = (spring.compression - kRestCompression) * kTailHold;
  body.AddForce(ground * (wanted - rise), ForceMode::VelocityChange);
}

void BikeController::SteerInAir(Rigidbody& body, float dt) {
  const BikeTuning& k = tuning_;
  lean_ = Approach(lean_, 0, k.leanRate, dt);
  wheelie_ = Approach(wheelie_, 0, k.wheelieRate, dt);
  const float pitch = Unlatched(input_.pitch, pitchLatch_);
  const float roll = Unlatched(input_.steer, rollLatch_);
  const Quat q = transform().rotation();
  const Vec3 right = q * kRight;
  const Vec3 forward = q * kForward;
  // Nose down is a turn about the right axis; a roll to the right one against the forward axis.
  Vec3 wanted = right * (pitch * k.airTurnRate) - forward * (roll * k.airTurnRate);
  if (pitch == 0 || roll == 0) {
    const Vec3 heading = Flatten(forward, kUp, Flatten(q * kUp, kUp, kForward));
    const Vec3 level = RotationVector(LookRotation(heading, kUp) * glm::inverse(q));
    if (pitch == 0) wanted += right * (glm::dot(level, right) * kLevelRate);
    if (roll == 0) wanted += forward * (glm::dot(level, forward) * kLevelRate);
  }
  TurnTowards(body, wanted, kAirResponse, dt);
}

// ---------------------------------------------------------------------------------------------------------
// Frame: the drawn bike and the marker

void BikeController::Update() {
  smoother_.Frame(transform(), Time());
  if (ridden_ || !markerPlaced_) {
    PlaceMarker();
    markerPlaced_ = true;
  }
}

void BikeController::PlaceMarker() {
  GameObject* marker = respawnMarker.get();
  if (!marker) return;
  const Vec3 heading = Flatten(smoother_.rotation() * kForward, kUp, kForward);
  const Vec3 right = glm::normalize(glm::cross(kUp, heading));
  Vec3 base = smoother_.position();
  if (grounded_) base.y = groundPoint().y;
  Vec3 side = -right;
  float room = markerDistance;
  if (PhysicsWorld* world = world_) {
    const Vec3 probe = base + kUp * kMarkerProbeHeight;
    const auto roomTowards = [&](Vec3 direction) {
      RaycastHit hit;
      return world->Raycast(probe, direction, hit, markerDistance + kMarkerClearance, kDefaultRaycastLayers,
                            QueryTriggers::Ignore)
                 ? std::max(0.0f, hit.distance - kMarkerClearance)
                 : markerDistance;
    };
    room = roomTowards(side);
    if (room < markerDistance) {
      const float other = roomTowards(right);
      if (other > room) {
        side = right;
        room = other;
      }
    }
  }
  marker->transform().SetPositionAndRotation(base + side * room, LookRotation(heading, kUp));
}

}  // namespace game
