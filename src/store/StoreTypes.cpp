#include "store/StoreTypes.h"

#include "platform/core/TypeRegistry.h"
#include "store/ActiveSwitch.h"
#include "store/BalanceLabel.h"
#include "store/InAppPurchase.h"
#include "store/InAppPurchases.h"

namespace game {

void RegisterStoreTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  registry.Register<InAppPurchase>("InAppPurchase");
  registry.Register<ActiveSwitch>("ActiveSwitch");
  registry.Register<InAppPurchases>("InAppPurchases");
  registry.Register<BalanceLabel>("BalanceLabel");
}

}  // namespace game
