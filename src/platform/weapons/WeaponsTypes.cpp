/*
 * Enters the two weapon components in the global type registry, each under the same name as its
 * class.
 */
#include "platform/weapons/WeaponsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/weapons/BulletHoles.h"
#include "platform/weapons/PhysicMaterial.h"

namespace ih {

void RegisterWeaponsTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<BulletHoles>("BulletHoles");
  registry.Register<PhysicMaterial>("PhysicMaterial");
}

}  // namespace ih
