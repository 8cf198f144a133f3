// Bake settings of the scene's navigation mesh, on any one object of the scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavBakeSettings.h"

namespace ih {

class NavMeshSettings : public Component {
 public:
  NavBakeSettings settings;

  void Fields(FieldVisitor& v) override { settings.Fields(v); }
};

}  // namespace ih
