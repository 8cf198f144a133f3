// Registers the physics component types (Rigidbody and the colliders) with the type registry.
#pragma once

namespace ih {

void RegisterPhysicsTypes();

}  // namespace ih
