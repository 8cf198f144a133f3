/*
 * Carries out an event's binding: finds the target object, picks the argument and calls the named
 * operation on one of its components.
 */
#include "platform/core/Event.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace ih {

void InvokeBinding(const Binding& binding, const Arg* eventValue) {
  GameObject* target =
      Runtime::Exists() ? Runtime::Get().BindingTarget(binding.target) : binding.target.get();
  if (!target) {
    Log("Event: the target of '" + binding.op + "' is gone");
    return;
  }
  const Arg none;
  // The binding's fixed argument wins over the event's value; with neither, the operation gets a
  // None argument.
  const Arg& arg = binding.arg ? *binding.arg : eventValue ? *eventValue : none;
  bool called = false;
  // The first component that offers the operation gets the call, and the search ends there.
  for (const auto& c : target->components()) {
    if (!binding.component.empty() && c->type().name != binding.component) continue;
    if (const Operation* op = c->type().FindOp(binding.op)) {
      op->call(*c, arg);
      called = true;
      break;
    }
  }
  if (!called) Log("Event: no component of '" + target->name() + "' offers '" + binding.op + "'");
}

}  // namespace ih
