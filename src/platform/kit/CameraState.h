// How the third-person camera sits and answers the mouse: look sensitivities, distance, pivot height and
// pitch limits, how far to the side of the character it stands (so the character does not hide what it
// faces), the closer over-the-shoulder placement used while it aims, and which bodies it keeps out of.
#pragma once

#include "platform/core/Fields.h"

namespace ih {

struct CameraState {
  float xMouseSensitivity = 5;  // degrees of turn per unit of "Mouse X"
  float yMouseSensitivity = 5;  // degrees of pitch per unit of "Mouse Y"
  float distance = 5.5f;        // from the pivot, before walls pull the camera in
  float height = 2.2f;          // of the pivot above the target's feet
  float minPitch = -25;         // degrees; negative looks up from below the pivot
  float maxPitch = 65;          // degrees; positive looks down on the character
  float startPitch = 15;
  float followSmoothTime = 0.08f;  // seconds the pivot takes to catch the target
  float sideOffset = 0;            // to the right of the pivot in play: over the shoulder
  float aimDistance = 3.2f;
  float aimSideOffset = 0.9f;      // to the right of the pivot while aiming
  float crouchHeightShare = 0.7f;  // pivot height while crouching, as a share of `height`
  float collisionRadius = 0.3f;
  // Moving bodies this heavy or heavier (machines and their wrecks) stop the camera as walls do; lighter
  // ones (fighters, crates) it passes through, so they never make it jump.
  float solidMass = 300;
  float zoomOutSmoothTime = 0.35f;  // easing back out after a wall; moving in is immediate

  void Fields(FieldVisitor& v) {
    v("xMouseSensitivity", xMouseSensitivity);
    v("yMouseSensitivity", yMouseSensitivity);
    v("distance", distance);
    v("height", height);
    v("minPitch", minPitch);
    v("maxPitch", maxPitch);
    v("startPitch", startPitch);
    v("followSmoothTime", followSmoothTime);
    v("sideOffset", sideOffset);
    v("aimDistance", aimDistance);
    v("aimSideOffset", aimSideOffset);
    v("crouchHeightShare", crouchHeightShare);
    v("collisionRadius", collisionRadius);
    v("solidMass", solidMass);
    v("zoomOutSmoothTime", zoomOutSmoothTime);
  }
};

}  // namespace ih
