// A back end that takes part in the frame (input, physics, rendering, interface, audio, navigation).
// The runtime calls these at the fixed places of the frame order; every method is optional.
#pragma once

#include "platform/core/Counters.h"

namespace ih {

class System {
 public:
  virtual ~System() = default;
  virtual void PollInput() {}
  // One fixed step after the physics-step hooks; contact and trigger reports are delivered here.
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void Render3D() {}
  virtual void RenderCanvases() {}
  virtual void BeginOverlay() {}
  virtual void EndOverlay() {}
  virtual void Present() {}
  // A new scene's objects are awake; their first frame has not run yet.
  virtual void SceneLoaded() {}
  // The back end's figures for the performance overlay (Counters.h), as of the last frame.
  virtual void ReportCounters(CounterSink& /*sink*/) const {}
};

}  // namespace ih
