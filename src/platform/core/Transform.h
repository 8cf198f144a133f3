// Placement of a game object in a hierarchy: local position, rotation and scale, with world values
// derived and cached until the object or one of its parents moves.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ih {

class GameObject;
class Transform;

enum class Space { World, Self };

// Told when a transform's world placement changes (it moved, or one of its parents did), once until the
// transform's placement is next read: the physics body that follows it keeps a list of what moved.
class TransformWatcher {
 public:
  virtual void TransformMoved(Transform& transform) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Re-parents; with `worldPositionStays` the world placement is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& other) const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  // Set inline: a transform already marked moved (and so its subtree) needs nothing more.
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    if (!dirty_) MarkDirty();
  }
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerDegrees(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerDegrees(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  void SetForward(Vec3 direction) { SetRotation(LookRotation(direction, kUp)); }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  // Rotation and scale apply, position does not.
  Vec3 TransformVector(Vec3 local) const;

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 worldPoint, Vec3 worldUp = kUp);
  void LookAt(const Transform& target, Vec3 worldUp = kUp) { LookAt(target.position(), worldUp); }

  // Depth-first search of the descendants by object name.
  Transform* FindDescendant(std::string_view name) const;
  // Bumped whenever the world placement of this transform changes (also through a parent).
  uint32_t version() const;
  // One watcher at most (null: none).
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

 private:
  friend class GameObject;
  void MarkDirty();
  void Recompute() const;
  void ReindexChildren();
  static constexpr uint32_t kTrackedChildren = 64;

  // What a frame's moves touch comes first, together.
  Vec3 localPosition_{0};
  mutable bool dirty_ = false;
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  Transform* parent_ = nullptr;
  TransformWatcher* watcher_ = nullptr;
  std::vector<Transform*> children_;
  mutable uint64_t cleanChildren_ = 0;  // bit i: child i (of the first 64) is clean
  uint32_t slotInParent_ = 0;
  GameObject& owner_;
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable uint32_t version_ = 0;
};

}  // namespace ih
