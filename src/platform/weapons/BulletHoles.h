// The weapon side of bullet holes: given the surface a shot hit, picks the SmartBulletHoleGroup that
// matches it and places a decal from that group's pool at the impact.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/weapons/SmartBulletHoleGroup.h"

namespace ih {

class BulletHoles final : public Component {
 public:
  std::vector<SmartBulletHoleGroup> groups;

  void Fields(FieldVisitor& v) override { v("groups", groups); }

  // The group for `surface`: the first whose tag, render material or physics material is the surface's,
  // else the first that catches everything; null when none fits.
  SmartBulletHoleGroup* Match(const GameObject& surface);
  // A hole from the matching group's pool at `point`, facing along `normal`; null when no group fits.
  GameObject* Place(GameObject& surface, Vec3 point, Vec3 normal);
};

}  // namespace ih
