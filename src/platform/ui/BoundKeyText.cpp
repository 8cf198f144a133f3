/*
 * Fills the label when enabled and listens for binding changes until disabled, so each change
 * expands the format again.
 */
#include "platform/ui/BoundKeyText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyHelp.h"
#include "platform/ui/Text.h"

namespace ih {

void BoundKeyText::OnEnable() {
  Refresh();
  if (InputSystem* input = InputSystem::Current()) {
    // The listener tests this reference before using it, so a call that outlives the component
    // does nothing.
    const Ref<BoundKeyText> self(this);
    listener_ = input->bindingsChanged.AddListener([self] {
      if (self) self->Refresh();
    });
  }
}

void BoundKeyText::OnDisable() {
  if (InputSystem* input = InputSystem::Current(); input && listener_)
    input->bindingsChanged.RemoveListener(listener_);
  // Zero marks that no listener is held, so a repeated disable removes nothing.
  listener_ = 0;
}

void BoundKeyText::Refresh() {
  Text* text = gameObject().GetComponent<Text>();
  if (!text) {
    Log("BoundKeyText on '" + gameObject().name() + "' has no Text beside it");
    return;
  }
  text->text = ExpandKeyNames(format, Input::bindings());
}

}  // namespace ih
