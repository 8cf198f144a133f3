#include "store/StoreTypes.h"

#include "platform/core/TypeRegistry.h"
#include "store/ActiveSwitch.h"
#include "store/InAppPurchase.h"

namespace game {

void RegisterStoreTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  registry.Register<InAppPurchase>("InAppPurchase");
  registry.Register<ActiveSwitch>("ActiveSwitch");
}

}  // namespace game
