// A collider shaped like one of the primitive meshes, named as renderers name them (case does not matter):
// "Box" or "Cube" (the unit cube, the default, so the object's scale alone sizes it), "Sphere", "Capsule",
// "Cylinder", or "Plane" (the 10 x 10 ground, solid for one unit below its surface so fast bodies do not pass
// through it). Any other name is logged once and read as a box.
#pragma once

#include <string>

#include "platform/physics/Collider.h"

namespace ih {

class MeshCollider final : public Collider {
 public:
  const std::string& mesh() const { return mesh_; }
  void SetMesh(std::string mesh);

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;

 private:
  std::string mesh_ = "Box";
  mutable bool reportedUnknownMesh_ = false;
};

}  // namespace ih
