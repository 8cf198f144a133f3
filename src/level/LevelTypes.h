// Registers the level play components with the type registry; the program and the tests both call it.
#pragma once

namespace game {

void RegisterLevelTypes();

}  // namespace game
