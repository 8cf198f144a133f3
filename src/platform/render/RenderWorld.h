// The render components that are live (enabled on an active object) and the size of the screen: a
// service of the runtime, made on first use. Components join in OnEnable and leave in OnDisable, so the
// renderer walks only what it draws, and cameras and screen-space maths work in headless runs with no
// render back end at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ih {

class Camera;
class Runtime;
class Light;
class MeshInstances;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class Terrain;

// Unordered set of pointers with O(1) join and leave; each member keeps its own index.
template <class T>
class LiveList {
 public:
  void Join(T* item, uint32_t& index) {
    if (index != kNone) return;
    index = static_cast<uint32_t>(items_.size());
    items_.push_back(item);
    indices_.push_back(&index);
  }
  void Leave(uint32_t& index) {
    if (index == kNone) return;
    const uint32_t last = static_cast<uint32_t>(items_.size() - 1);
    items_[index] = items_[last];
    indices_[index] = indices_[last];
    *indices_[index] = index;
    items_.pop_back();
    indices_.pop_back();
    index = kNone;
  }
  const std::vector<T*>& items() const { return items_; }
  static constexpr uint32_t kNone = UINT32_MAX;

 private:
  std::vector<T*> items_;
  std::vector<uint32_t*> indices_;
};

// Cameras keep the order in which they were enabled: "the first enabled camera" must stay first.
template <class T>
class OrderedLiveList {
 public:
  void Join(T* item) {
    for (T* existing : items_)
      if (existing == item) return;
    items_.push_back(item);
  }
  void Leave(T* item) { std::erase(items_, item); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

// A mesh a DrawSource draws, named as a MeshRenderer names it; the draw list keeps what the names
// resolve to in it.
struct SourceMesh {
  std::string mesh;
  std::string material;
  uint32_t resolvedFor = 0;  // the draw list that resolved it (0: none yet)
  uint32_t batch = 0;
  int meshId = -1;
};

// Where a DrawSource puts what it draws in a frame.
class DrawSink {
 public:
  // An instance of `mesh` at `model`, in the material's colour unless `color` is given.
  virtual void Mesh(SourceMesh& mesh, const Mat4& model, const Color* color = nullptr) = 0;
  // A camera-facing particle of `size` at `centre`; `texture` and `additive` as a ParticleSystem's.
  virtual void Particle(const std::string& texture, bool additive, Vec3 centre, float size, Color color) = 0;

 protected:
  ~DrawSink() = default;
};

// Something drawn without components of its own (pooled shots): asked for its meshes and its particles
// each frame that is drawn, after the components'.
class DrawSource {
 public:
  virtual void DrawMeshes(DrawSink& sink) = 0;
  virtual void DrawParticles(DrawSink& sink) = 0;

 protected:
  ~DrawSource() = default;
};

class RenderWorld {
 public:
  // The render world of `runtime`, added to its services on first use.
  static RenderWorld& Of(Runtime& runtime);
  // The render world of the running runtime.
  static RenderWorld& Current();

  LiveList<MeshRenderer> renderers;
  LiveList<MeshInstances> meshInstances;
  LiveList<Light> lights;
  LiveList<ParticleSystem> particleSystems;
  LiveList<Terrain> terrains;
  OrderedLiveList<Camera> cameras;
  OrderedLiveList<RenderSettings> settings;
  OrderedLiveList<DrawSource> sources;

  // Size of the screen in pixels; the render back end keeps it current (drawable size of the window).
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

 private:
  int screenWidth_ = kDefaultWidth;
  int screenHeight_ = kDefaultHeight;
};

}  // namespace ih
