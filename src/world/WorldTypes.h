// Registers the enemies and world objects components with the type registry; the program and the tests both
// call it.
#pragma once

namespace game {

void RegisterWorldTypes();

}  // namespace game
