// The collider base and the four shapes.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeGeometry.h"
#include "platform/physics/SphereCollider.h"

namespace ih {

// Leaves the world if still in one, so that it keeps no reference to a dead collider. The derived
// part is already destroyed here, so a virtual call to shape() would no longer reach it.
Collider::~Collider() {
  Leave();
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(gameObject())) world->Add(*this);
}

void Collider::OnDisable() {
  Leave();
}

void Collider::Leave() {
  if (world_) world_->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

// Setters store their field before calling this, so a world that asks for shape() during Changed
// sees the new value. Outside a world there is nothing to update, because shape() is built from
// the fields on each call.
void Collider::ShapeChanged() {
  if (world_) world_->Changed(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return body_ ? body_->rigidbody : nullptr;
}

// Worked out from the current fields and transform, not from anything the world holds, so it needs
// no world.
Bounds Collider::bounds() const {
  return ShapeBounds(PlaceShape(shape(), transform()));
}

Vec3 Collider::ClosestPoint(Vec3 position) const {
  return ClosestPointOn(PlaceShape(shape(), transform()), position);
}

// ---- box ----
void BoxCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}
void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}
ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.center = center_;
  // Half extents reach from the centre to each face: a size of {2, 4, 6} gives {1, 2, 3}.
  s.halfExtents = size_ * 0.5f;
  return s;
}
void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center_);
  v("size", size_);
}

// ---- sphere ----
void SphereCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}
void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center_);
  v("radius", radius_);
}

// ---- capsule ----
std::span<const EnumName> EnumNames(CapsuleDirection) {
  // Static because the returned span only points at the array. The numbers must match the
  // enumerators' values, which shape() also passes on as the axis (Y, the default, is 1).
  static constexpr std::array<EnumName, 3> names{{{"X", 0}, {"Y", 1}, {"Z", 2}}};
  return names;
}
void CapsuleCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  ShapeChanged();
}
ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.axis = static_cast<int>(direction_);
  return s;
}
void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center_);
  v("radius", radius_);
  v("height", height_);
  v("direction", direction_);
}

// ---- primitive mesh ----
void MeshCollider::SetMesh(std::string mesh) {
  mesh_ = std::move(mesh);
  // A new name may be unknown too, so it gets its own message. Cleared before ShapeChanged, which
  // may lead to a call of shape().
  reportedUnknownMesh_ = false;
  ShapeChanged();
}
namespace {
bool SameName(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters from `b` as `a` has. The
  // casts matter because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

// Branches that set only the kind keep ColliderShape's default dimensions.
ColliderShape MeshCollider::shape() const {
  // Sizes of the primitive meshes the renderer draws.
  ColliderShape s;
  if (SameName(mesh_, "sphere")) {
    s.kind = ShapeKind::Sphere;
  } else if (SameName(mesh_, "capsule")) {
    s.kind = ShapeKind::Capsule;
  } else if (SameName(mesh_, "cylinder")) {
    s.kind = ShapeKind::Cylinder;
  } else if (SameName(mesh_, "plane")) {
    s.kind = ShapeKind::Box;
    // The box spans y from -1 to 0, so its top face lies on the plane at y = 0 and the thickness
    // is all below it; x and z run from -5 to 5.
    s.center = {0, -0.5f, 0};
    s.halfExtents = {5, 0.5f, 5};
  } else {
    // shape() runs again for each query, so the flag limits the message to one per SetMesh. "box"
    // and "cube" share this branch without a message.
    if (!SameName(mesh_, "box") && !SameName(mesh_, "cube") && !reportedUnknownMesh_) {
      reportedUnknownMesh_ = true;
      Log("MeshCollider on '" + gameObject().name() + "': unknown mesh '" + mesh_ + "', using a box");
    }
    s.kind = ShapeKind::Box;
  }
  return s;
}
void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("mesh", mesh_);
}

}  // namespace ih
