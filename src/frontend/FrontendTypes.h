// Registers the front end and saved progress components with the type registry; the program and the tests
// both call it.
#pragma once

namespace game {

void RegisterFrontendTypes();

}  // namespace game
