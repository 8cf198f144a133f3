// A box that takes space away from the navigation mesh: agents walk around it, or over it when it is
// no taller than they can climb. Centred on the object and scaled, turned and placed by its transform.
#pragma once

#include "platform/core/Component.h"

namespace ih {

class NavGeometry;

class NavObstacle : public Component {
 public:
  Vec3 size{1, 1, 1};

  void Fields(FieldVisitor& v) override { v("size", size); }
  void AddTo(NavGeometry& geometry) const;
};

}  // namespace ih
