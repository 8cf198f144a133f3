/*
 * Picks a slot, creates or reuses its object, then lays it on the surface and restarts its life. A
 * running placement count stamps the slots, so the lowest stamp marks the oldest.
 */
#include "platform/weapons/DecalPool.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/weapons/Decal.h"

namespace ih {

namespace {
// Lifts the mark off the surface so it does not flicker with it.
constexpr float kSurfaceLift = 0.02f;
}  // namespace

size_t DecalPool::NextSlot() {
  size_t oldest = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const GameObject* mark = slots_[i].mark.get();
    // A slot is free when its object is gone or switched off itself. A mark hidden just by an
    // inactive surface still has activeSelf set and is not free.
    if (!mark || !mark->activeSelf()) return i;
    if (slots_[i].placed < slots_[oldest].placed) oldest = i;
  }
  return slots_.size() < static_cast<size_t>(size) ? slots_.size() : oldest;
}

GameObject* DecalPool::Place(Vec3 point, Vec3 normal, GameObject* surface, float scale) {
  if (!decal || size <= 0) return nullptr;
  // A near-zero normal cannot be normalised, so the mark then faces up.
  const Vec3 facing = glm::length(normal) > 1e-6f ? glm::normalize(normal) : kUp;
  const Vec3 position = point + facing * kSurfaceLift;
  const Quat rotation = FromToRotation(kUp, facing);

  const size_t slot = NextSlot();
  if (slot == slots_.size()) slots_.emplace_back();
  GameObject* mark = slots_[slot].mark.get();
  if (!mark) {
    mark = RT().Instantiate(decal, position, rotation);
    if (!mark) {
      // Drops the empty slot if it is the last, so a failed creation uses up no room.
      if (slot + 1 == slots_.size()) slots_.pop_back();
      return nullptr;
    }
    slots_[slot].mark = mark;
  }
  slots_[slot].placed = ++placements_;
  // Detached first, so the old surface's scale does not distort the new size; the new surface is
  // attached last, after Restart has set the scale.
  mark->transform().SetParent(nullptr);
  mark->transform().SetPositionAndRotation(position, rotation);
  mark->SetActive(true);
  if (Decal* life = mark->GetComponent<Decal>()) life->Restart(scale);
  if (surface) mark->transform().SetParent(&surface->transform(), true);
  return mark;
}

size_t DecalPool::liveCount() const {
  return static_cast<size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return static_cast<bool>(s.mark); }));
}

size_t DecalPool::shownCount() const {
  return static_cast<size_t>(std::count_if(
      slots_.begin(), slots_.end(), [](const Slot& s) { return s.mark && s.mark->activeInHierarchy(); }));
}

}  // namespace ih
