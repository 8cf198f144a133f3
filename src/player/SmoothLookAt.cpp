/*
 * Moves the camera a fraction of the way to its place each frame, then aims it from where it now
 * stands. Without a target it does nothing.
 */
#include "player/SmoothLookAt.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

using namespace ih;

void SmoothLookAt::Fields(FieldVisitor& v) {
  v("target", target);
  v("distance", distance);
  v("height", height);
  v("damping", damping);
  v("smoothRotation", smoothRotation);
  v("followBehind", followBehind);
  v("rotationDamping", rotationDamping);
}

void SmoothLookAt::Start() {
  if (!target) Log("SmoothLookAt on '" + gameObject().name() + "' has no target; it stays where it is");
}

void SmoothLookAt::Update() {
  if (!target) return;
  const Transform& goal = target->transform();
  Transform& self = transform();
  const float dt = Time().deltaTime;

  // With the defaults the local offset is (0, 3, -3); TransformPoint carries it along as the
  // target turns.
  const Vec3 wanted = goal.TransformPoint(Vec3(0, height, followBehind ? -distance : distance));
  self.SetPosition(Lerp(self.position(), wanted, dt * damping));

  if (smoothRotation) {
    // Uses the position just set, so the aim matches this frame's place.
    const Quat look = LookRotation(goal.position() - self.position(), goal.up());
    self.SetRotation(Slerp(self.rotation(), look, dt * rotationDamping));
  } else {
    self.LookAt(goal.position(), goal.up());
  }
}

}  // namespace game
