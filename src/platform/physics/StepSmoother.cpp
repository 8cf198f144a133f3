#include "platform/physics/StepSmoother.h"

#include <algorithm>
#include <cmath>

namespace ih {

void StepSmoother::Reset(const Transform& body) {
  fromPosition_ = position_ = body.position();
  fromRotation_ = rotation_ = body.rotation();
  sinceStep_ = 0;
  steps_ = 0;
}

void StepSmoother::Carry(Transform& child) {
  carried_.push_back({Ref<GameObject>(&child.gameObject()), child.localPosition(), child.localRotation()});
}

void StepSmoother::BeforeStep(const Transform& body) {
  fromPosition_ = body.position();
  fromRotation_ = body.rotation();
  ++steps_;
}

void StepSmoother::Frame(const Transform& body, const TimeState& time) {
  // The runtime's own step clock, kept alongside: what the frame brought, less the steps it ran. Held to
  // one step, it falls into line with the runtime's within a few frames of starting.
  const float step = time.fixedDeltaTime;
  sinceStep_ = std::clamp(sinceStep_ + time.deltaTime - static_cast<float>(steps_) * step, 0.0f, step);
  steps_ = 0;
  const Vec3 position = body.position();
  const Quat rotation = body.rotation();
  if (glm::distance(fromPosition_, position) > kSnapDistance) {
    fromPosition_ = position;
    fromRotation_ = rotation;
  }
  const float along = step > 0 ? sinceStep_ / step : 1.0f;
  position_ = Lerp(fromPosition_, position, along);
  rotation_ = Nlerp(fromRotation_, rotation, along);
  if (carried_.empty()) return;
  // Children are placed under the body: the shift from where it is to where it is drawn, in its space.
  const Quat back = glm::inverse(rotation);
  const float scale = body.lossyScale().x;
  const Vec3 shift = back * (position_ - position) / (std::abs(scale) > 1e-6f ? scale : 1.0f);
  const Quat turn = back * rotation_;
  for (const Carried& c : carried_) {
    GameObject* child = c.child.get();
    if (!child || child->transform().parent() != &body) continue;  // gone, or moved elsewhere
    child->transform().SetLocalPosition(shift + turn * c.restPosition);
    child->transform().SetLocalRotation(turn * c.restRotation);
  }
}

}  // namespace ih
