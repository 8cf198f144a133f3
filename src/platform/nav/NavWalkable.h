// Marks an object's box or plane as ground agents may walk on; the navigation mesh is baked from these
// when a scene loads. The shape is centred on the object and scaled, turned and placed by its transform.
#pragma once

#include <span>

#include "platform/core/Component.h"

namespace ih {

class NavGeometry;

enum class NavShape { Box, Plane };
std::span<const EnumName> EnumNames(NavShape);

class NavWalkable : public Component {
 public:
  NavShape shape = NavShape::Box;
  Vec3 size{1, 1, 1};  // a plane uses x and z

  void Fields(FieldVisitor& v) override {
    v("shape", shape);
    v("size", size);
  }
  void AddTo(NavGeometry& geometry) const;
};

}  // namespace ih
