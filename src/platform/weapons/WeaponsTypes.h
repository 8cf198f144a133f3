// Registers the weapon and effect components: weapons, explosions, fragments, decals, destructibles,
// camera shake, bullet holes per surface and physics surface materials.
#pragma once

namespace ih {

void RegisterWeaponsTypes();

}  // namespace ih
