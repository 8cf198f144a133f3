// The render components that are live (enabled on an active object) and the size of the screen: a
// service of the runtime, made on first use. Components join in OnEnable and leave in OnDisable, so the
// renderer walks only what it draws, and cameras and screen-space maths work in headless runs with no
// render back end at all.
#pragma once

#include <cstdint>
#include <vector>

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
