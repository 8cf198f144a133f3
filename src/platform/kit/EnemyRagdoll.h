// Lets a model built from primitives fall apart: each visible part becomes a loose rigid body with a
// collider fitted to its primitive, so a dead fighter collapses into its pieces under physics, and the
// pieces stay out of the player's way.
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

// A fallen fighter comes apart: its pieces, on `layer`, fly away from `hitFrom` on the ground and stop
// colliding with the layer of `player` (may be null), unless the ground under the fighter shares that
// layer: the pieces would then fall through the ground, so they stay solid to the player (said once).
void Collapse(GameObject& fighter, int layer, Vec3 hitFrom, const GameObject* player, Random& random);

}  // namespace ih
