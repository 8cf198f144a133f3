// Runs the creature demonstration: while the camera flies its path nothing moves; when the path has
// stopped, the camera rides on the creature, the creature is told to move and the door is asked to open.
// The door's opening animation starts the demonstration (DoorScript.StartDemonstration). Once the creature
// is down, the spawners that send dummies its way stop, so the scene comes to rest.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class Spawner;
class SplineInterpolator;
class TyrannosaurusController;

enum class SceneState : int32_t { CameraMoveAround = 0, Motion = 1 };
std::span<const ih::EnumName> EnumNames(SceneState);

class SceneControllerScript : public ih::Component {
 public:
  ih::Ref<SplineInterpolator> CameraSplineInterpolator;  // the main camera's, taken on creation
  SceneState currentSceneState = SceneState::CameraMoveAround;
  std::vector<ih::Ref<Spawner>> spawners;  // editor: stopped once the creature is down

  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // The scene's controller: the one on the object tagged "GameController"; null when there is none.
  static SceneControllerScript* Find();

 private:
  void StopSpawnersOnceTheCreatureIsDown();

  bool reportedStop_ = false;
  bool spawnersStopped_ = false;
  bool lookedForCreature_ = false;
  ih::Ref<TyrannosaurusController> creature_;
};

}  // namespace game
