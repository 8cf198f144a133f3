// Moves the mech camera smoothly between three local positions, one per zoom level; keys 1, 2 and 3
// choose near, medium and far. The demo overlay reads the chosen level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "player/CameraZoomLevels.h"

namespace game {

class RerazuroCameraZoom : public ih::Component {
 public:
  CameraZoomLevels CurrentZoomLevel = CameraZoomLevels::Medium;
  ih::Ref<ih::GameObject> myTransform;  // the camera; this object, taken before the first frame
  ih::Vec3 currentLocalPosition{0};     // the camera's local position before the first frame, then smoothed
  ih::Vec3 ZoomPosition1{0};            // Near
  ih::Vec3 ZoomPosition2{0};            // Medium
  ih::Vec3 ZoomPosition3{0};            // Far
  float LerpSpeed = 4;                  // per second

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  // The local position of a level; null for a value that names no level.
  const ih::Vec3* ZoomPositionOf(CameraZoomLevels level) const;
};

}  // namespace game
