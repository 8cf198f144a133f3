// Many copies of one mesh in one material, placed by code, without an object each: pooled shots, scattered
// rocks or grass. They join the batch of every renderer with the same mesh, material and shadow casting,
// so however many there are they draw in one instanced call per view. Placements are in world space; an
// instance's colour tints the material's (white leaves it as it is).
// Clearing and adding again each frame allocates nothing once the list has reached its working size.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderWorld.h"

namespace ih {

class MeshInstances : public Component {
 public:
  ~MeshInstances() override;

  std::string mesh;      // a mesh name, as MeshRenderer takes it
  std::string material;  // empty: the default material
  bool castShadows = true;

  void Clear() { instances_.clear(); }
  void Add(const Mat4& model, const Color& color = {}) {
    instances_.push_back({model, {color.r, color.g, color.b, color.a}});
  }
  const std::vector<InstanceData>& instances() const { return instances_; }
  // After changing the mesh, material or shadow casting.
  void Changed() { drawListSerial_ = 0; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DrawList;

  std::vector<InstanceData> instances_;
  uint32_t worldIndex_ = LiveList<MeshInstances>::kNone;
  uint32_t drawListSerial_ = 0;
  int meshId_ = -1;
  uint32_t batch_ = UINT32_MAX;
};

}  // namespace ih
