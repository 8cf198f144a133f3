/*
 * Adds two component classes to the one global registry, each under a string equal to its class
 * name.
 */
#include "platform/kit/KitEnemyTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/MiniMap.h"

namespace ih {

void RegisterKitEnemyTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<EnemyAI>("EnemyAI");
  registry.Register<MiniMap>("MiniMap");
}

}  // namespace ih
