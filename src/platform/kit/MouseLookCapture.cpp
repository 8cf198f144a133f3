/*
 * Works out afresh on each Update whether the mouse should be captured and hands the answer to the
 * current InputSystem; OnDisable hands over false itself, so the capture does not outlast the
 * component.
 */
#include "platform/kit/MouseLookCapture.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"

namespace ih {

bool MouseLookCapture::Wanted() const {
  const InputSystem* input = InputSystem::Current();
  if (!input || input->gameInputBlocked() || input->device() == InputDevice::Touch) return false;
  // An empty reference is skipped and frees nothing.
  for (const Ref<GameObject>& panel : releasedUnder)
    if (panel && panel->activeInHierarchy()) return false;
  return true;
}

void MouseLookCapture::Update() {
  if (InputSystem* input = InputSystem::Current()) input->SetPointerCaptured(Wanted());
}

void MouseLookCapture::OnDisable() {
  if (InputSystem* input = InputSystem::Current()) input->SetPointerCaptured(false);
}

}  // namespace ih
