/*
 * Enters the physics component classes in the global type registry, each under a string equal to
 * its class name. The strings are separate literals, so renaming a class does not change the name
 * it is registered under.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HoverBody.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace ih {

void RegisterPhysicsTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<MeshCollider>("MeshCollider");
  registry.Register<HoverBody>("HoverBody");
}

}  // namespace ih
