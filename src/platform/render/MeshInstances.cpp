#include "platform/render/MeshInstances.h"

#include "platform/core/Runtime.h"

namespace ih {

// Disabling leaves the render world; this covers a component removed while its runtime goes away.
MeshInstances::~MeshInstances() {
  if (Runtime::Exists()) RenderWorld::Current().meshInstances.Leave(worldIndex_);
}

void MeshInstances::Fields(FieldVisitor& v) {
  v("mesh", mesh);
  v("material", material);
  v("castShadows", castShadows);
  drawListSerial_ = 0;
}

void MeshInstances::OnEnable() {
  RenderWorld::Current().meshInstances.Join(this, worldIndex_);
}
void MeshInstances::OnDisable() {
  RenderWorld::Current().meshInstances.Leave(worldIndex_);
}

}  // namespace ih
