/*
 * Makes Animator known to the global type registry by name.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"

namespace ih {

void RegisterAnimTypes() {
  TypeRegistry::Global().Register<Animator>("Animator");
}

}  // namespace ih
