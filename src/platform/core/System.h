// A back end that takes part in the frame (input, physics, rendering, interface, audio, navigation).
// The runtime calls these at the fixed places of the frame order, in the order the systems were added;
// every method is optional. A system may join at any time, even while the others run (one made on first
// use): it takes its turn after them from then on.
#pragma once

#include "platform/core/Counters.h"

namespace ih {

class System {
 public:
  virtual ~System() = default;
  virtual void PollInput() {}
  // One fixed step after the physics-step hooks; contact and trigger reports are delivered here.
  virtual void PhysicsStep(float /*dt*/) {}
  // Once a frame, right after the components' frame hooks: work done for many things in one batch.
  virtual void FrameUpdate() {}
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
