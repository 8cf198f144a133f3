/*
 * Drives one dummy through a small state machine whose speed lives in the animator: each update
 * reads the "Forward" float, moves it toward the state's limit and translates the dummy by the
 * result. The scene controller's state gates all of this, so nothing moves during the camera
 * flight. Other objects change the state through Run, IsCaught and BlowUp; being caught stores the
 * parent that the explosion later uses.
 */
#include "world/DummyController.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Light.h"
#include "world/SceneControllerScript.h"

namespace game {

using namespace ih;

std::span<const EnumName> EnumNames(DummyState) {
  static const EnumName kNames[] = {{"Idle", 0}, {"Walk", 1}, {"Run", 2}};
  return kNames;
}

void DummyController::Describe(TypeBuilder<DummyController>& t) {
  t.Op<&DummyController::Run>("Run");
  t.Op<&DummyController::BlowUp>("BlowUp");
}

void DummyController::Fields(FieldVisitor& v) {
  v("m_Light", m_Light);
  v("canWalk", canWalk);
  v("explosion", explosion);
  v("runSpeed", runSpeed);
}

void DummyController::Start() {
  m_SceneController = SceneControllerScript::Find();
  ForwardFloat = Animator::StringToHash("Forward");
  animator_ = gameObject().GetComponent<Animator>();
  state = canWalk ? DummyState::Walk : DummyState::Idle;
}

void DummyController::Update() {
  // A missing controller holds the dummy still, just as the camera flight does.
  if (!m_SceneController || m_SceneController->currentSceneState == SceneState::CameraMoveAround) return;
  if (!animator_) return;
  Animator& animator = *animator_;
  const float dt = Time().deltaTime;
  const float forward = animator.GetFloat(ForwardFloat);
  switch (state) {
    case DummyState::Run:
      // Adds one per second, so going from a walk at 0.5 to a full run takes half a second.
      animator.SetFloat(ForwardFloat, std::min(forward + dt, 1.0f));
      break;
    case DummyState::Walk:
      animator.SetFloat(ForwardFloat, std::min(forward + dt, 0.5f), 0.2f, dt);
      break;
    case DummyState::Idle:
      break;
  }
  // The gait carries the dummy along its own forward direction.
  transform().Translate(kForward * animator.GetFloat(ForwardFloat) * runSpeed * dt, Space::Self);
}

void DummyController::Run() {
  if (canWalk) state = DummyState::Run;
}

void DummyController::IsCaught(GameObject* newParent) {
  state = DummyState::Idle;
  if (CapsuleCollider* capsule = gameObject().GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
  // Update keeps running while the dummy is held, and Idle leaves the float alone, so without this
  // zero the dummy would drift on at its last gait.
  if (animator_) animator_->SetFloat(ForwardFloat, 0);
  // Stored even when null; BlowUp then leaves the blast without a parent.
  m_Parent = newParent;
  if (!newParent) return;
  transform().SetParent(&newParent->transform(), false);
  transform().SetLocalPosition(kHeldPosition);
  transform().SetLocalEulerAngles(Vec3(270, 90, 0));
}

void DummyController::BlowUp() {
  if (GameObject* blast = explosion.get()) {
    if (GameObject* parent = m_Parent.get()) {
      blast->transform().SetParent(&parent->transform(), false);
      blast->transform().SetLocalPosition(kHeldPosition);
    } else {
      blast->transform().SetParent(nullptr, true);
    }
    // Activated after it is placed, so the effect starts at its final spot, and before the dummy's
    // own object is destroyed.
    blast->SetActive(true);
  }
  if (Light* light = m_Light.get()) RT().Destroy(&light->gameObject());
  Log("Dummy blown up");
  RT().Destroy(&gameObject());
}

}  // namespace game
