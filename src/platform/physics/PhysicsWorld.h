// The physics back end: a Bullet world stepped once per fixed step, holding the bodies of the scene's rigid
// bodies and colliders; layer collision rules; ray casts, sphere casts and sphere overlaps; contact-begin and
// trigger-enter reports.
//
// Reports go out after each step, once when a pair of colliders starts touching, to the objects of both
// bodies (a rigid body's object, or a fixed collider's own): OnContactBegin with the other object, the
// contact points (on the other's surface, normals pointing at the receiver) and the other's velocity
// relative to the receiver before the step; OnTriggerEnter when either collider is a trigger. Contacts need
// a dynamic body on one side; triggers also meet kinematic bodies.
//
// Transforms and bodies stay in step: before each step and each query a body whose transform code moved is
// placed there (a teleport); after each step dynamic bodies, and kinematic ones given a move, write their
// placement back. Queries see trigger shapes unless told otherwise (queriesHitTriggers, on by default, as
// in common engines), and never the shape a cast starts in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/physics/PhysicsQuery.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace ih {

class Collider;
class ContactTracker;
class GameObject;
class PhysicsBody;
class Rigidbody;
struct BodyPart;

class PhysicsWorld final : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics world of the running runtime; null when there is none, which is logged once naming `object`.
  static PhysicsWorld* Find(const GameObject& object);

  // Advances the simulation by exactly one step of `dt`, then sends the reports of the contacts that began.
  void PhysicsStep(float dt) override;
  void ReportCounters(CounterSink& sink) const override;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // Whether bodies on layers `a` and `b` pass through each other (all layers collide by default).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Mask bits of the layers that bodies on `layer` collide with (all layers for one outside 0..31).
  uint32_t CollidingLayers(int layer) const {
    return layer >= 0 && layer < kLayerCount ? collisionMatrix_[layer] : kAllLayers;
  }

  // The nearest shape along the ray within `maxDistance` on a layer of `layerMask`; `hit` is reset on a miss.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kDefaultRaycastLayers,
               QueryTriggers triggers = QueryTriggers::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  // The same cast without bringing the bodies moved by code since the last step or query up to date: they
  // are met where they were (colliders added since take part). For the many casts of one frame that look
  // only for fixed scenery (each helicopter's ground ray), this spares every cast a pass over all bodies.
  bool RaycastAsPlaced(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                       uint32_t layerMask = kDefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  // The first shape a sphere of `radius` meets when swept from `origin` along `direction`; shapes the sphere
  // overlaps at the start are not reported. With `skipBodyOf`, the body of that object (its rigid body with
  // every collider under it, or its own fixed collider) is left out at once: the caster's own body, which
  // a cast from inside it would otherwise have to test and discard.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                  uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::UseGlobal, const GameObject* skipBodyOf = nullptr);
  // Replaces `results` with the colliders touching or inside the sphere; returns their number.
  size_t OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                       uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Number of Bullet collision objects in the simulation (tests, benchmarks).
  size_t simulatedObjectCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  class PairFilter;

  enum Misuse : uint8_t { kBadCast = 1, kBadLayer = 2, kBadStep = 4, kBadGravity = 8 };

  // Component side. Bookkeeping happens at once; Bullet objects are (re)built at the next step or query.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Changed(Collider& collider);
  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  void Changed(Rigidbody& rigidbody);

  PhysicsBody& NewBody(GameObject& owner, Rigidbody* rigidbody);
  void DestroyBody(PhysicsBody& body);
  void Attach(Collider& collider, PhysicsBody& body);
  void Detach(Collider& collider);
  void Queue(PhysicsBody& body);
  // The enabled rigid body nearest above the collider (its own object first), or null.
  static Rigidbody* OwningRigidbody(const Collider& collider);

  // Before a step or query: layers, if any object's changed; bodies moved by code; then bodies that
  // changed. Layer changes matter to the pairs a step makes; queries read layers as they are.
  void Prepare(bool forStep = false);
  void SyncLayers(bool forStep);
  void Reenter(PhysicsBody& body);
  void SyncTransforms();
  void Flush();  // also called by a rigid body asked for velocities or forces before its first step
  void ApplyMoves(float dt);
  void WriteTransforms();
  void ReportBadPlacement(PhysicsBody& body);
  bool PairCollides(const BodyPart& a, const BodyPart& b) const;
  bool LayersCollide(uint32_t a, uint32_t b) const;
  bool HitsTriggers(QueryTriggers triggers) const;
  void ReportMisuse(Misuse kind, const char* text);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<ContactTracker> contacts_;

  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<PhysicsBody*> buildQueue_;
  std::vector<PhysicsBody*> moved_;  // bodies whose transforms code moved since they were placed
  std::vector<PhysicsBody*> placing_;
  uint64_t layersSeen_ = 0;              // GameObject::layerChanges() when layers were last read
  bool layersPending_ = false;           // a layer changed that the broadphase has not seen yet
  std::vector<Ref<Collider>> unplaced_;  // enabled colliders waiting for a body
  std::vector<Collider*> colliders_;     // by id; slot 0 unused
  std::vector<uint32_t> freeIds_;
  std::vector<Collider*> scratch_;

  uint32_t collisionMatrix_[kLayerCount];  // bit b of row a: layers a and b collide
  Vec3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  bool pairsStale_ = false;  // the layer rules changed since the broadphase made its pairs
  uint8_t reported_ = 0;
};

}  // namespace ih
