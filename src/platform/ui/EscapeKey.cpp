/*
 * Gives a press of Esc to one receiver: the event if anything is attached to it, else a usable
 * control beside it.
 */
#include "platform/ui/EscapeKey.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIElement.h"

namespace ih {

void EscapeKey::Press() {
  if (!onEscape.bindings.empty() || onEscape.ListenerCount() > 0) {
    onEscape.Invoke();
    return;
  }
  UIControl* control = gameObject().GetComponent<UIControl>();
  if (control && control->interactable && control->TakesClicks()) control->Click();
}

}  // namespace ih
