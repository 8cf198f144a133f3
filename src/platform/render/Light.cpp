#include "platform/render/Light.h"

#include "platform/core/Runtime.h"

namespace ih {

// Disabling leaves the render world; this covers a component removed while its runtime goes away.
Light::~Light() {
  if (Runtime::Exists()) RenderWorld::Current().lights.Leave(worldIndex_);
}

void Light::Fields(FieldVisitor& v) {
  v("lightType", lightType);
  v("color", color);
  v("intensity", intensity);
  v("range", range);
  v("spotAngle", spotAngle);
  v("shadows", shadows);
}

void Light::OnEnable() {
  RenderWorld::Current().lights.Join(this, worldIndex_);
}
void Light::OnDisable() {
  RenderWorld::Current().lights.Leave(worldIndex_);
}

}  // namespace ih
