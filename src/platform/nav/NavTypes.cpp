/*
 * Makes the navigation components known to the global type registry, pairing each class with a
 * string spelled the same way; this file registers nothing until RegisterNavTypes is called.
 */
#include "platform/nav/NavTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavFollowTarget.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavWalkable.h"

namespace ih {

void RegisterNavTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<NavMeshAgent>("NavMeshAgent");
  registry.Register<NavWalkable>("NavWalkable");
  registry.Register<NavObstacle>("NavObstacle");
  registry.Register<NavMeshSettings>("NavMeshSettings");
  registry.Register<NavFollowTarget>("NavFollowTarget");
}

}  // namespace ih
