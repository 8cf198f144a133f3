// Registers the ad clients' scene components with the type registry; the program and the tests both call it.
#pragma once

namespace ih {

void RegisterAdnetTypes();

}  // namespace ih
