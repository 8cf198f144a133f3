/*
 * Moves a rig object towards its target while the camera and light turn to face it. The key is
 * read before the references are checked, so circling can be switched even without a target.
 */
#include "player/RerazuroCameraController.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace game {

using namespace ih;

void RerazuroCameraController::Fields(FieldVisitor& v) {
  v("myTransform", myTransform);
  v("CameraTransform", CameraTransform);
  v("FollowBehindTarget", FollowBehindTarget);
  v("TargetObjectTransform", TargetObjectTransform);
  v("LerpSpeed", LerpSpeed);
  v("RotationLerpSpeed", RotationLerpSpeed);
  v("RotateCamera", RotateCamera);
  v("RotationSpeed", RotationSpeed);
  v("SpotLightTransform", SpotLightTransform);
}

void RerazuroCameraController::Start() {
  myTransform = &gameObject();
}

void RerazuroCameraController::Update() {
  if (Input::GetKeyUp("6")) RotateCamera = !RotateCamera;
  if (!TargetObjectTransform || !myTransform) return;

  const Transform& target = TargetObjectTransform->transform();
  // Aim before the rig moves, so camera and light point where the target is this frame.
  if (CameraTransform) CameraTransform->transform().LookAt(target.position());
  if (SpotLightTransform) SpotLightTransform->transform().LookAt(target.position());

  Transform& rig = myTransform->transform();
  const float dt = Time().deltaTime;
  // Covers a share of the remaining distance each frame: speed 3 at 0.02 seconds closes 6 percent,
  // so the rig slows as it gets near.
  rig.SetPosition(Lerp(rig.position(), target.position(), LerpSpeed * dt));
  if (FollowBehindTarget) rig.SetRotation(Nlerp(rig.rotation(), target.rotation(), RotationLerpSpeed * dt));
  // Applied after the follow turn and so added to it; alone, 12 degrees per second make a circle
  // in 30 seconds.
  if (RotateCamera) rig.Rotate(kUp, RotationSpeed * dt, Space::Self);
}

}  // namespace game
