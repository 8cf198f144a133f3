/*
 * Ties three component classes to their registry names; AdChoices lives in the nested audience
 * namespace, but its registered name carries no prefix.
 */
#include "platform/adnet/AdnetTypes.h"

#include "platform/adnet/AdChoices.h"
#include "platform/adnet/AdDestinations.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

void RegisterAdnetTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<audience::AdChoices>("AdChoices");
  registry.Register<AdDestinationHold>("AdDestinationHold");
  registry.Register<AdDestinationOffer>("AdDestinationOffer");
}

}  // namespace ih
