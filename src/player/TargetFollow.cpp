#include "player/TargetFollow.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

using namespace ih;

void TargetFollow::Fields(FieldVisitor& v) {
  v("targetToFollow", targetToFollow);
  v("dampTime", dampTime);
  v("velocity", velocity);
}

void TargetFollow::Start() {
  if (!targetToFollow)
    Log("TargetFollow on '" + gameObject().name() + "' has no targetToFollow; it stays where it is");
}

void TargetFollow::FixedUpdate() {
  if (!targetToFollow) return;
  Vec3 position = transform().position();
  // Only z is damped: x and y stay exactly where they are, whatever the spring's state says.
  position.z = SmoothDamp(position.z, targetToFollow->transform().position().z, velocity.z, dampTime,
                          Time().deltaTime);
  transform().SetPosition(position);
}

}  // namespace game
