// Registers every component type of the platform and the game, and adds the runtime's back ends.
#pragma once

namespace ih {
void RegisterAllTypes();
}
