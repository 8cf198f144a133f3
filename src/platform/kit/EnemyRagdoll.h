// Lets a model built from primitives fall apart: each visible part becomes a loose rigid body with a
// collider fitted to its primitive, so a dead fighter collapses into its pieces under physics.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace ih {

// Every object with a mesh below `root` (not `root` itself) is moved to be a direct child of `root`,
// keeping where it is in the world, so the pieces no longer drag one another. Each is put on `layer`,
// gets a collider matching its mesh (or has its own switched back on) and a dynamic rigid body starting
// at `push` plus a little random spin and spread. Flat meshes (planes, quads) stay as they are.
// Returns the number of pieces let loose.
int LoosenParts(GameObject& root, int layer, Vec3 push, Random& random);

}  // namespace ih
