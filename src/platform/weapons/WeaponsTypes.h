// Registers the weapon components (bullet holes per surface, physics surface materials).
#pragma once

namespace ih {

void RegisterWeaponsTypes();

}  // namespace ih
