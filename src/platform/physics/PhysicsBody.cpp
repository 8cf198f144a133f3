/*
 * Builds, places and removes the Bullet rigid bodies that stand for one owner object and its
 * colliders. Build discards the old parts, splits the members into solids and triggers, makes the
 * parts and adds them to the world. Each part's offset links its Bullet pose to the owner's, and
 * Place uses it to move them all together. The destructor does not take anything out of the Bullet
 * world, so Clear or RemoveFromWorld must run first.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeGeometry.h"

namespace ih {

namespace {
// Bullet by default multiplies the friction of the two bodies in contact, so two of these give
// 0.36.
constexpr float kFriction = 0.6f;
}

PhysicsBody::PhysicsBody(GameObject& bodyOwner, Rigidbody* body, std::vector<PhysicsBody*>& movedList)
    : owner(bodyOwner), rigidbody(body), movedList_(movedList) {
  owner.transform().SetWatcher(this);
}

// Both the transform and the shared moved list hold a bare pointer to this body, which would
// dangle if left there.
PhysicsBody::~PhysicsBody() {
  owner.transform().SetWatcher(nullptr);
  if (moved) std::erase(movedList_, this);
}

void PhysicsBody::TransformMoved(Transform&) {
  // The flag keeps the body in the list once, however often its transform changes while the flag
  // is set.
  if (moved) return;
  moved = true;
  movedList_.push_back(this);
}

bool PhysicsBody::IsDynamic() const {
  return rigidbody && !rigidbody->isKinematic();
}
bool PhysicsBody::IsKinematic() const {
  return rigidbody && rigidbody->isKinematic();
}

// The union of all colliders' layers, so a match says only that some collider of the part may
// qualify; queries check each collider again.
uint32_t BodyPart::LiveLayers() const {
  uint32_t bits = 0;
  for (const Collider* c : colliders) bits |= LayerBit(c->gameObject().layer());
  return bits;
}

bool PhysicsBody::Build(btDiscreteDynamicsWorld& world) {
  Clear(world);
  if (members.empty()) return false;
  const Transform& t = owner.transform();
  const btTransform ownerPose = ToBullet(t.position(), t.rotation());
  syncedVersion = t.version();
  syncedScale = glm::abs(t.lossyScale());

  std::vector<Collider*> solids, triggers;
  for (Collider* c : members) (c->isTrigger() ? triggers : solids).push_back(c);
  // Bullet's no-response flag applies to a whole collision object, so triggers cannot share one
  // with solids. Without a rigid body, or with triggers alone, a single part holds all members.
  if (rigidbody && !solids.empty()) {
    MakePart(main, solids, false, ownerPose);
    for (Collider* trigger : triggers) {
      auto part = std::make_unique<BodyPart>();
      MakePart(*part, {trigger}, true, ownerPose);
      triggerParts.push_back(std::move(part));
    }
  } else {
    MakePart(main, members, solids.empty(), ownerPose);
  }
  if (rigidbody) rigidbody->ApplySettings();

  // A placement that is not finite would spoil Bullet's broadphase bounds, so the parts exist but
  // stay out of the world.
  if (!IsFinite(t.position()) || !IsFinite(t.rotation())) return false;
  AddToWorld(world);
  return true;
}

void PhysicsBody::MakePart(BodyPart& part, const std::vector<Collider*>& colliders, bool trigger,
                           const btTransform& ownerPose) {
  part.body = this;
  part.trigger = trigger;
  part.colliders = colliders;
  const btTransform toOwner = ownerPose.inverse();
  std::unique_ptr<btCompoundShape> compound;
  if (colliders.size() > 1)
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
  for (Collider* c : colliders) {
    const WorldShape placed = PlaceShape(c->shape(), c->transform());
    std::unique_ptr<btCollisionShape> shape = MakeBulletShape(placed);
    // Brings the world placement into the owner's space: unrotated, an owner at x 10 and a shape
    // at x 12 give a local x of 2.
    const btTransform local = toOwner * ToBullet(placed.center, placed.rotation);
    if (!compound) {
      part.shape = std::move(shape);
      part.offset = local;
    } else {
      // The compound does not own its children, so childShapes keeps them alive. They are added in
      // the order of part.colliders, which lets a child index name its collider.
      compound->addChildShape(local, shape.get());
      part.childShapes.push_back(std::move(shape));
    }
  }
  if (compound) part.shape = std::move(compound);

  // Only the main part can carry mass; the extra trigger parts of a dynamic body have none and are
  // flagged kinematic below.
  const bool dynamic = IsDynamic() && &part == &main;
  part.dynamic = dynamic;
  const float mass = dynamic ? rigidbody->mass() : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic) part.shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, part.shape.get(), inertia);
  info.m_friction = kFriction;
  info.m_startWorldTransform = ownerPose * part.offset;
  part.object = std::make_unique<btRigidBody>(info);
  int flags = part.object->getCollisionFlags();
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rigidbody && !dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  part.object->setCollisionFlags(flags);
  if (rigidbody && !dynamic) part.object->setActivationState(DISABLE_DEACTIVATION);
  // Contacts and queries find the part through this pointer, so a part must not move in memory
  // while its object lives; triggerParts therefore holds pointers, not parts.
  part.object->setUserPointer(&part);
  part.layers = part.liveLayers = part.LiveLayers();
}

void PhysicsBody::Clear(btDiscreteDynamicsWorld& world) {
  // A body rebuilt as it was keeps moving; one switched between kinematic and dynamic starts from rest.
  if (rigidbody && main.object && main.inWorld && IsDynamic() && !main.object->isStaticOrKinematicObject()) {
    rigidbody->velocity_ = FromBullet(main.object->getLinearVelocity());
    rigidbody->angularVelocity_ = FromBullet(main.object->getAngularVelocity());
  }
  // The world keeps bare pointers to the objects, so they must leave it before they are freed.
  RemoveFromWorld(world);
  main.object.reset();
  main.shape.reset();
  main.childShapes.clear();
  main.colliders.clear();
  // MakePart sets the offset only for a single collider; a compound built next would otherwise
  // inherit the old one.
  main.offset.setIdentity();
  triggerParts.clear();
}

void PhysicsBody::Place(const btTransform& ownerPose, bool teleport) {
  const auto place = [&](BodyPart& part, bool jump) {
    const btTransform pose = ownerPose * part.offset;
    part.object->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms. Making
    // them equal gives zero, where a jump of 1 m in a 0.02 s step would read as 50 m/s.
    if (jump) part.object->setInterpolationWorldTransform(pose);
    part.object->activate(true);
  };
  place(main, teleport);
  // Trigger parts push nothing, so they need no implied velocity and simply jump.
  for (auto& part : triggerParts) place(*part, true);
}

void PhysicsBody::AddToWorld(btDiscreteDynamicsWorld& world) {
  if (main.inWorld || !main.object) return;
  world.addRigidBody(main.object.get());
  main.inWorld = true;
  for (auto& part : triggerParts) {
    world.addRigidBody(part->object.get());
    part->inWorld = true;
  }
}

// The inWorld flags make a second call, or a call on parts that were not added, do nothing.
void PhysicsBody::RemoveFromWorld(btDiscreteDynamicsWorld& world) {
  if (main.inWorld) world.removeRigidBody(main.object.get());
  main.inWorld = false;
  for (auto& part : triggerParts) {
    if (part->inWorld) world.removeRigidBody(part->object.get());
    part->inWorld = false;
  }
}

}  // namespace ih
