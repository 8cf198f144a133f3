// Draws one mesh with a shared material at its object's transform. The first material is the one drawn
// (the primitives have one surface); it can be replaced at run time. A renderer can carry its own colour,
// which replaces the material's colour for this object alone without touching the shared material.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace ih {

class MeshRenderer : public Component {
 public:
  ~MeshRenderer() override;

  const std::string& mesh() const { return mesh_; }
  void SetMesh(std::string name);

  const std::vector<std::string>& materials() const { return materials_; }
  // Name of the first material (empty when there is none): what a renderer is matched by.
  const std::string& sharedMaterialName() const;
  // Replaces material `index` (the list grows when needed); index 0 is the one drawn.
  void SetMaterial(size_t index, std::string name);
  void SetMaterial(const MaterialRef& material) { SetMaterial(0, material.asset); }

  // Whether the object shades what lies behind it from the sun (ground and terrain need not).
  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool casts);

  bool hasColorOverride() const { return colorOverride_; }
  const Color& color() const { return color_; }
  void SetColor(Color color);
  void ClearColorOverride() { colorOverride_ = false; }

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<MeshRenderer>& t);
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DrawList;
  void SetMaterialName(const std::string& name) { SetMaterial(0, name); }

  std::string mesh_;
  std::vector<std::string> materials_;
  bool colorOverride_ = false;
  Color color_;
  bool castShadows_ = true;

  // What the draw list resolved the names to; `drawListSerial_` says for which draw list (0: not yet).
  uint32_t worldIndex_ = LiveList<MeshRenderer>::kNone;
  uint32_t drawListSerial_ = 0;
  int meshId_ = -1;
  int materialId_ = 0;
  uint32_t batch_ = UINT32_MAX;
};

}  // namespace ih
