/*
 * Turns a collider's object-space shape into a world-space one and answers geometric questions
 * about it. PlaceShape comes first: it applies scale, makes sizes positive and keeps the axis
 * index in range, and the other functions rely on that without checking again. Bounds, nearest
 * point and distance are worked out directly from the placed shape, while MakeBulletShape builds a
 * Bullet shape of the same size. Capsules are treated throughout as a segment between their cap
 * centres, thickened by the radius.
 */
#include "platform/physics/ShapeGeometry.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"

namespace ih {

namespace {

// Shapes thinner than this (a zero scale) are kept this thick so Bullet stays well-behaved.
constexpr float kMinExtent = 1e-3f;
// Bullet's default collision margin, reduced for small shapes so it never exceeds their size.
constexpr float kDefaultMargin = 0.04f;

Vec3 AxisVector(int axis) {
  Vec3 v{0};
  v[axis] = 1;
  return v;
}

// The modulo picks the two axes across the given one: for axis 2 these are 0 and 1.
float MaxOtherScale(Vec3 scale, int axis) {
  return std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
}

// Half extents of the box around a unit segment direction `d` of half length `h` swept by radius `r`
// (capsule) or around a disc stack of radius `r` (cylinder).
Vec3 CapsuleExtents(Vec3 d, float h, float r) {
  // An upright capsule with h = 1 and r = 0.5 gives (0.5, 1.5, 0.5). Here h reaches only to the
  // cap centre; the radius adds the cap.
  return glm::abs(d) * h + Vec3(r);
}
Vec3 CylinderExtents(Vec3 d, float h, float r) {
  Vec3 e;
  // A disc facing along d reaches r × sqrt(1 - d²) along each world axis: nothing along its own
  // normal, the full radius across it. The max stops rounding from making the root's argument
  // negative, which would give NaN.
  for (int i = 0; i < 3; ++i) e[i] = std::abs(d[i]) * h + r * std::sqrt(std::max(0.0f, 1 - d[i] * d[i]));
  return e;
}

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment of no length occurs when a capsule is just a sphere; t = 0 then returns its single
  // point without dividing by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

Vec3 ClosestOnSphere(Vec3 center, float radius, Vec3 p) {
  const Vec3 d = p - center;
  const float dist = glm::length(d);
  // A point inside is its own nearest point. This also covers the centre itself, where the
  // division would be by zero.
  return dist <= radius ? p : center + d * (radius / dist);
}

}  // namespace

WorldShape PlaceShape(const ColliderShape& shape, const Transform& transform) {
  // Mirroring gives negative scales; sizes need only their magnitude.
  const Vec3 scale = glm::abs(transform.lossyScale());
  WorldShape w;
  w.kind = shape.kind;
  w.center = transform.TransformPoint(shape.center);
  w.rotation = transform.rotation();
  w.axis = std::clamp(shape.axis, 0, 2);
  switch (shape.kind) {
    case ShapeKind::Box:
      // Half extents of 0.5 under scale (2, 0, -1) become (1, 0.001, 0.5).
      w.halfExtents = glm::max(glm::abs(shape.halfExtents) * scale, Vec3(kMinExtent));
      break;
    case ShapeKind::Sphere:
      // Uneven scale cannot stretch a sphere into an ellipsoid, so the largest axis sets the
      // radius.
      w.radius = std::max(std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      break;
    case ShapeKind::Capsule:
    case ShapeKind::Cylinder:
      // The cross-section stays circular, sized by the larger scale across the axis. Radius 0.5
      // and height 2 on axis 1 under scale (1, 3, 2) give radius 1 and half height 3; `height` is
      // the full length, hence the 0.5.
      w.radius = std::max(std::abs(shape.radius) * MaxOtherScale(scale, w.axis), kMinExtent);
      w.halfHeight = std::max(std::abs(shape.height) * scale[w.axis] * 0.5f, kMinExtent);
      // A capsule is never shorter than its two caps.
      if (shape.kind == ShapeKind::Capsule) w.halfHeight = std::max(w.halfHeight, w.radius);
      break;
  }
  return w;
}

Bounds ShapeBounds(const WorldShape& s) {
  const Vec3 axis = s.rotation * AxisVector(s.axis);
  switch (s.kind) {
    case ShapeKind::Box: {
      const glm::mat3 r = glm::mat3_cast(s.rotation);
      Vec3 e{0};
      // The matrix columns are the box's own axes in world space, and each adds its reach
      // regardless of sign. A cube of half extent 1 turned 45° about y reaches about 1.414 along x
      // and z.
      for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * s.halfExtents[col];
      return {s.center, e};
    }
    case ShapeKind::Sphere:
      return {s.center, Vec3(s.radius)};
    case ShapeKind::Capsule:
      return {s.center, CapsuleExtents(axis, s.halfHeight - s.radius, s.radius)};
    case ShapeKind::Cylinder:
      return {s.center, CylinderExtents(axis, s.halfHeight, s.radius)};
  }
  return {s.center, Vec3(0)};
}

Vec3 ClosestPointOn(const WorldShape& s, Vec3 p) {
  const Vec3 axis = s.rotation * AxisVector(s.axis);
  switch (s.kind) {
    case ShapeKind::Box: {
      // In the box's own frame the nearest point is a plain clamp per axis, which leaves inside
      // points unchanged; the result is then turned back to world space.
      const Vec3 local = glm::inverse(s.rotation) * (p - s.center);
      return s.center + s.rotation * glm::clamp(local, -s.halfExtents, s.halfExtents);
    }
    case ShapeKind::Sphere:
      return ClosestOnSphere(s.center, s.radius, p);
    case ShapeKind::Capsule: {
      // Runs from the centre to a cap centre. The nearest point on this core segment becomes the
      // centre of a sphere, which settles sides and caps alike.
      const Vec3 h = axis * (s.halfHeight - s.radius);
      return ClosestOnSphere(ClosestOnSegment(s.center - h, s.center + h, p), s.radius, p);
    }
    case ShapeKind::Cylinder: {
      const Vec3 d = p - s.center;
      const float along = glm::dot(d, axis);
      // The offset is split into parts along and across the axis, and each is limited on its own.
      // The radial part is scaled only when longer than the radius, so a point on the axis never
      // causes a division by zero.
      Vec3 radial = d - axis * along;
      const float radialLength = glm::length(radial);
      if (radialLength > s.radius) radial *= s.radius / radialLength;
      return s.center + axis * std::clamp(along, -s.halfHeight, s.halfHeight) + radial;
    }
  }
  return p;
}

float DistanceTo(const WorldShape& s, Vec3 p) {
  const Vec3 axis = s.rotation * AxisVector(s.axis);
  switch (s.kind) {
    case ShapeKind::Box: {
      const Vec3 local = glm::inverse(s.rotation) * (p - s.center);
      // Only the excess beyond each face counts. Local (3, 0, 0.5) against half extents of 1
      // leaves (2, 0, 0), a distance of 2; inside, all parts are 0.
      return glm::length(glm::max(glm::abs(local) - s.halfExtents, Vec3(0)));
    }
    case ShapeKind::Sphere:
      return std::max(0.0f, glm::distance(p, s.center) - s.radius);
    case ShapeKind::Capsule: {
      const Vec3 h = axis * (s.halfHeight - s.radius);
      return std::max(0.0f, glm::distance(p, ClosestOnSegment(s.center - h, s.center + h, p)) - s.radius);
    }
    case ShapeKind::Cylinder: {
      const Vec3 d = p - s.center;
      const float along = glm::dot(d, axis);
      const float radial = glm::length(d - axis * along);
      // The excess past the side and past the face are the legs of a right triangle. With radius 1
      // and half height 2, a point 4 out and 6 along is 3 and 4 beyond, so 5 away.
      return glm::length(
          Vec2(std::max(0.0f, radial - s.radius), std::max(0.0f, std::abs(along) - s.halfHeight)));
    }
  }
  return 0;
}

// The caller owns the result and must keep it alive as long as a Bullet object uses it, since
// Bullet holds only a raw pointer.
std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
      const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
      // Half the smallest extent takes over below 0.08: an extent of 0.02 gets margin 0.01, while
      // 0.5 keeps the default 0.04.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
      return box;
    }
    case ShapeKind::Sphere:
      // Bullet treats a sphere's whole radius as its margin, so none is set.
      return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Capsule: {
      // Bullet wants the full distance between cap centres, not the total height: half height 1.5
      // with radius 0.5 gives 2.
      const float straight = 2 * (s.halfHeight - s.radius);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, straight);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, straight);
      return std::make_unique<btCapsuleShape>(s.radius, straight);
    }
    case ShapeKind::Cylinder: {
      // Bullet's cylinders take half extents as a box would: radius 0.5 and half height 2 on axis
      // 1 make (0.5, 2, 0.5). The class chosen below must match the same axis.
      Vec3 half(s.radius);
      half[s.axis] = s.halfHeight;
      std::unique_ptr<btCylinderShape> cylinder;
      if (s.axis == 0)
        cylinder = std::make_unique<btCylinderShapeX>(ToBullet(half));
      else if (s.axis == 2)
        cylinder = std::make_unique<btCylinderShapeZ>(ToBullet(half));
      else
        cylinder = std::make_unique<btCylinderShape>(ToBullet(half));
      cylinder->setMargin(std::min(kDefaultMargin, std::min(s.radius, s.halfHeight) * 0.5f));
      return cylinder;
    }
  }
  return nullptr;
}

}  // namespace ih
