// Registers the animation library's component types (Animator) with the type registry.
#pragma once

namespace ih {

void RegisterAnimTypes();

}  // namespace ih
