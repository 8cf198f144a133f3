/*
 * Forwards game code's physics queries to the runtime's PhysicsWorld, which World looks up on
 * every call. Outputs are reset before the lookup, so a query that finds no world still leaves an
 * empty result and not the caller's old one.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace ih::Physics {

namespace {
// Without a runtime this returns null silently, as there is nothing to log through; with a runtime
// but no physics world it also logs once. Callers must handle null in both cases.
PhysicsWorld* World() {
  if (!Runtime::Exists()) return nullptr;
  PhysicsWorld* world = RT().Service<PhysicsWorld>();
  if (!world)
    RT().LogOnce("physics query", "Physics query without a PhysicsWorld in the runtime; nothing hit");
  return world;
}
}  // namespace

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggers triggers) {
  // Callers often reuse one hit across queries, so it is emptied even when no ray is cast.
  hit = RaycastHit{};
  PhysicsWorld* world = World();
  return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                uint32_t layerMask, QueryTriggers triggers, const GameObject* skipBodyOf) {
  hit = RaycastHit{};
  PhysicsWorld* world = World();
  return world &&
         world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers, skipBodyOf);
}

size_t OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                     QueryTriggers triggers) {
  // Cleared here because the world is not called at all when it is missing, and old collider
  // pointers would otherwise remain beside a count of 0.
  results.clear();
  PhysicsWorld* world = World();
  return world ? world->OverlapSphere(center, radius, results, layerMask, triggers) : 0;
}

Vec3 gravity() {
  PhysicsWorld* world = World();
  return world ? world->gravity() : Vec3(0);
}

}  // namespace ih::Physics
