// Registers the player character, cameras and view controllers components with the type registry; the program
// and the tests both call it.
#pragma once

namespace game {

void RegisterPlayerTypes();

}  // namespace game
