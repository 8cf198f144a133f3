// Registers the enemy side of the kit (EnemyAI, MiniMap) with the type registry.
#pragma once

namespace ih {

void RegisterKitEnemyTypes();

}  // namespace ih
