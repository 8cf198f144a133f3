/*
 * Makes the AdChoices component known to the global type registry by name.
 */
#include "platform/adnet/AdnetTypes.h"

#include "platform/adnet/AdChoices.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

void RegisterAdnetTypes() {
  TypeRegistry::Global().Register<audience::AdChoices>("AdChoices");
}

}  // namespace ih
