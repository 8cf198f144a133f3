/*
 * Eases a camera's local position towards the one stored for the chosen zoom level. The keys
 * merely change the level; the smoothed position lives in currentLocalPosition and is written to
 * the transform each update.
 */
#include "player/RerazuroCameraZoom.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace game {

using namespace ih;

void RerazuroCameraZoom::Fields(FieldVisitor& v) {
  v("CurrentZoomLevel", CurrentZoomLevel);
  v("myTransform", myTransform);
  v("currentLocalPosition", currentLocalPosition);
  v("ZoomPosition1", ZoomPosition1);
  v("ZoomPosition2", ZoomPosition2);
  v("ZoomPosition3", ZoomPosition3);
  v("LerpSpeed", LerpSpeed);
}

void RerazuroCameraZoom::Start() {
  myTransform = &gameObject();
  // Starting from the placed position avoids a jump from the field's zero default.
  currentLocalPosition = transform().localPosition();
}

const Vec3* RerazuroCameraZoom::ZoomPositionOf(CameraZoomLevels level) const {
  switch (level) {
    case CameraZoomLevels::Near:
      return &ZoomPosition1;
    case CameraZoomLevels::Medium:
      return &ZoomPosition2;
    case CameraZoomLevels::Far:
      return &ZoomPosition3;
  }
  return nullptr;
}

void RerazuroCameraZoom::Update() {
  if (Input::GetKeyUp("1")) CurrentZoomLevel = CameraZoomLevels::Near;
  if (Input::GetKeyUp("2")) CurrentZoomLevel = CameraZoomLevels::Medium;
  if (Input::GetKeyUp("3")) CurrentZoomLevel = CameraZoomLevels::Far;
  if (!myTransform) return;

  Transform& camera = myTransform->transform();
  // A level without a position leaves the camera where it is. Otherwise speed 4 at 0.02 seconds
  // covers 8 percent of the remaining way.
  if (const Vec3* goal = ZoomPositionOf(CurrentZoomLevel))
    currentLocalPosition = Lerp(currentLocalPosition, *goal, LerpSpeed * Time().deltaTime);
  camera.SetLocalPosition(currentLocalPosition);
}

}  // namespace game
