/*
 * Eases three values each frame, the yaw, the base height and the reach, and rebuilds the camera's
 * place from them. LateUpdate has Find look up the bike and its body again when the target
 * changes, then Follow does the work. The first frame followed after enabling snaps to the wanted
 * values, because easing from old ones would sweep the camera across the level.
 */
#include "player/BikeCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/BikeController.h"

namespace game {

using namespace ih;

namespace {

constexpr float kTravelFrom = 3;    // m/s from which the camera looks along the travel too
constexpr float kReachOutRate = 2;  // per second: backing out again once a wall is passed
constexpr float kWallClearance = 0.3f;
constexpr float kClosestReach = 1.5f;
constexpr float kPi = 3.14159265f;

// Closes a share of the gap that depends on elapsed time, not on the number of frames: at rate 4
// and dt 0.1 it is 1 - e^-0.4, about a third.
float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * (1 - std::exp(-rate * dt));
}

// Brings an angle between -pi and pi, so a difference of 350 degrees becomes -10 and the camera
// turns the short way round.
float WrapAngle(float radians) {
  return std::remainder(radians, 2 * kPi);
}

}  // namespace

void BikeCamera::Fields(FieldVisitor& v) {
  v("target", target);
  v("distance", distance);
  v("height", height);
  v("lookHeight", lookHeight);
  v("lookAhead", lookAhead);
  v("turnRate", turnRate);
  v("riseRate", riseRate);
  v("speedPullBack", speedPullBack);
  v("speedFieldOfView", speedFieldOfView);
}

void BikeCamera::Awake() {
  camera_ = gameObject().GetComponent<Camera>();
  world_ = PhysicsWorld::Find(gameObject());
  if (camera_) baseFieldOfView_ = camera_->fieldOfView;
}

void BikeCamera::Start() {
  // Under its bike the camera would take every jolt of it; it follows from outside instead.
  if (target && transform().IsChildOf(target->transform())) transform().SetParent(nullptr, true);
}

void BikeCamera::OnEnable() {
  placed_ = false;
}

void BikeCamera::Find() {
  GameObject* t = target.get();
  bike_ = t ? t->GetComponent<BikeController>() : nullptr;
  body_ = t ? t->GetComponent<Rigidbody>() : nullptr;
  found_ = t;
}

void BikeCamera::LateUpdate() {
  if (!target) return;
  if (found_.get() != target.get()) Find();
  Follow(!placed_, Time().deltaTime);
  placed_ = true;
}

void BikeCamera::Follow(bool snap, float dt) {
  const BikeController* bike = bike_.get();
  const Transform& t = target->transform();
  const Vec3 position = bike ? bike->displayPosition() : t.position();
  const Quat rotation = bike ? bike->displayRotation() : t.rotation();

  const Vec3 nose = rotation * kForward;
  const Vec3 ahead(std::sin(yaw_), 0, std::cos(yaw_));
  Vec3 facing(nose.x, 0, nose.z);
  // A bike pointing straight up or down has no direction along the ground; the camera's present
  // yaw stands in.
  facing = glm::length(facing) > 1e-3f ? glm::normalize(facing) : ahead;
  Vec3 way = facing;
  const bool reversing = bike && bike->forwardSpeed() < -1;
  if (const Rigidbody* body = body_.get(); body && !reversing) {
    Vec3 travel = body->velocity();
    travel.y = 0;
    const float speed = glm::length(travel);
    // Adding two unit vectors gives the direction halfway between: nose north and drifting east
    // looks north-east. Opposite directions cancel out, and then the facing is kept.
    const Vec3 blend = facing + travel / std::max(speed, 1e-3f);
    if (speed > kTravelFrom && glm::length(blend) > 1e-3f) way = glm::normalize(blend);
  }
  const float wantedYaw = std::atan2(way.x, way.z);
  const float share = bike ? bike->speedShare() : 0.0f;
  float wantedReach = distance + speedPullBack * share;
  if (snap) {
    yaw_ = wantedYaw;
    baseY_ = position.y;
    reach_ = wantedReach;
  } else {
    yaw_ = WrapAngle(yaw_ + WrapAngle(wantedYaw - yaw_) * (1 - std::exp(-turnRate * dt)));
    baseY_ = Approach(baseY_, position.y, riseRate, dt);
  }
  const Vec3 back = -Vec3(std::sin(yaw_), 0, std::cos(yaw_));
  const Vec3 pivot = position + kUp * lookHeight;
  const auto placeAt = [&](float reach) {
    return Vec3(position.x, baseY_ + height, position.z) + back * reach;
  };

  // In front of a wall rather than behind it; loose bodies (crates) the camera may pass.
  if (PhysicsWorld* world = world_) {
    // The reach shrinks to the free share of the line from pivot to camera: a hit at 4.3 m of 8 m
    // leaves (4.3 - 0.3) / 8, half the reach, but not less than kClosestReach.
    const Vec3 toCamera = placeAt(wantedReach) - pivot;
    const float length = glm::length(toCamera);
    RaycastHit hit;
    if (length > 1e-3f &&
        world->Raycast(pivot, toCamera / length, hit, length, kDefaultRaycastLayers, QueryTriggers::Ignore) &&
        !hit.rigidbody())
      wantedReach = std::max(kClosestReach, wantedReach * (hit.distance - kWallClearance) / length);
  }
  // Coming in is immediate, or the wall would stand between camera and bike for some frames; only
  // backing out is eased.
  reach_ = wantedReach < reach_ || snap ? wantedReach : Approach(reach_, wantedReach, kReachOutRate, dt);

  look_ = pivot - back * lookAhead;
  transform().SetPosition(placeAt(reach_));
  transform().LookAt(look_);
  // Squaring the share keeps the widening for high speed: at half the top speed a 10 degree
  // setting adds only 2.5.
  if (Camera* camera = camera_.get())
    camera->fieldOfView = baseFieldOfView_ + speedFieldOfView * share * share;
}

}  // namespace game
