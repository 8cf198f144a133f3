/*
 * Takes the demonstration through two phases. In CameraMoveAround, Update polls the camera's
 * spline path and, once it reports a stop, attaches the camera to the creature, sets the
 * creature's animator flag and messages the door. Nothing here changes currentSceneState, so those
 * steps repeat each frame until other code does. In Motion, Update watches the creature's state
 * and switches off the listed spawners when it turns Dead.
 */
#include "world/SceneControllerScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "world/Spawner.h"
#include "world/SplineInterpolator.h"
#include "world/TyrannosaurusController.h"

namespace game {

using namespace ih;

std::span<const EnumName> EnumNames(SceneState) {
  // The numbers must stay equal to the SceneState values they name.
  static const EnumName kNames[] = {{"CameraMoveAround", 0}, {"Motion", 1}};
  return kNames;
}

void SceneControllerScript::Fields(FieldVisitor& v) {
  v("currentSceneState", currentSceneState);
  v("spawners", spawners);
}

SceneControllerScript* SceneControllerScript::Find() {
  GameObject* controller = RT().FindWithTag("GameController");
  return controller ? controller->GetComponent<SceneControllerScript>() : nullptr;
}

void SceneControllerScript::Awake() {
  // The renderer lights every object with all the scene's local lights; there is no per-pixel budget to
  // raise.
  if (GameObject* camera = RT().FindWithTag("MainCamera"))
    CameraSplineInterpolator = camera->GetComponent<SplineInterpolator>();
  if (!CameraSplineInterpolator)
    Log("SceneControllerScript: the main camera has no SplineInterpolator; the demonstration waits for ever");
}

void SceneControllerScript::Update() {
  if (currentSceneState == SceneState::Motion) StopSpawnersOnceTheCreatureIsDown();
  if (currentSceneState != SceneState::CameraMoveAround || !CameraSplineInterpolator) return;
  if (CameraSplineInterpolator->GetState() != "Stopped") return;
  if (!reportedStop_) {
    reportedStop_ = true;
    Log("Camera path Stopped: the camera rides on the creature");
  }
  GameObject* creature = RT().Find("Tyrannosaurus");
  Transform& camera = CameraSplineInterpolator->transform();
  if (creature) {
    // Reached on every frame of the stopped phase, so a camera already riding on the creature is
    // not attached again.
    if (camera.parent() != &creature->transform()) camera.SetParent(&creature->transform());
    if (Animator* animator = creature->GetComponent<Animator>()) animator->SetBool("isMotion", true);
  }
  if (GameObject* door = RT().Find("Door")) door->SendMessage("Motion");
}

// The creature is looked for once, when the demonstration starts.
void SceneControllerScript::StopSpawnersOnceTheCreatureIsDown() {
  if (spawnersStopped_) return;
  if (!lookedForCreature_) {
    // Set before the search, so a failed search is not repeated; with no creature found, the
    // spawners keep running.
    lookedForCreature_ = true;
    if (GameObject* found = RT().Find("Tyrannosaurus"))
      creature_ = found->GetComponent<TyrannosaurusController>();
  }
  if (!creature_ || creature_->curState != State::Dead) return;
  // From here on the early return ends each call, so a spawner enabled again later is left alone.
  spawnersStopped_ = true;
  for (const Ref<Spawner>& spawner : spawners)
    if (spawner) spawner->SetEnabled(false);
  if (!spawners.empty()) Log("The spawners stop: the demonstration is over");
}

}  // namespace game
