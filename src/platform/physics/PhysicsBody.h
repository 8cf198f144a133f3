// The Bullet side of one body of the physics world: a rigid body with the colliders on its object and below
// it, or one collider without a rigid body. Owned by the physics world; components point at it.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace ih {

class Collider;
class GameObject;
class PhysicsBody;
class Rigidbody;

// One Bullet collision object. A body has a main part and, when a rigid body mixes solid and trigger
// colliders, one extra part per trigger collider that follows the main one without touching it.
struct BodyPart {
  PhysicsBody* body = nullptr;
  std::unique_ptr<btRigidBody> object;
  std::unique_ptr<btCollisionShape> shape;                     // a collider's own shape, or a compound
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;  // the compound's children
  std::vector<Collider*> colliders;                            // by compound child index
  btTransform offset = btTransform::getIdentity();             // from the owner's placement to the part's
  uint32_t layers = 0;      // mask bits of the colliders' layers when the broadphase last saw them
  uint32_t liveLayers = 0;  // the same, as of the last change of any object's layer (what queries read)
  bool trigger = false;
  bool dynamic = false;  // the main part of a dynamic body
  bool inWorld = false;

  // The collider a contact or cast index names (a compound's child index; ignored for a single shape).
  Collider* ColliderAt(int index) const {
    if (colliders.size() == 1) return colliders[0];
    return index >= 0 && static_cast<size_t>(index) < colliders.size() ? colliders[static_cast<size_t>(index)]
                                                                       : nullptr;
  }
  // Mask bits of the colliders' layers now (objects may change layer at any time).
  uint32_t LiveLayers() const;
  static BodyPart* Of(const btCollisionObject* object) {
    return object ? static_cast<BodyPart*>(object->getUserPointer()) : nullptr;
  }
};

class PhysicsBody final : public TransformWatcher {
 public:
  // Watches its owner's transform, noting itself in `movedList` when code moves it.
  PhysicsBody(GameObject& bodyOwner, Rigidbody* body, std::vector<PhysicsBody*>& movedList);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  bool IsDynamic() const;
  bool IsKinematic() const;  // a kinematic rigid body; fixed colliders are neither dynamic nor kinematic
  bool InWorld() const { return main.inWorld; }
  // Placement of the owner object as the main part has it.
  btTransform OwnerPose() const { return main.object->getWorldTransform() * main.offset.inverse(); }

  // Makes the Bullet objects from the members and adds them to `world`; false when there is nothing to add.
  bool Build(btDiscreteDynamicsWorld& world);
  // Takes the Bullet objects out of `world` and frees them, keeping a rigid body's velocity.
  void Clear(btDiscreteDynamicsWorld& world);
  // Places the parts at the owner pose: `teleport` clears the implied motion, otherwise a kinematic body
  // gets the velocity that carries it there over the next step.
  void Place(const btTransform& ownerPose, bool teleport);
  void AddToWorld(btDiscreteDynamicsWorld& world);
  void RemoveFromWorld(btDiscreteDynamicsWorld& world);
  void TransformMoved(Transform&) override;

  GameObject& owner;
  Rigidbody* const rigidbody;  // null for a fixed collider
  std::vector<Collider*> members;
  BodyPart main;
  std::vector<std::unique_ptr<BodyPart>> triggerParts;
  uint32_t syncedVersion = 0;  // owner transform version when physics last matched it
  Vec3 syncedScale{1};
  Vec3 velocityBeforeStep{0};
  size_t index = 0;               // in the world's list
  bool queued = false;            // waiting to be built
  bool moved = false;             // in the world's list of bodies moved by code
  bool positionReported = false;  // a non-finite placement was logged

 private:
  void MakePart(BodyPart& part, const std::vector<Collider*>& colliders, bool trigger,
                const btTransform& ownerPose);

  std::vector<PhysicsBody*>& movedList_;
};

}  // namespace ih
