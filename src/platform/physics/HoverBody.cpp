/*
 * Holds a body up by casting a ray from each point every fixed step and pushing at that point
 * according to how short and how fast-closing the spring is. Start finds the body and the world
 * and replaces unusable settings. FixedUpdate then either resets the spring state or hands over to
 * Lift, which applies the forces and stores the results the getters return.
 */
#include "platform/physics/HoverBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ih {

namespace {

// A value a scene gave that cannot work: logged, and `fallback` used instead.
void Mend(float& value, bool usable, float fallback, const GameObject& owner, const char* field) {
  if (usable) return;
  Log("HoverBody on '" + owner.name() + "': " + field + " " + FormatNumber(value) +
      " cannot carry a body; using " + FormatNumber(fallback));
  value = fallback;
}

}  // namespace

void HoverBody::Fields(FieldVisitor& v) {
  v("points", points);
  v("length", length);
  v("stiffness", stiffness);
  v("damping", damping);
}

void HoverBody::Start() {
  body_ = gameObject().GetComponent<Rigidbody>();
  if (!body_)
    Log("HoverBody on '" + gameObject().name() + "' has no Rigidbody beside it; it holds nothing up");
  world_ = PhysicsWorld::Find(gameObject());
  // Length must be above zero, while zero stiffness or damping is allowed and just removes that
  // term. The finite test is needed because infinity would pass the comparison alone.
  Mend(length, std::isfinite(length) && length > 0, 1, gameObject(), "length");
  Mend(stiffness, std::isfinite(stiffness) && stiffness >= 0, 0, gameObject(), "stiffness");
  Mend(damping, std::isfinite(damping) && damping >= 0, 0, gameObject(), "damping");
}

void HoverBody::OnDisable() {
  Clear();
}

void HoverBody::Clear() {
  for (HoverSpring& s : springs_) s = HoverSpring{};
  groundedCount_ = 0;
  groundNormal_ = kUp;
  groundPoint_ = transform().position();
}

void HoverBody::FixedUpdate() {
  // Done before the early exit, so springs() matches the number of points even while the body is
  // not being lifted.
  if (springs_.size() != points.size()) springs_.assign(points.size(), HoverSpring{});
  Rigidbody* body = body_.get();
  if (!body || !world_ || body->isKinematic() || !body->inSimulation() || points.empty()) {
    Clear();
    return;
  }
  Lift(*body, *world_);
}

void HoverBody::Lift(Rigidbody& body, PhysicsWorld& world) {
  const Transform& t = transform();
  const Vec3 up = t.rotation() * kUp;
  // The share counts all points, not just grounded ones, so a body with half its points past an
  // edge gets only part of its lift. With mass 1000 and four points the share is 250; compression
  // 0.2 closing at 0.5 gives 60 × 0.2 + 8 × 0.5 = 16, a force of 4000 at that point.
  const float massShare = body.mass() / static_cast<float>(points.size());
  groundedCount_ = 0;
  Vec3 normalSum(0), pointSum(0);
  for (size_t i = 0; i < points.size(); ++i) {
    HoverSpring& spring = springs_[i];
    const Vec3 top = t.TransformPoint(points[i]);
    RaycastHit hit;
    if (!world.Raycast(top, -up, hit, length, kDefaultRaycastLayers, QueryTriggers::Ignore)) {
      spring = HoverSpring{};
      continue;
    }
    // How fast the spring shortens: the body's point against the surface, which may move itself.
    Vec3 relative = body.GetPointVelocity(top);
    if (Rigidbody* under = hit.rigidbody()) relative -= under->GetPointVelocity(hit.point);
    // Falling gives a negative dot product with up, so the sign is turned to make closing
    // positive. On a fast rebound, closing -2 at compression 0.2 gives 12 - 16 = -4, which the
    // next step cuts to zero.
    const float closing = -glm::dot(relative, up);
    const float compression = length - hit.distance;
    // A spring pushes and never pulls, or the body would stick to the ground over a crest.
    const float lift = std::max(0.0f, stiffness * compression + damping * closing);
    body.AddForceAtPosition(up * (lift * massShare), top);
    spring = {true, hit.distance, compression, hit.point, hit.normal};
    ++groundedCount_;
    normalSum += hit.normal;
    pointSum += hit.point;
  }
  if (groundedCount_ == 0) {
    groundNormal_ = kUp;
    groundPoint_ = t.position();
    return;
  }
  const float length2 = glm::dot(normalSum, normalSum);
  // Normals that face each other can cancel to almost nothing; dividing by that length would give
  // a meaningless direction, so up is used.
  groundNormal_ = length2 > 1e-8f ? normalSum / std::sqrt(length2) : kUp;
  groundPoint_ = pointSum / static_cast<float>(groundedCount_);
}

}  // namespace ih
