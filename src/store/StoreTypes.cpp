/*
 * Binds four component classes to their name strings in the global type registry, so this must run
 * before anything looks them up there by name.
 */
#include "store/StoreTypes.h"

#include "platform/core/TypeRegistry.h"
#include "store/BalanceLabel.h"
#include "store/InAppPurchase.h"
#include "store/InAppPurchases.h"
#include "store/LiveryPainter.h"

namespace game {

void RegisterStoreTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  registry.Register<InAppPurchase>("InAppPurchase");
  registry.Register<InAppPurchases>("InAppPurchases");
  registry.Register<BalanceLabel>("BalanceLabel");
  registry.Register<LiveryPainter>("LiveryPainter");
}

}  // namespace game
