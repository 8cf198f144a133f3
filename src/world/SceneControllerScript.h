// Runs the creature demonstration: while the camera flies its path nothing moves; when the path has
// stopped, the camera rides on the creature, the creature is told to move and the door is asked to open.
// The door's opening animation starts the demonstration (DoorScript.StartDemonstration).
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class SplineInterpolator;

enum class SceneState : int32_t { CameraMoveAround = 0, Motion = 1 };
std::span<const ih::EnumName> EnumNames(SceneState);

class SceneControllerScript : public ih::Component {
 public:
  ih::Ref<SplineInterpolator> CameraSplineInterpolator;  // the main camera's, taken on creation
  SceneState currentSceneState = SceneState::CameraMoveAround;

  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // The scene's controller: the one on the object tagged "GameController"; null when there is none.
  static SceneControllerScript* Find();

 private:
  bool reportedStop_ = false;
};

}  // namespace game
