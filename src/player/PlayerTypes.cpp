#include "player/PlayerTypes.h"

#include "platform/core/TypeRegistry.h"
#include "player/MouseRotator.h"
#include "player/RerazuroCameraController.h"
#include "player/RerazuroCameraZoom.h"
#include "player/RerazuroFollowTargetPos.h"
#include "player/RerazuroMechAnimator.h"
#include "player/RerazuroMechDemoGUI.h"
#include "player/RerazuroMechMaterialChanger.h"
#include "player/RotateController.h"
#include "player/SmoothLookAt.h"
#include "player/TargetFollow.h"

namespace game {

void RegisterPlayerTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  registry.Register<RerazuroCameraController>("RerazuroCameraController");
  registry.Register<RerazuroCameraZoom>("RerazuroCameraZoom");
  registry.Register<RerazuroFollowTargetPos>("RerazuroFollowTargetPos");
  registry.Register<MouseRotator>("MouseRotator");
  registry.Register<SmoothLookAt>("SmoothLookAt");
  registry.Register<TargetFollow>("TargetFollow");
  registry.Register<RotateController>("RotateController");

  // The mech showcase: keyboard driver with its leap, help overlay and skins.
  registry.Register<RerazuroMechAnimator>("RerazuroMechAnimator");
  registry.Register<RerazuroMechDemoGUI>("RerazuroMechDemoGUI");
  registry.Register<RerazuroMechMaterialChanger>("RerazuroMechMaterialChanger");
}

}  // namespace game
