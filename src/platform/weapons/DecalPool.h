// A fixed number of decals made from one template and reused, so a long fight leaves at most `size` marks
// and stops creating objects once the pool is full: a mark whose life is over (a Decal hides itself then)
// is used first, then a new one while there is room, else the oldest one moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace ih {

class DecalPool {
 public:
  TemplateRef decal;  // a flat mark lying in its template's x-z plane, facing +y
  int size = 16;      // marks kept at once

  DecalPool() = default;
  DecalPool(TemplateRef decalTemplate, int poolSize) : decal(std::move(decalTemplate)), size(poolSize) {}

  void Fields(FieldVisitor& v) {
    v("decal", decal);
    v("size", size);
  }

  // Places a mark at `point`, facing along `normal`, stuck to `surface` (it moves and goes with it), at
  // `scale` times its template's size; a Decal on it starts its life again. A mark removed with its
  // surface is made again. Null when the pool has no template or no room.
  GameObject* Place(Vec3 point, Vec3 normal, GameObject* surface, float scale = 1);

  // Marks made so far that still exist, and those of them showing now.
  size_t liveCount() const;
  size_t shownCount() const;

 private:
  struct Slot {
    Ref<GameObject> mark;
    uint64_t placed = 0;  // when it was last placed, in placements of this pool
  };
  // The slot to place into next: a hidden mark, a new slot while there is room, else the oldest.
  size_t NextSlot();

  std::vector<Slot> slots_;
  uint64_t placements_ = 0;
};

}  // namespace ih
