#include "platform/render/Light.h"

namespace ih {

Light::~Light() {
  RenderWorld::Get().lights.Leave(worldIndex_);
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
  RenderWorld::Get().lights.Join(this, worldIndex_);
}
void Light::OnDisable() {
  RenderWorld::Get().lights.Leave(worldIndex_);
}

}  // namespace ih
