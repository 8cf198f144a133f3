// The physics world's casts and overlap queries.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeGeometry.h"

namespace ih {

namespace {

// Casts without a limit use this length (100 km, far beyond any level).
constexpr float kUnlimitedCast = 100000.0f;

// Which colliders a query looks at: layers, triggers, a body left out, and the shape a cast starts in.
class QueryFilter {
 public:
  // A cast passes its own radius as the clearance, zero for a ray, and an overlap test passes a
  // negative number. A null `skipped` leaves no body out.
  QueryFilter(Vec3 origin, float startClearance, uint32_t layerMask, bool hitTriggers,
              const GameObject* skipped = nullptr)
      : origin_(origin),
        startClearance_(startClearance),
        layerMask_(layerMask),
        hitTriggers_(hitTriggers),
        skipped_(skipped) {}

  // Decided in the broad phase, before Bullet tests any shape: a cast from inside a body would otherwise
  // pay for solving the penetration with it only to throw the hit away.
  bool MayHit(const btBroadphaseProxy* proxy) const {
    const BodyPart* part = BodyPart::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // A coarse test of the whole part, whose layer bits combine those of all its colliders;
    // Accepts settles the single collider afterwards. The trigger parts of a skipped body are left
    // out too, since they name the same owner.
    return part && (hitTriggers_ || !part->trigger) && (!skipped_ || &part->body->owner != skipped_) &&
           (part->liveLayers & layerMask_);
  }
  // A cast skips shapes within `startClearance` of its origin (the one it starts in, for a ray); a negative
  // clearance keeps them (overlap tests).
  bool Accepts(const Collider* c) const {
    // The collider is null when Bullet's index matches none. Its layer is read afresh, because a
    // compound may mix layers and only some of them may be in the mask.
    if (!c || !(LayerBit(c->gameObject().layer()) & layerMask_) || (!hitTriggers_ && c->isTrigger()))
      return false;
    // With a clearance of 0.5, a shape 0.3 from the origin is ignored for the whole cast, not just
    // at its start. With zero, a shape at distance 0 is ignored.
    return startClearance_ < 0 || DistanceFrom(c) > startClearance_;
  }
  // Measured from the collider's current transform, not from the pose Bullet holds for its body.
  float DistanceFrom(const Collider* c) const {
    return DistanceTo(PlaceShape(c->shape(), c->transform()), origin_);
  }

 private:
  Vec3 origin_;
  float startClearance_;
  uint32_t layerMask_;
  bool hitTriggers_;
  const GameObject* skipped_;
};

// For a compound, Bullet passes the child index in the triangle field. A single shape may come
// without any info; the 0 returned then is harmless, as ColliderAt ignores the index for a lone
// collider.
int ShapeIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : 0;
}

// Bullet may give the normal in the object's own space; the basis then rotates it into the world.
Vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
  return glm::normalize(FromBullet(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal));
}

// Keeps the nearest ray hit that the filter accepts; `collider` stays null when there is none.
class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  explicit RayCallback(const QueryFilter& filter) : filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayHit(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = BodyPart::Of(r.m_collisionObject)->ColliderAt(ShapeIndex(r.m_localShapeInfo));
    // Returning the fraction unchanged discards this hit without shortening the ray, so shapes
    // behind it can still be found.
    if (!filter_.Accepts(c)) return m_closestHitFraction;
    // Shortens the search: after a hit at 0.4 of the length, one at 0.7 no longer counts.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    collider = c;
    return r.m_hitFraction;
  }
  Vec3 normal{0};
  Collider* collider = nullptr;

 private:
  // Held by reference, so the filter must outlive the callback.
  const QueryFilter& filter_;
};

// The same nearest-hit search for a swept shape. It also keeps the contact point, which cannot be
// worked out from the fraction alone as it can for a ray.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SweepCallback(const QueryFilter& filter) : filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayHit(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = BodyPart::Of(r.m_hitCollisionObject)->ColliderAt(ShapeIndex(r.m_localShapeInfo));
    // As with rays, a rejected shape must not shorten the sweep, or it would hide the shapes
    // behind it.
    if (!filter_.Accepts(c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    point = FromBullet(r.m_hitPointLocal);  // Bullet gives the point in world space despite the name
    normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    collider = c;
    return r.m_hitFraction;
  }
  Vec3 point{0};
  Vec3 normal{0};
  Collider* collider = nullptr;

 private:
  const QueryFilter& filter_;
};

class OverlapCallback final : public btBroadphaseAabbCallback {
 public:
  OverlapCallback(const QueryFilter& filter, float radius, std::vector<Collider*>& results)
      : filter_(filter), radius_(radius), results_(results) {}
  // The broadphase compares only bounding boxes, so each collider's real distance is measured
  // here. A shape exactly `radius` away counts as overlapping.
  bool process(const btBroadphaseProxy* proxy) override {
    if (!filter_.MayHit(proxy)) return true;
    const BodyPart& part = *BodyPart::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    for (Collider* c : part.colliders)
      if (filter_.Accepts(c) && filter_.DistanceFrom(c) <= radius_) results_.push_back(c);
    // The search goes on after a match, because all overlapping colliders are wanted.
    return true;
  }

 private:
  const QueryFilter& filter_;
  float radius_;
  std::vector<Collider*>& results_;
};

// A direction of almost no length cannot be normalized. An infinite maxDistance is allowed, as
// CastLength cuts it down; NaN is not, since it would pass through the comparisons.
bool ValidCast(Vec3 origin, Vec3 direction, float maxDistance) {
  return IsFinite(origin) && IsFinite(direction) && glm::length(direction) > 1e-6f &&
         !std::isnan(maxDistance);
}

// An infinite length would give an end point that is infinite or NaN, so anything longer is cut to
// 100000: 250000 becomes 100000 and 40 stays 40.
float CastLength(float maxDistance) {
  return std::min(maxDistance, kUnlimitedCast);
}

constexpr const char* kBadQueryText =
    "Physics query with a zero direction, a negative size or a value that is not a finite number; nothing "
    "hit";

}  // namespace

// An explicit choice in the call overrides the world's setting; anything other than UseGlobal or
// Collide leaves triggers out.
bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const {
  return triggers == QueryTriggers::UseGlobal ? queriesHitTriggers_ : triggers == QueryTriggers::Collide;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
  // Cleared before any check, so a cast that fails or finds nothing does not leave an earlier hit
  // behind.
  hit = RaycastHit{};
  if (!ValidCast(origin, direction, maxDistance)) {
    ReportMisuse(kBadCast, kBadQueryText);
    return false;
  }
  // A negative length finds nothing and, unlike NaN, is not reported as misuse.
  if (maxDistance < 0) return false;
  // Must come before the test, so that Bullet sees colliders where code has since moved them.
  Prepare();
  const Vec3 dir = glm::normalize(direction);
  const QueryFilter filter(origin, 0, layerMask, HitsTriggers(triggers));
  const float length = CastLength(maxDistance);
  RayCallback cast(filter);
  world_->rayTest(ToBullet(origin), ToBullet(origin + dir * length), cast);
  if (!cast.collider) return false;
  // The fraction is a share of the capped length: 0.25 of a 40 unit cast is a distance of 10.
  hit.distance = cast.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = cast.normal;
  hit.collider = cast.collider;
  return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, QueryTriggers triggers, const GameObject* skipBodyOf) {
  hit = RaycastHit{};
  if (!ValidCast(origin, direction, maxDistance) || !std::isfinite(radius) || radius < 0) {
    ReportMisuse(kBadCast, kBadQueryText);
    return false;
  }
  if (radius == 0) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
  if (maxDistance < 0) return false;
  Prepare();
  const Vec3 dir = glm::normalize(direction);
  // The clearance equals the radius, so shapes the sphere already touches or overlaps at its start
  // are passed over.
  const QueryFilter filter(origin, radius, layerMask, HitsTriggers(triggers), skipBodyOf);
  const btSphereShape sphere(radius);
  const btQuaternion still = btQuaternion::getIdentity();
  const float length = CastLength(maxDistance);
  SweepCallback sweep(filter);
  world_->convexSweepTest(&sphere, btTransform(still, ToBullet(origin)),
                          btTransform(still, ToBullet(origin + dir * length)), sweep);
  if (!sweep.collider) return false;
  // How far the sphere's centre travels, not the distance to hit.point: a sphere of radius 0.5
  // facing a flat wall 3 away stops at about 2.5.
  hit.distance = sweep.m_closestHitFraction * length;
  hit.point = sweep.point;
  hit.normal = sweep.normal;
  hit.collider = sweep.collider;
  return true;
}

size_t PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask, QueryTriggers triggers) {
  // Earlier contents are dropped even when the arguments are then refused.
  results.clear();
  if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) {
    ReportMisuse(kBadCast, kBadQueryText);
    return 0;
  }
  Prepare();
  // The negative clearance switches off the start test, which would otherwise drop the colliders
  // around the centre.
  const QueryFilter filter(center, -1, layerMask, HitsTriggers(triggers));
  OverlapCallback overlap(filter, radius, results);
  // Asks for the cube around the sphere: with radius 2 its corners lie about 3.46 from the centre,
  // so the callback's distance test has to weed out what sits there.
  world_->getBroadphase()->aabbTest(ToBullet(center - Vec3(radius)), ToBullet(center + Vec3(radius)),
                                    overlap);
  return results.size();
}

// Null when the cast hit nothing or the collider reference no longer yields an object; the two
// getters below do the same.
GameObject* RaycastHit::gameObject() const {
  const Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  const Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

// Also null when the collider that was hit is a fixed one.
Rigidbody* RaycastHit::rigidbody() const {
  const Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

// Raycast without bringing the world up to date first (see the header).
bool PhysicsWorld::RaycastAsPlaced(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                                   uint32_t layerMask, QueryTriggers triggers) {
  hit = RaycastHit{};
  if (!ValidCast(origin, direction, maxDistance)) {
    ReportMisuse(kBadCast, kBadQueryText);
    return false;
  }
  if (maxDistance < 0) return false;
  Flush();  // colliders that came since take part; only the moved ones are not brought up to date
  const Vec3 dir = glm::normalize(direction);
  // The start test in this filter still uses current transforms, while the ray itself meets moved
  // bodies at the poses Bullet last had.
  const QueryFilter filter(origin, 0, layerMask, HitsTriggers(triggers));
  const float length = CastLength(maxDistance);
  RayCallback cast(filter);
  world_->rayTest(ToBullet(origin), ToBullet(origin + dir * length), cast);
  if (!cast.collider) return false;
  hit.distance = cast.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = cast.normal;
  hit.collider = cast.collider;
  return true;
}

}  // namespace ih
