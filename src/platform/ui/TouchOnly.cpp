/*
 * Checks on waking and at each update whether the canvas beside it should be enabled, given the
 * current input device and the listed panels.
 */
#include "platform/ui/TouchOnly.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"

namespace ih {

void TouchOnly::Apply() {
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (!canvas) return;
  const InputSystem* input = InputSystem::Current();
  bool shown = input && input->device() == InputDevice::Touch;
  for (const Ref<GameObject>& panel : hiddenUnder) shown = shown && !(panel && panel->activeInHierarchy());
  // Only a real change is passed on to the canvas.
  if (canvas->enabled() != shown) canvas->SetEnabled(shown);
}

}  // namespace ih
