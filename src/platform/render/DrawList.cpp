/*
 * Turns names into ids and slots once per renderer, then lays out each frame's instances with a
 * counting sort. Build counts the instances of every slot, sorts the slots in use, gives each a
 * start offset and only then writes the instances through per-slot cursors. Resolved ids and slot
 * numbers are cached on the renderers, instance sets and source meshes, stamped with this list's
 * serial. Cull reads the finished arrays and copies what one view can see, so it must follow
 * Build.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"

namespace ih {
namespace {
// Cached on something whose mesh name did not resolve: Build skips it without looking the name up
// again.
constexpr uint32_t kNoSlot = UINT32_MAX;

uint32_t NextSerial() {
  static std::atomic<uint32_t> next{1};
  return next++;
}
}  // namespace

DrawList::DrawList(MeshLibrary& meshes, MaterialLibrary& materials)
    : meshes_(meshes), materials_(materials), serial_(NextSerial()) {}

// The key holds the mesh in the high 32 bits, the material above bit 0 and shadow casting in bit
// 0. Mesh 2 with material 5, casting, gives (2 << 32) | 11.
uint32_t DrawList::SlotFor(int mesh, int material, bool castsShadows) {
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(mesh)) << 32) |
                       (static_cast<uint64_t>(static_cast<uint32_t>(material)) << 1) | (castsShadows ? 1 : 0);
  auto [it, added] = slotIndex_.try_emplace(key, static_cast<uint32_t>(slots_.size()));
  if (added) {
    Slot slot;
    slot.batch.mesh = mesh;
    slot.batch.material = material;
    slot.batch.castsShadows = castsShadows;
    slots_.push_back(slot);
  }
  return it->second;
}

// An empty name is a deliberate "nothing to draw" and stays quiet; only an unknown name is logged.
int DrawList::MeshFor(const std::string& name, const std::string& owner) {
  if (name.empty()) return MeshLibrary::kNone;
  const int id = meshes_.Find(name);
  if (id == MeshLibrary::kNone)
    Log(owner + ": no mesh named '" + name +
        "' (Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone, BevelBox, Frustum, Tube, Torus, Wedge, Dome, "
        "or a mesh made in code); drawing nothing");
  return id;
}

void DrawList::Resolve(MeshRenderer& r) {
  r.drawListSerial_ = serial_;
  r.materialId_ = materials_.Find(r.sharedMaterialName());
  r.meshId_ = MeshFor(r.mesh_, "MeshRenderer on '" + r.gameObject().name() + "'");
  r.batch_ = r.meshId_ == MeshLibrary::kNone ? kNoSlot : SlotFor(r.meshId_, r.materialId_, r.castShadows_);
}

void DrawList::Resolve(MeshInstances& set) {
  set.drawListSerial_ = serial_;
  set.meshId_ = MeshFor(set.mesh, "MeshInstances on '" + set.gameObject().name() + "'");
  set.batch_ = set.meshId_ == MeshLibrary::kNone
                   ? kNoSlot
                   : SlotFor(set.meshId_, materials_.Find(set.material), set.castShadows);
}

// Called back by the sources during Build. Source meshes go into slots that cast no shadows, and a
// null colour takes the material's current one at each call.
void DrawList::Mesh(SourceMesh& mesh, const Mat4& model, const Color* color) {
  if (mesh.resolvedFor != serial_) {
    mesh.resolvedFor = serial_;
    mesh.meshId = meshes_.Find(mesh.mesh);
    const int material = materials_.Find(mesh.material);
    mesh.batch = mesh.meshId == MeshLibrary::kNone ? kNoSlot : SlotFor(mesh.meshId, material, false);
  }
  if (mesh.batch == kNoSlot) return;
  const Color& c = color ? *color : materials_.Get(slots_[mesh.batch].batch.material).color;
  sourced_.push_back({mesh.batch, mesh.meshId, model, {c.r, c.g, c.b, c.a}});
}

void DrawList::Build(const std::vector<MeshRenderer*>& renderers,
                     const std::vector<MeshInstances*>& instanceSets,
                     const std::vector<DrawSource*>& sources) {
  // Slots outlive the frame because their indices are cached; only the counts start again.
  for (Slot& s : slots_) s.batch.count = 0;
  for (MeshRenderer* r : renderers) {
    if (r->drawListSerial_ != serial_) Resolve(*r);
    if (r->batch_ != kNoSlot) ++slots_[r->batch_].batch.count;
  }
  for (MeshInstances* set : instanceSets) {
    if (set->drawListSerial_ != serial_) Resolve(*set);
    if (set->batch_ != kNoSlot)
      slots_[set->batch_].batch.count += static_cast<uint32_t>(set->instances().size());
  }
  // Sources may add slots while they draw, so their instances are gathered first and counted
  // afterwards.
  sourced_.clear();
  for (DrawSource* source : sources) source->DrawMeshes(*this);
  for (const SourceInstance& i : sourced_) ++slots_[i.slot].batch.count;

  order_.clear();
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    DrawBatch& b = slots_[i].batch;
    if (b.count == 0) continue;
    b.transparent = materials_.Get(b.material).transparent();
    order_.push_back(i);
  }
  // Opaque before blended, then by material and mesh to keep state changes few. No two slots
  // compare equal, so an unstable sort still gives one fixed order.
  std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    const DrawBatch& x = slots_[a].batch;
    const DrawBatch& y = slots_[b].batch;
    if (x.transparent != y.transparent) return !x.transparent;
    if (x.material != y.material) return x.material < y.material;
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    return x.castsShadows < y.castsShadows;
  });

  // Running sum of the counts: 3, 2 and 4 instances start at 0, 3 and 5, total 9.
  uint32_t total = 0;
  batches_.clear();
  for (uint32_t index : order_) {
    Slot& s = slots_[index];
    s.batch.first = s.cursor = total;
    total += s.batch.count;
    batches_.push_back(s.batch);
  }

  instances_.resize(total);
  spheres_.resize(total);
  // These loops must visit exactly what was counted above, or a cursor would run into the next
  // batch.
  for (MeshRenderer* r : renderers) {
    if (r->batch_ == kNoSlot) continue;
    const uint32_t at = slots_[r->batch_].cursor++;
    InstanceData& d = instances_[at];
    d.model = r->transform().localToWorld();
    // A renderer's override replaces the material's colour, whereas an instance set's colours are
    // multiplied by it.
    const Color& c = r->colorOverride_ ? r->color_ : materials_.Get(r->materialId_).color;
    d.color = {c.r, c.g, c.b, c.a};
    spheres_[at] = WorldSphere(meshes_.Get(r->meshId_).bounds, d.model);
  }
  for (MeshInstances* set : instanceSets) {
    if (set->batch_ == kNoSlot) continue;
    Slot& slot = slots_[set->batch_];
    const Color& m = materials_.Get(slot.batch.material).color;
    const Vec4 tint(m.r, m.g, m.b, m.a);
    const Bounds& bounds = meshes_.Get(set->meshId_).bounds;
    for (const InstanceData& placed : set->instances()) {
      const uint32_t at = slot.cursor++;
      instances_[at] = {placed.model, placed.color * tint};
      spheres_[at] = WorldSphere(bounds, placed.model);
    }
  }
  for (const SourceInstance& i : sourced_) {
    const uint32_t at = slots_[i.slot].cursor++;
    instances_[at] = {i.model, i.color};
    spheres_[at] = WorldSphere(meshes_.Get(i.meshId).bounds, i.model);
  }
}

Vec4 DrawList::WorldSphere(const Bounds& local, const Mat4& model) {
  const Vec3 centre(model * Vec4(local.center, 1));
  // The longest axis the model stretches the box's half-diagonal along bounds it under any rotation.
  const float stretch =
      std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                          glm::dot(Vec3(model[2]), Vec3(model[2]))}));
  // Half-extents (1, 2, 2) have length 3; a model scale of (1, 2, 1) makes the radius 6.
  return Vec4(centre, glm::length(local.extents) * stretch);
}

void DrawList::Cull(const Mat4& viewProjection, DrawView& view) const {
  // The volume's six planes (Gribb and Hartmann): each row sum or difference with the w row, facing in.
  const glm::mat4 m = glm::transpose(viewProjection);
  Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  // Unit normals make the plane test a true distance, comparable with the radius.
  for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
  view.batches.clear();
  view.instances.clear();
  view.spheres.clear();
  for (const DrawBatch& batch : batches_) {
    DrawBatch kept = batch;
    kept.first = static_cast<uint32_t>(view.instances.size());
    for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
      const Vec4& s = spheres_[i];
      bool inside = true;
      // Rejected only when wholly behind one plane, so a sphere near a corner of the volume may be
      // kept although outside it.
      for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), Vec3(s)) + p.w < -s.w) {
          inside = false;
          break;
        }
      if (inside) {
        view.instances.push_back(instances_[i]);
        view.spheres.push_back(s);
      }
    }
    // Batches left empty are dropped; the others keep their order, opaque first.
    kept.count = static_cast<uint32_t>(view.instances.size()) - kept.first;
    if (kept.count > 0) view.batches.push_back(kept);
  }
}

}  // namespace ih
