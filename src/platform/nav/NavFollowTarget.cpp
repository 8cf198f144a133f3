#include "platform/nav/NavFollowTarget.h"

#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

namespace ih {

void NavFollowTarget::Start() {
  agent_ = gameObject().GetComponent<NavMeshAgent>();
  if (!agent_)
    Log("NavFollowTarget on '" + gameObject().name() + "' needs a NavMeshAgent on the same object");
}

void NavFollowTarget::Update() {
  if (!agent_ || !target) return;
  const Vec3 goal = target->transform().position();
  if (sent_ && glm::distance(goal, sentTo_) <= repathDistance) return;
  agent_->SetDestination(goal);  // an agent not yet on the mesh keeps the destination for later
  sent_ = true;
  sentTo_ = goal;
}

}  // namespace ih
