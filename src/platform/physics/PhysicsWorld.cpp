/*
 * Steps a Bullet world and keeps its bodies matched to the scene's objects. Components joining or
 * changing only update lists and queue bodies; Prepare later takes in layer changes, places bodies
 * that code moved, gives waiting colliders a body and builds what is queued. PhysicsStep runs
 * Prepare, applies requested moves and drag, steps Bullet, writes poses back to transforms and
 * then reports contacts, in that order. A body belongs either to a rigid body with the colliders
 * under it, or to one fixed collider. The queues hold plain pointers, so a body has to leave them
 * before it is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

namespace ih {

// Decides which Bullet objects may form pairs: the layer rules, and contacts only where a dynamic body
// takes part (triggers also meet kinematic bodies).
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
  // Bullet asks this when it is about to make a pair, in place of its own group and mask test. The
  // answer is not asked again for a pair that exists, which is why rule and layer changes go
  // through Reenter.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const BodyPart* partA = BodyPart::Of(static_cast<const btCollisionObject*>(a->m_clientObject));
    const BodyPart* partB = BodyPart::Of(static_cast<const btCollisionObject*>(b->m_clientObject));
    return partA && partB && world_.PairCollides(*partA, *partB);
  }

 private:
  const PhysicsWorld& world_;
};

// Bullet keeps plain pointers to the configuration, dispatcher, broadphase and solver, so they are
// built before the world and must outlive it. The collider table starts with one empty slot, so
// that id 0 can mean "not registered".
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)),
      contacts_(std::make_unique<ContactTracker>()),
      colliders_(1, nullptr) {
  std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), kAllLayers);
  world_->setGravity(ToBullet(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Fixed shapes get their bounds updated when code moves them, not every step.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world forget it.
  for (auto& body : bodies_) {
    body->Clear(*world_);
    if (body->rigidbody) {
      body->rigidbody->body_ = nullptr;
      body->rigidbody->world_ = nullptr;
    }
  }
  for (Collider* c : colliders_)
    if (c) {
      c->body_ = nullptr;
      c->world_ = nullptr;
      c->id_ = 0;
    }
  bodies_.clear();  // while the list of moved bodies they leave is still there
  world_.reset();   // before the pair filter it calls
}

PhysicsWorld* PhysicsWorld::Find(const GameObject& object) {
  if (!Runtime::Exists()) return nullptr;
  PhysicsWorld* world = RT().Service<PhysicsWorld>();
  if (!world)
    RT().LogOnce("physics components",
                 "'" + object.name() +
                     "' has physics components but the runtime has no PhysicsWorld; they take no part");
  return world;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!IsFinite(gravity)) {
    ReportMisuse(kBadGravity, "Physics gravity must be finite; ignored");
    return;
  }
  gravity_ = gravity;
  world_->setGravity(ToBullet(gravity));  // every dynamic body that uses gravity
  for (auto& body : bodies_)
    if (body->IsDynamic() && body->InWorld())
      body->main.object->activate(true);  // resting bodies feel it too
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    ReportMisuse(kBadLayer, "IgnoreLayerCollision: layers are 0 to 31; ignored");
    return;
  }
  // Both rows are changed to keep the matrix symmetric, since LayersCollide reads only the rows of
  // its first argument. Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
  const auto set = [ignore](uint32_t& row, int bit) {
    row = ignore ? row & ~(1u << bit) : row | (1u << bit);
  };
  set(collisionMatrix_[a], b);
  set(collisionMatrix_[b], a);
  pairsStale_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Layers out of range count as not ignored, in line with CollidingLayers, which gives them all
  // layers.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return !(collisionMatrix_[a] & (1u << b));
}

bool PhysicsWorld::LayersCollide(uint32_t a, uint32_t b) const {
  // Visits the set bits of a from the lowest up, as bits & (bits - 1) clears the lowest one. For a
  // = 0b1010 it tests row 1, then row 3. One colliding layer on each side is enough; an empty mask
  // collides with nothing.
  for (uint32_t bits = a; bits; bits &= bits - 1)
    if (collisionMatrix_[std::countr_zero(bits)] & b) return true;
  return false;
}

bool PhysicsWorld::PairCollides(const BodyPart& a, const BodyPart& b) const {
  // Most boxes the broad phase finds touching are of bodies that never pair (kinematic ones flying side
  // by side): that is decided first, from the parts alone.
  const bool pairs =
      a.dynamic || b.dynamic || ((a.trigger || b.trigger) && (a.body->rigidbody || b.body->rigidbody));
  return pairs && a.body != b.body && LayersCollide(a.layers, b.layers);
}

void PhysicsWorld::ReportCounters(CounterSink& sink) const {
  sink.Count("physics bodies", static_cast<int64_t>(bodies_.size()));
}

// Counts Bullet objects, not bodies: a body with trigger parts can add several, and one still
// waiting in the build queue may add none.
size_t PhysicsWorld::simulatedObjectCount() const {
  return static_cast<size_t>(world_->getNumCollisionObjects());
}

void PhysicsWorld::ReportMisuse(Misuse kind, const char* text) {
  // Each kind is one bit of reported_, so a mistake repeated every frame is logged once in the
  // life of this world.
  if (reported_ & kind) return;
  reported_ |= kind;
  Log(text);
}

// ---------------------------------------------------------------------------------------------------------
// Components joining and leaving.

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  if (freeIds_.empty()) {
    collider.id_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(&collider);
  } else {
    collider.id_ = freeIds_.back();
    freeIds_.pop_back();
    colliders_[collider.id_] = &collider;
  }
  // No body is chosen yet. Flush looks for the owner later, so a collider and its rigid body may
  // be enabled in either order.
  unplaced_.emplace_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  if (collider.body_) Detach(collider);
  std::erase_if(unplaced_, [&](const Ref<Collider>& c) { return c.get() == &collider || !c; });
  // The contact records must go while the id is still this collider's, because the next collider
  // added takes over the freed id.
  contacts_->Forget(collider.id_);
  colliders_[collider.id_] = nullptr;
  freeIds_.push_back(collider.id_);
  collider.id_ = 0;
  collider.world_ = nullptr;
}

void PhysicsWorld::Changed(Collider& collider) {
  if (collider.body_) Queue(*collider.body_);
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  if (rigidbody.world_) return;
  rigidbody.world_ = this;
  PhysicsBody& body = NewBody(rigidbody.gameObject(), &rigidbody);
  // Has to be set before the loop below: OwningRigidbody passes over rigid bodies without a body,
  // so this one would not be found as an owner.
  rigidbody.body_ = &body;
  Queue(body);
  // Colliders on this object and below now belong to it (unless a nearer rigid body holds them).
  scratch_.clear();
  rigidbody.gameObject().GetComponentsInChildren(scratch_);
  for (Collider* c : scratch_) {
    if (c->world_ != this || OwningRigidbody(*c) != &rigidbody) continue;
    // The collider may have had a fixed body of its own, which is destroyed here, or belonged to a
    // rigid body further up, which is rebuilt without it.
    if (c->body_) Detach(*c);
    Attach(*c, body);
  }
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
  if (rigidbody.world_ != this) return;
  if (PhysicsBody* body = rigidbody.body_) {
    body->Clear(*world_);
    // Its colliders fall back to a rigid body further up, or become fixed.
    for (Collider* c : body->members) {
      c->body_ = nullptr;
      // The colliders wait for the next Flush. By then this rigid body has no body_, so the search
      // for an owner goes past it.
      unplaced_.emplace_back(c);
    }
    body->members.clear();
    DestroyBody(*body);
  }
  rigidbody.body_ = nullptr;
  rigidbody.world_ = nullptr;
  rigidbody.hasMovePosition_ = rigidbody.hasMoveRotation_ = false;
}

void PhysicsWorld::Changed(Rigidbody& rigidbody) {
  if (rigidbody.body_) Queue(*rigidbody.body_);
}

PhysicsBody& PhysicsWorld::NewBody(GameObject& owner, Rigidbody* rigidbody) {
  auto body = std::make_unique<PhysicsBody>(owner, rigidbody, moved_);
  body->index = bodies_.size();
  bodies_.push_back(std::move(body));
  return *bodies_.back();
}

void PhysicsWorld::DestroyBody(PhysicsBody& body) {
  body.Clear(*world_);
  if (body.queued) std::erase(buildQueue_, &body);
  const size_t index = body.index;
  // Fills the gap with the last body instead of shifting the rest: with five bodies, destroying
  // index 1 moves the one at 4 to slot 1, and its stored index must follow. The order of bodies_
  // is therefore not stable.
  std::swap(bodies_[index], bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
}

void PhysicsWorld::Attach(Collider& collider, PhysicsBody& body) {
  body.members.push_back(&collider);
  collider.body_ = &body;
  Queue(body);
}

void PhysicsWorld::Detach(Collider& collider) {
  PhysicsBody& body = *collider.body_;
  collider.body_ = nullptr;
  std::erase(body.members, &collider);
  // A body without a rigid body holds just the one collider Flush made it for, so it goes with
  // that collider, and the reference is dead after this call.
  if (!body.rigidbody) {
    DestroyBody(body);
    return;
  }
  body.Clear(*world_);
  Queue(body);
}

void PhysicsWorld::Queue(PhysicsBody& body) {
  if (body.queued) return;
  body.queued = true;
  buildQueue_.push_back(&body);
}

Rigidbody* PhysicsWorld::OwningRigidbody(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->body_) return rb;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Keeping bodies and transforms in step.

void PhysicsWorld::Prepare(bool forStep) {
  SyncLayers(forStep);
  // Runs before Flush because a changed scale puts the body in the build queue, which Flush then
  // empties in the same pass.
  SyncTransforms();
  Flush();
}

void PhysicsWorld::SyncLayers(bool forStep) {
  if (GameObject::layerChanges() != layersSeen_) {
    layersSeen_ = GameObject::layerChanges();
    for (auto& owned : bodies_) {
      PhysicsBody& body = *owned;
      const auto read = [&](BodyPart& part) {
        part.liveLayers = part.LiveLayers();
        layersPending_ = layersPending_ || part.liveLayers != part.layers;
      };
      read(body.main);
      for (auto& part : body.triggerParts) read(*part);
    }
  }
  // Queries stop here and leave layersPending_ set, so the costly re-entry into the broadphase
  // waits for the next step.
  if (!forStep || !layersPending_) return;
  layersPending_ = false;
  const auto sync = [](BodyPart& part) {
    if (part.liveLayers == part.layers) return false;
    part.layers = part.liveLayers;
    return true;
  };
  for (auto& owned : bodies_) {
    PhysicsBody& body = *owned;
    if (!body.InWorld()) continue;
    bool changed = sync(body.main);
    // sync stands first so that it runs for each part; the other way round, || would skip the
    // remaining parts after the first change.
    for (auto& part : body.triggerParts) changed = sync(*part) || changed;
    if (changed) Reenter(body);
  }
}

void PhysicsWorld::Reenter(PhysicsBody& body) {
  // The broadphase keeps the pairs it made under the old layers or rules; a body added afresh gets new ones.
  body.RemoveFromWorld(*world_);
  body.AddToWorld(*world_);
}

void PhysicsWorld::Flush() {
  if (pairsStale_) {
    pairsStale_ = false;
    for (auto& body : bodies_)
      if (body->InWorld()) Reenter(*body);
  }
  for (size_t i = 0; i < unplaced_.size(); ++i) {
    Collider* c = unplaced_[i].get();
    // An entry may be out of date: the collider is gone, or a rigid body added since has already
    // taken it.
    if (!c || c->world_ != this || c->body_) continue;
    if (Rigidbody* rb = OwningRigidbody(*c))
      Attach(*c, *rb->body_);
    else
      Attach(*c, NewBody(c->gameObject(), nullptr));
  }
  unplaced_.clear();
  for (size_t i = 0; i < buildQueue_.size(); ++i) {
    PhysicsBody& body = *buildQueue_[i];
    body.queued = false;
    if (body.Build(*world_)) continue;
    if (!body.members.empty())
      ReportBadPlacement(body);
    else if (body.rigidbody)
      body.rigidbody->ReportNoCollider();
  }
  buildQueue_.clear();
}

void PhysicsWorld::SyncTransforms() {
  // Only what code moved since: a query never pays for every body.
  placing_.swap(moved_);
  for (PhysicsBody* moved : placing_) {
    PhysicsBody& body = *moved;
    body.moved = false;
    // A queued body is left to Flush, which builds it later in the same Prepare.
    if (!body.main.object || body.queued) continue;
    const Transform& t = body.owner.transform();
    const uint32_t version = t.version();
    if (version == body.syncedVersion) continue;
    body.syncedVersion = version;
    // The scale is read back from the turned matrix, so it wobbles in its last bits as the object turns.
    const Vec3 scaleChange = glm::abs(glm::abs(t.lossyScale()) - body.syncedScale);
    // The tolerance grows with the scale. At scale (1, 1, 1) the length is about 1.73 and the
    // limit about 0.00017, so a change of 0.001 on one axis rebuilds the shapes while rounding
    // noise does not.
    if (glm::max(scaleChange.x, glm::max(scaleChange.y, scaleChange.z)) >
        1e-4f * glm::max(1.0f, glm::length(body.syncedScale))) {
      Queue(body);
      continue;
    }
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (!IsFinite(position) || !IsFinite(rotation)) {
      body.RemoveFromWorld(*world_);
      ReportBadPlacement(body);
      continue;
    }
    body.AddToWorld(*world_);
    body.Place(ToBullet(position, rotation), true);
    // Bounds are not refreshed for all objects in each step, so a fixed body moved by code would
    // still be found at its old place without this.
    world_->updateSingleAabb(body.main.object.get());
    for (auto& part : body.triggerParts) world_->updateSingleAabb(part->object.get());
  }
  placing_.clear();
}

void PhysicsWorld::ReportBadPlacement(PhysicsBody& body) {
  if (body.positionReported) return;
  body.positionReported = true;
  Log("'" + body.owner.name() +
      "' has a placement that is not a finite number; its body is left out of physics");
}

void PhysicsWorld::ApplyMoves(float dt) {
  for (auto& owned : bodies_) {
    PhysicsBody& body = *owned;
    Rigidbody* rb = body.rigidbody;
    if (!rb || !body.InWorld()) continue;
    btRigidBody& object = *body.main.object;
    if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
      // Starts from the present pose, so a move of position alone keeps the rotation, and the
      // reverse.
      btTransform pose = body.OwnerPose();
      if (rb->hasMovePosition_) pose.setOrigin(ToBullet(rb->movePosition_));
      if (rb->hasMoveRotation_) pose.setRotation(ToBullet(rb->moveRotation_));
      body.Place(pose, body.IsDynamic());
    }
    if (body.IsDynamic()) {
      // Dividing slows the body without ever reversing it, however large the drag. With drag 2 and
      // a step of 0.02 the divisor is 1.04, so a speed of 10 becomes about 9.62.
      if (rb->drag_ > 0) object.setLinearVelocity(object.getLinearVelocity() / (1 + rb->drag_ * dt));
      if (rb->angularDrag_ > 0)
        object.setAngularVelocity(object.getAngularVelocity() / (1 + rb->angularDrag_ * dt));
    }
    // Taken after drag but before Bullet resolves collisions, which would already have changed the
    // velocity.
    body.velocityBeforeStep = FromBullet(object.getLinearVelocity());
  }
}

void PhysicsWorld::WriteTransforms() {
  for (auto& owned : bodies_) {
    PhysicsBody& body = *owned;
    Rigidbody* rb = body.rigidbody;
    if (!rb || !body.InWorld()) continue;
    const bool moved = rb->hasMovePosition_ || rb->hasMoveRotation_;
    rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    // A sleeping dynamic body has not moved, and a kinematic one without a requested move already
    // follows its transform. The move flags are cleared above, so a move lasts for one step even
    // when nothing is written.
    if (body.IsDynamic() ? !body.main.object->isActive() : !moved) continue;
    const btTransform pose = body.OwnerPose();
    const Vec3 position = FromBullet(pose.getOrigin());
    const Quat rotation = FromBullet(pose.getRotation());
    if (!IsFinite(position) || !IsFinite(rotation)) {
      body.RemoveFromWorld(*world_);
      ReportBadPlacement(body);
      continue;
    }
    Transform& t = body.owner.transform();
    t.SetPositionAndRotation(position, rotation);
    // Marks this write as known; otherwise SyncTransforms would take it for a move by code and
    // place the body again.
    body.syncedVersion = t.version();
    // Trigger parts are Bullet objects of their own and have to be brought to the pose the main
    // one reached.
    if (!body.triggerParts.empty()) body.Place(pose, true);
  }
}

// ---------------------------------------------------------------------------------------------------------
// The step.

void PhysicsWorld::PhysicsStep(float dt) {
  // Written as !(dt > 0) so that NaN is refused too, as it fails every comparison.
  if (!(dt > 0) || !std::isfinite(dt)) {
    ReportMisuse(kBadStep, "PhysicsStep needs a positive, finite step; skipped");
    return;
  }
  Prepare(true);
  ApplyMoves(dt);
  world_->stepSimulation(dt, 0);  // exactly one step of dt
  WriteTransforms();
  // Comes after the transforms are written, so receivers of the reports find the objects where the
  // step left them.
  contacts_->Collect(*dispatcher_);
  contacts_->Deliver();
}

}  // namespace ih
