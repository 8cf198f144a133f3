/*
 * Keeps world placement lazily: a setter changes local values and marks the subtree dirty, and the
 * first read of a world value recomputes the node after its parents. Each parent also holds a bit
 * mask of its clean children, which MarkDirty uses to skip the rest, so the mask, the slots and
 * the dirty flags must change together. World setters convert into the parent's space and go
 * through the local setters. SetParent rewrites the links first and then dirties the moved subtree
 * itself.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <bit>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace ih {

void Transform::MarkDirty() {
  // A clean node has clean ancestors, so a dirty node's whole subtree is already dirty; and only the
  // children marked clean need visiting, so a move of an object whose parts nobody reads stays cheap.
  if (dirty_) return;
  dirty_ = true;
  if (parent_ && slotInParent_ < kTrackedChildren) parent_->cleanChildren_ &= ~(uint64_t{1} << slotInParent_);
  if (watcher_) watcher_->TransformMoved(*this);
  // Children past the first 64 have no bit, so with 65 or more every child is asked; a tracked one
  // that was clean clears its own bit.
  if (children_.size() > kTrackedChildren) {
    for (Transform* c : children_) c->MarkDirty();
    return;
  }
  // Walks the set bits from the lowest up, on a copy, since each child clears its bit in
  // cleanChildren_ meanwhile. With 0b1010 it visits child 1, drops that bit, then visits child 3.
  for (uint64_t clean = cleanChildren_; clean; clean &= clean - 1)
    children_[static_cast<size_t>(std::countr_zero(clean))]->MarkDirty();
  cleanChildren_ = 0;
}

// Gives each child its slot and notes which are clean, after the list of children changed.
void Transform::ReindexChildren() {
  cleanChildren_ = 0;
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->slotInParent_ = static_cast<uint32_t>(i);
    if (i < kTrackedChildren && !children_[i]->dirty_) cleanChildren_ |= uint64_t{1} << i;
  }
}

// Reading the parent recomputes it first, so by the time this node is marked clean all its
// ancestors are. Under an unrotated parent at (10,0,0) with scale 2, a local position of (1,0,0)
// gives a world position of (12,0,0).
void Transform::Recompute() const {
  if (!dirty_) return;
  // Translation * rotation * scale, written out: the columns are the scaled rotation axes.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  Mat4 local;
  local[0] = Vec4(r[0] * localScale_.x, 0);
  local[1] = Vec4(r[1] * localScale_.y, 0);
  local[2] = Vec4(r[2] * localScale_.z, 0);
  local[3] = Vec4(localPosition_, 1);
  if (parent_) {
    world_ = parent_->localToWorld() * local;
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
  if (parent_ && slotInParent_ < kTrackedChildren) parent_->cleanChildren_ |= uint64_t{1} << slotInParent_;
  ++version_;
}

// Recomputes first so that a pending move is counted; several moves between two reads raise the
// number by one.
uint32_t Transform::version() const {
  Recompute();
  return version_;
}

const Mat4& Transform::localToWorld() const {
  Recompute();
  return world_;
}

Mat4 Transform::worldToLocal() const {
  return glm::inverse(localToWorld());
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
  Recompute();
  return worldRotation_;
}

// Lengths of the world matrix's axis columns, so each is zero or more: a root with a local scale
// of -2 reads 2.
Vec3 Transform::lossyScale() const {
  const Mat4& m = localToWorld();
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

// World rotation is parent * local, so the parent's inverse goes on the left to get the local
// part.
void Transform::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(localToWorld() * Vec4(local, 1));
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocal() * Vec4(world, 1));
}
Vec3 Transform::TransformVector(Vec3 local) const {
  return Vec3(localToWorld() * Vec4(local, 0));
}

// In Self space only the rotation applies to the delta, so an object's scale does not lengthen the
// step.
void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat q = EulerDegrees(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  const Quat q = AngleAxisDegrees(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

// Turns the offset from the point as well as the object: at (3,0,0) around (1,0,0), 180 degrees
// about the y axis lead to (-1,0,0).
void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat q = AngleAxisDegrees(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  const Vec3 dir = worldPoint - position();
  // Too close to the target there is no usable direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Parenting to itself or a descendant would close a loop, and the walks up and down the
  // hierarchy would not end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read before the links change, because these world values are worked out through the old
  // parent.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const Vec3 scale = lossyScale();
  if (parent_) {
    std::erase(parent_->children_, this);
    // Erasing shifts the later siblings down, so their slots and the clean bits must be rebuilt.
    parent_->ReindexChildren();
  }
  parent_ = parent;
  if (parent_) {
    slotInParent_ = static_cast<uint32_t>(parent_->children_.size());
    parent_->children_.push_back(this);
  }
  if (worldPositionStays) {
    localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(pos, 1)) : pos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rot) : rot;
    // A world scale of 6 under a parent of world scale 2 becomes a local scale of 3, per axis.
    localScale_ = parent_ ? scale / parent_->lossyScale() : scale;
  }
  dirty_ = false;  // force the whole subtree to be recomputed
  cleanChildren_ = 0;
  // Sets the bit even for dirty children; MarkDirty returns at once on those and then clears the
  // mask.
  for (size_t i = 0; i < children_.size() && i < kTrackedChildren; ++i) cleanChildren_ |= uint64_t{1} << i;
  MarkDirty();
  owner_.UpdateActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

// Counts the transform itself as its own child, which SetParent's loop test can rely on.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::FindDescendant(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().name() == name) return c;
    if (Transform* t = c->FindDescendant(name)) return t;
  }
  return nullptr;
}

}  // namespace ih
