// The CPU half of drawing: gathers the live mesh renderers and mesh instances into batches of the same mesh
// and material (and whether they cast shadows) and
// fills one array of per-instance data (model matrix and colour) that the GL side draws with one instanced
// call per batch. Each view (a camera, the shadow map) draws only the instances inside its view volume,
// culled here by bounding sphere. Vectors are kept between frames, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderWorld.h"

namespace ih {

class MeshInstances;
class MeshRenderer;

struct InstanceData {
  Mat4 model{1};
  Vec4 color{1};
};

struct DrawBatch {
  int mesh = 0;
  int material = 0;
  bool transparent = false;
  bool castsShadows = true;
  uint32_t first = 0;  // into instances()
  uint32_t count = 0;
};

// The batches and instances one view draws: those of a DrawList whose bounds touch its view volume, with
// their world bounding spheres (centre, radius).
struct DrawView {
  std::vector<DrawBatch> batches;
  std::vector<InstanceData> instances;
  std::vector<Vec4> spheres;
};

class DrawList final : private DrawSink {
 public:
  DrawList(MeshLibrary& meshes, MaterialLibrary& materials);

  // The renderers' instances, then those of the instance sets and of the sources.
  void Build(const std::vector<MeshRenderer*>& renderers,
             const std::vector<MeshInstances*>& instanceSets = {},
             const std::vector<DrawSource*>& sources = {});
  // Resolves a renderer's mesh and material names now (loading material files), e.g. at scene load.
  void Resolve(MeshRenderer& renderer);
  void Resolve(MeshInstances& set);

  // Batches with at least one instance: opaque ones first, then the blended ones.
  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }
  // World bounding sphere (centre, radius) of each instance.
  const std::vector<Vec4>& spheres() const { return spheres_; }

  // Fills `view` with the instances whose bounding spheres reach into the volume `viewProjection` maps to
  // clip space, batched as here.
  void Cull(const Mat4& viewProjection, DrawView& view) const;

 private:
  struct Slot {
    DrawBatch batch;
    uint32_t cursor = 0;
  };
  uint32_t SlotFor(int mesh, int material, bool castsShadows);
  // The mesh's id, or kNone with a line in the log naming `owner`.
  int MeshFor(const std::string& name, const std::string& owner);
  // DrawSink: what sources draw is gathered first, then counted and placed with the renderers'.
  void Mesh(SourceMesh& mesh, const Mat4& model, const Color* color) override;
  void Particle(const std::string&, bool, Vec3, float, Color) override {}
  struct SourceInstance {
    uint32_t slot;
    int meshId;
    Mat4 model;
    Vec4 color;
  };
  static Vec4 WorldSphere(const Bounds& local, const Mat4& model);

  MeshLibrary& meshes_;
  MaterialLibrary& materials_;
  uint32_t serial_;
  std::vector<Slot>
      slots_;  // every mesh, material and shadow casting seen; never shrinks, so renderers may cache an index
  std::unordered_map<uint64_t, uint32_t> slotIndex_;
  std::vector<uint32_t> order_;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<Vec4> spheres_;
  std::vector<SourceInstance> sourced_;
};

}  // namespace ih
