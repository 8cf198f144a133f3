/*
 * Passes the agent's requests to the navigation system and remembers the destination while no
 * system can take it. SetDestination records the request before trying to send it; hasDestination_
 * and targetSent_ then decide what destination() reports and whether a repeated request is
 * skipped.
 */
#include "platform/nav/NavMeshAgent.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavigationSystem.h"

namespace ih {
namespace {
// A new destination this close to the one the agent already follows keeps the current path.
constexpr float kSameDestination = 0.1f;
}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->Detach(*this);
}

void NavMeshAgent::OnEnable() {
  if (system_) return;
  system_ = RT().Service<NavigationSystem>();
  if (system_) {
    system_->Attach(*this);
  } else if (!reportedNoSystem_) {
    Log("NavMeshAgent on '" + gameObject().name() + "': there is no navigation system; it stands still");
    reportedNoSystem_ = true;
  }
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Detach(*this);
}

void NavMeshAgent::Update() {
  if (system_) system_->StepThisFrame();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  // Distance is measured from the last recorded request, so small moves add up: steps of 0.04 are
  // skipped at 0.04 and 0.08, then sent at 0.12. An unsent request is tried again even when
  // unchanged.
  if (hasDestination_ && targetSent_ && glm::distance(target, requested_) < kSameDestination) return true;
  requested_ = target;
  hasDestination_ = true;
  targetSent_ = false;
  if (!system_) return false;
  if (crowdIndex_ < 0) return system_->Place(*this) && targetSent_;  // a parked agent joins the crowd again
  return system_->SendTarget(*this);
}

Vec3 NavMeshAgent::destination() const {
  if (!hasDestination_) return transform().position();
  return targetSent_ ? destination_ : requested_;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  // Infinity keeps a comparison with stoppingDistance from reading as arrival while there is no
  // system.
  return system_ ? system_->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

Vec3 NavMeshAgent::velocity() const {
  return system_ ? system_->Velocity(*this) : Vec3(0);
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (system_) return system_->Warp(*this, position);
  transform().SetPosition(position);
  return false;
}

void NavMeshAgent::ResetPath() {
  // Clearing both flags lets a later request for the same point start afresh.
  hasDestination_ = false;
  targetSent_ = false;
  if (system_) system_->ResetTarget(*this);
}

}  // namespace ih
