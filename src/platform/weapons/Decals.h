// The decals of a runtime: ages every live Decal in one pass a frame (fading it, and hiding it for reuse
// when its life is over), and keeps the shared decal pools of marks that outlive what made them (an
// explosion's scorch, a beam's burns), one per template. Made on first use; a scene load empties the
// shared pools with the objects they held.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/System.h"
#include "platform/render/RenderWorld.h"
#include "platform/weapons/DecalPool.h"

namespace ih {

class Decal;
class Runtime;

class Decals final : public System {
 public:
  static Decals& Of(Runtime& runtime);

  // The shared pool of `decal`, made on first use with room for `size` marks (a later, larger size grows
  // it). Null for an empty template name.
  DecalPool* Pool(const TemplateRef& decal, int size);

  size_t liveCount() const { return live_.items().size(); }

  void FrameUpdate() override;
  void SceneLoaded() override { pools_.clear(); }
  void ReportCounters(CounterSink& sink) const override;

 private:
  friend class Decal;
  LiveList<Decal> live_;
  std::unordered_map<std::string, std::unique_ptr<DecalPool>> pools_;
};

}  // namespace ih
