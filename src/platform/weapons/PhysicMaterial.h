// The physics surface material of the colliders on an object ("Metal", "Wood", "Concrete"): what bullet
// holes and impacts match a surface by, besides its tag and its render material.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace ih {

// A physics surface material named in a scene file ("physicMaterial": "Metal").
struct PhysicMaterialRef {
  std::string asset;
  static constexpr const char* kAssetName = "physicMaterial";
  explicit operator bool() const { return !asset.empty(); }
  bool operator==(const PhysicMaterialRef&) const = default;
};

class PhysicMaterial final : public Component {
 public:
  PhysicMaterialRef material;

  void Fields(FieldVisitor& v) override { v("material", material); }
};

}  // namespace ih
