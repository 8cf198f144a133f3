/*
 * Keeps a bounded set of surface marks, creating them until the pool is full and then moving the
 * oldest slots round in turn.
 */
#include "platform/weapons/BulletHolePool.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace ih {

namespace {
// Lifts the mark off the surface so it does not flicker with it.
constexpr float kSurfaceLift = 0.02f;
}  // namespace

GameObject* BulletHolePool::Place(Vec3 point, Vec3 normal, GameObject* surface) {
  if (!decal || size <= 0) return nullptr;
  // A normal too short to normalize is replaced by straight up.
  const Vec3 facing = glm::length(normal) > 1e-6f ? glm::normalize(normal) : kUp;
  const Vec3 position = point + facing * kSurfaceLift;
  const Quat rotation = FromToRotation(kUp, facing);

  // With size 3 and `next_` at 0, the fourth mark reuses slot 0 and the fifth slot 1.
  size_t slot = placed_.size();
  if (placed_.size() >= static_cast<size_t>(size)) {
    slot = next_ % placed_.size();
    next_ = slot + 1;
  }
  GameObject* hole = slot < placed_.size() ? placed_[slot].get() : nullptr;
  // A reused slot whose mark no longer exists gets a new one.
  if (!hole) {
    hole = RT().Instantiate(decal, position, rotation);
    if (!hole) return nullptr;
    if (slot < placed_.size())
      placed_[slot] = hole;
    else
      placed_.emplace_back(hole);
  }
  // Detached first, so the old surface's transform has no part in the new placement.
  hole->transform().SetParent(nullptr);
  hole->transform().SetPositionAndRotation(position, rotation);
  if (surface) hole->transform().SetParent(&surface->transform(), true);
  return hole;
}

size_t BulletHolePool::liveCount() const {
  return static_cast<size_t>(std::count_if(placed_.begin(), placed_.end(),
                                           [](const Ref<GameObject>& r) { return static_cast<bool>(r); }));
}

}  // namespace ih
