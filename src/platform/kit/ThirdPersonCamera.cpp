#include "platform/kit/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UISystem.h"

namespace ih {
namespace {

// The camera stops this far short of what its sphere meets.
constexpr float kWallMargin = 0.05f;
// Casts past the target's own shapes at most this often per placement.
constexpr int kMaxCasts = 4;
// Seconds the camera takes to move to and from the aiming placement.
constexpr float kPostureSmoothTime = 0.15f;
// Seconds between looks for a "Player" while the camera has no target.
constexpr float kLookupInterval = 0.5f;

}  // namespace

void ThirdPersonCamera::Fields(FieldVisitor& v) {
  v("state", state);
  v("target", target);
  v("fitToTarget", fitToTarget);
}

// A target from the scene file is placed behind at once; without one, LateUpdate looks for the player.
void ThirdPersonCamera::Start() {
  if (target && !placed_) SetTarget(target.get());
}

void ThirdPersonCamera::SetTarget(GameObject* newTarget) {
  target = newTarget;
  controller_ = newTarget ? newTarget->GetComponent<ThirdPersonController>() : nullptr;
  targetCapsule_ = newTarget ? newTarget->GetComponent<CapsuleCollider>() : nullptr;
  placed_ = false;
  if (!newTarget) return;
  const Vec3 forward = newTarget->transform().forward();
  SetOrbit(glm::degrees(std::atan2(forward.x, forward.z)), state.startPitch);
  Place(0, true);
}

void ThirdPersonCamera::SetOrbit(float yawDegrees, float pitchDegrees) {
  if (std::isfinite(yawDegrees)) yaw_ = std::fmod(yawDegrees, 360.0f);
  if (std::isfinite(pitchDegrees)) pitch_ = pitchDegrees;
  const float lo = std::min(state.minPitch, state.maxPitch), hi = std::max(state.minPitch, state.maxPitch);
  pitch_ = std::clamp(pitch_, lo, hi);
}

void ThirdPersonCamera::LateUpdate() {
  if (!target) {
    // A level may show its character only later; look again now and then, not every frame.
    lookupWait_ -= Time().unscaledDeltaTime;
    if (lookupWait_ > 0) return;
    lookupWait_ = kLookupInterval;
    GameObject* player = RT().FindWithTag("Player");
    if (!player) return;
    SetTarget(player);
  }
  if (Time().timeScale > 0) ReadLook();
  Place(Time().deltaTime, !placed_);
}

// A captured mouse turns the view by its motion. A free pointer turns it only while it drags the view itself
// (a finger on a touch screen), never while it moves to a control, works one or just passes over the view,
// so steering the touch stick and pressing buttons never swing it; the right stick always turns it.
void ThirdPersonCamera::ReadLook() {
  const InputSystem* input = InputSystem::Current();
  if (!input || input->gameInputBlocked()) return;
  const UISystem* ui = RT().Service<UISystem>();
  const bool overUI = ui && ui->pointerOverUI();
  if (Input::GetMouseButtonDown(0)) dragFromInterface_ = overUI;
  if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) dragFromInterface_ = false;

  Vec2 look(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
  const bool dragsTheView = Input::GetMouseButton(0) && !dragFromInterface_ && !overUI;
  if (!input->pointerCaptured() && !dragsTheView) look -= input->state().mouseLook();
  SetOrbit(yaw_ + look.x * state.xMouseSensitivity, pitch_ - look.y * state.yMouseSensitivity);
}

float ThirdPersonCamera::TargetScale() const {
  const CapsuleCollider* capsule = targetCapsule_.get();
  if (!fitToTarget || !target || !capsule) return 1;
  const float height = capsule->height() * std::abs(target->transform().lossyScale().y);
  return height > 0.1f ? height / kReferenceHeight : 1.0f;
}

Vec3 ThirdPersonCamera::PivotGoal(float scale) const {
  const bool crouching = controller_ && controller_->isCrouching();
  const float height = state.height * scale * (crouching ? state.crouchHeightShare : 1.0f);
  return target->transform().position() + kUp * height;
}

// How far from `from` along `direction` the camera's sphere can go, up to `wanted`. Fixed geometry and heavy
// bodies (machines, wrecks) stop it; lighter rigid bodies (fighters, loose props) move about and would make
// it jump, so it passes them.
float ThirdPersonCamera::ClearDistance(Vec3 from, Vec3 direction, float wanted) const {
  if (wanted <= 0) return 0;
  const float radius = std::max(state.collisionRadius, 0.01f);
  float travelled = 0;
  for (int i = 0; i < kMaxCasts; ++i) {
    RaycastHit hit;
    const Vec3 origin = from + direction * travelled;
    // The pivot is inside the target's body: leaving it out spares a penetration test on every cast.
    if (!Physics::SphereCast(origin, radius, direction, hit, wanted - travelled, kDefaultRaycastLayers,
                             QueryTriggers::Ignore, target.get()))
      return wanted;
    const Collider* collider = hit.collider.get();
    const Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    const bool passes = !collider || (body && body->mass() < state.solidMass);
    if (!passes) return std::max(0.0f, travelled + hit.distance - kWallMargin);
    // Go on from just past the moving shape; a cast never reports the shape it starts in.
    travelled += hit.distance + 0.01f;
    if (travelled >= wanted) return wanted;
  }
  return wanted;
}

void ThirdPersonCamera::Place(float dt, bool snap) {
  const float scale = TargetScale();
  const Vec3 goal = PivotGoal(scale);
  const bool aiming = controller_ && controller_->isStrafing();
  const float wantDistance = (aiming ? state.aimDistance : state.distance) * scale;
  const float wantSide = (aiming ? state.aimSideOffset : state.sideOffset) * scale;
  if (snap || dt <= 0) {
    if (snap) {
      pivot_ = goal;
      pivotVelocity_ = Vec3(0);
      wanted_ = wantDistance;
      side_ = wantSide;
      wantedVelocity_ = sideVelocity_ = 0;
    }
  } else {
    pivot_ = SmoothDamp(pivot_, goal, pivotVelocity_, state.followSmoothTime, dt);
    wanted_ = SmoothDamp(wanted_, wantDistance, wantedVelocity_, kPostureSmoothTime, dt);
    side_ = SmoothDamp(side_, wantSide, sideVelocity_, kPostureSmoothTime, dt);
  }

  const Quat rotation = EulerDegrees(pitch_, yaw_, 0);
  const Vec3 back = rotation * -kForward;
  const Vec3 right = rotation * kRight;
  // The shoulder offset is checked too, so aiming beside a wall does not put the camera inside it.
  const float side =
      side_ >= 0 ? ClearDistance(pivot_, right, side_) : -ClearDistance(pivot_, -right, -side_);
  const Vec3 shoulder = pivot_ + right * side;
  const float clear = ClearDistance(shoulder, back, wanted_);
  if (snap || !placed_ || clear < distance_) {
    distance_ = clear;  // pulling in is immediate, so no wall ever shows through
    distanceVelocity_ = 0;
  } else if (dt > 0) {
    distance_ = SmoothDamp(distance_, clear, distanceVelocity_, state.zoomOutSmoothTime, dt);
  }
  placed_ = true;
  transform().SetPositionAndRotation(shoulder + back * distance_, rotation);
}

}  // namespace ih
