// Ties one kind of surface to the bullet holes it gets: a surface is of the kind when its tag, its render
// material or its physics material is the group's. A group tagged "Everything" takes any surface that no
// other group claims.
#pragma once

#include <string>

#include "platform/core/Fields.h"
#include "platform/render/Material.h"
#include "platform/weapons/DecalPool.h"
#include "platform/weapons/PhysicMaterial.h"

namespace ih {

struct SmartBulletHoleGroup {
  static constexpr const char* kEverything = "Everything";

  std::string tag;
  MaterialRef material;
  PhysicMaterialRef physicMaterial;
  DecalPool bulletHole;

  SmartBulletHoleGroup() : tag(kEverything) {}
  SmartBulletHoleGroup(std::string groupTag, MaterialRef groupMaterial, PhysicMaterialRef groupPhysicMaterial,
                       DecalPool pool)
      : tag(std::move(groupTag)),
        material(std::move(groupMaterial)),
        physicMaterial(std::move(groupPhysicMaterial)),
        bulletHole(std::move(pool)) {}

  void Fields(FieldVisitor& v) {
    v("tag", tag);
    v("material", material);
    v("physicMaterial", physicMaterial);
    v("bulletHole", bulletHole);
  }

  bool catchesAll() const { return tag == kEverything; }
};

}  // namespace ih
