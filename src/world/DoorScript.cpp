/*
 * Both methods are registered by name, so a message starts the opening and the animation hands
 * control back. That hand-over is one write to the scene controller's state, which the dummies
 * read too.
 */
#include "world/DoorScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "world/SceneControllerScript.h"

namespace game {

using namespace ih;

void DoorScript::Describe(TypeBuilder<DoorScript>& t) {
  t.Op<&DoorScript::Motion>("Motion");
  t.Op<&DoorScript::StartDemonstration>("StartDemonstration");
}

void DoorScript::Motion() {
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("openDoor");
}

void DoorScript::StartDemonstration() {
  SceneControllerScript* controller = SceneControllerScript::Find();
  if (!controller) {
    Log("DoorScript: no scene controller (tag \"GameController\"); the demonstration cannot start");
    return;
  }
  // Only the change of state is logged; a repeated call writes the same value again.
  if (controller->currentSceneState != SceneState::Motion) Log("Door open: the demonstration starts");
  controller->currentSceneState = SceneState::Motion;
}

}  // namespace game
