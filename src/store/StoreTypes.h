// Registers the character store components with the type registry; the program and the tests both call it.
#pragma once

namespace game {

void RegisterStoreTypes();

}  // namespace game
