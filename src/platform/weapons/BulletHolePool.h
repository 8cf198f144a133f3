// A fixed number of bullet-hole decals made from one template and reused oldest first, so a long fight
// leaves at most `size` holes and stops creating objects once the pool is full.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace ih {

class BulletHolePool {
 public:
  TemplateRef decal;  // a flat mark lying in its template's x-z plane, facing +y
  int size = 16;      // holes kept at once

  BulletHolePool() = default;
  BulletHolePool(TemplateRef decalTemplate, int poolSize) : decal(std::move(decalTemplate)), size(poolSize) {}

  void Fields(FieldVisitor& v) {
    v("decal", decal);
    v("size", size);
  }

  // Places a hole at `point`, facing along `normal`, stuck to `surface` (it moves and goes with it). The
  // next free decal is used, else the oldest one; a decal removed with its surface is made again. Null
  // when the pool has no template or no room.
  GameObject* Place(Vec3 point, Vec3 normal, GameObject* surface);

  // Decals made so far that still exist.
  size_t liveCount() const;

 private:
  std::vector<Ref<GameObject>> placed_;
  size_t next_ = 0;  // the slot to use once the pool is full
};

}  // namespace ih
