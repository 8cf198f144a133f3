// Registers the small tools components with the type registry; the program and the tests both call it.
#pragma once

namespace game {

void RegisterToolsTypes();

}  // namespace game
