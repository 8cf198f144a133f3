// What the Esc key does on a screen: the topmost shown interface element (in draw order) whose object
// carries an EscapeKey takes the press. It runs its own `onEscape` bindings and listeners, or, with none,
// clicks the control on its object, so a dialog's Cancel, a panel's Back or a level's Pause answer Esc by
// marking them. A control that cannot be used just now (not interactable) takes the press and does
// nothing, so Esc never reaches what lies under it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ih {

class EscapeKey final : public Component {
 public:
  Event<> onEscape;

  void Fields(FieldVisitor& v) override { v("onEscape", onEscape); }
  // Acts as a press of Esc on it would.
  void Press();
};

}  // namespace ih
