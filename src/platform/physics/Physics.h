// Short forms of the physics world's queries for game code: `Physics::Raycast(origin, direction, hit)`.
// They use the runtime's PhysicsWorld; without one they find nothing (logged once).
#pragma once

#include <vector>

#include "platform/physics/PhysicsQuery.h"

namespace ih::Physics {

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
             uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal,
                const GameObject* skipBodyOf = nullptr);
size_t OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                     uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
// The world's gravity; zero without a physics world.
Vec3 gravity();

}  // namespace ih::Physics
