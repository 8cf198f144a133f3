/*
 * Enters the weapon and range components in the global TypeRegistry, each under a string that
 * matches its class name. Registration happens when RegisterWeaponsTypes is called, so the call
 * must come before a lookup of these names.
 */
#include "platform/weapons/WeaponsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/weapons/BulletHoles.h"
#include "platform/weapons/CameraShake.h"
#include "platform/weapons/Decal.h"
#include "platform/weapons/Destructible.h"
#include "platform/weapons/Explosion.h"
#include "platform/weapons/Fragment.h"
#include "platform/weapons/PhysicMaterial.h"
#include "platform/weapons/RangeBoard.h"
#include "platform/weapons/Weapon.h"
#include "platform/weapons/WeaponHud.h"
#include "platform/weapons/WeaponRack.h"

namespace ih {

void RegisterWeaponsTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // The string is separate from the class: renaming the class in C++ leaves the registered name as
  // it was.
  registry.Register<BulletHoles>("BulletHoles");
  registry.Register<PhysicMaterial>("PhysicMaterial");
  registry.Register<Weapon>("Weapon");
  registry.Register<Explosion>("Explosion");
  registry.Register<Fragment>("Fragment");
  registry.Register<Decal>("Decal");
  registry.Register<Destructible>("Destructible");
  registry.Register<CameraShake>("CameraShake");
  registry.Register<WeaponRack>("WeaponRack");
  registry.Register<WeaponHud>("WeaponHud");
  registry.Register<RangeBoard>("RangeBoard");
}

}  // namespace ih
