// Registers the weapon and effect components: weapons, explosions, fragments, decals, destructibles,
// camera shake, bullet holes per surface and physics surface materials; and the weapons range's rack,
// HUD and score board.
#pragma once

namespace ih {

void RegisterWeaponsTypes();

}  // namespace ih
