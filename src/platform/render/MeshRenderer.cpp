/*
 * Keeps a renderer's settings and its place in the current render world, joining on enable and
 * leaving on disable. Setting the mesh, first material or shadow casting zeroes drawListSerial_,
 * which marks the ids resolved from the names as stale; setting the colour leaves it alone.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Runtime.h"

namespace ih {

// Disabling leaves the render world; this covers a component removed while its runtime goes away.
MeshRenderer::~MeshRenderer() {
  if (Runtime::Exists()) RenderWorld::Current().renderers.Leave(worldIndex_);
}

void MeshRenderer::SetMesh(std::string name) {
  mesh_ = std::move(name);
  drawListSerial_ = 0;
}

const std::string& MeshRenderer::sharedMaterialName() const {
  static const std::string kNoMaterial;
  return materials_.empty() ? kNoMaterial : materials_.front();
}

void MeshRenderer::SetMaterial(size_t index, std::string name) {
  // Slots in between get empty names: setting index 2 on an empty list leaves 0 and 1 empty.
  if (index >= materials_.size()) materials_.resize(index + 1);
  materials_[index] = std::move(name);
  if (index == 0) drawListSerial_ = 0;
}

void MeshRenderer::SetCastShadows(bool casts) {
  castShadows_ = casts;
  drawListSerial_ = 0;
}

void MeshRenderer::SetColor(Color color) {
  color_ = color;
  colorOverride_ = true;
}

void MeshRenderer::Fields(FieldVisitor& v) {
  v("mesh", mesh_);
  v("materials", materials_);
  v("colorOverride", colorOverride_);
  v("color", color_);
  v("castShadows", castShadows_);
  drawListSerial_ = 0;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  // SetMaterial is overloaded, so the wrapper taking one name is registered under that name.
  t.Op<&MeshRenderer::SetMaterialName>("SetMaterial");
}

void MeshRenderer::OnEnable() {
  RenderWorld::Current().renderers.Join(this, worldIndex_);
}
void MeshRenderer::OnDisable() {
  RenderWorld::Current().renderers.Leave(worldIndex_);
}

}  // namespace ih
