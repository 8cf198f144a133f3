/*
 * Finds the render world among a runtime's services, adding one when there is none, so callers get
 * a reference without a setup step. Screen sizes are kept at 1 or more.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <memory>

#include "platform/core/Runtime.h"

namespace ih {

RenderWorld& RenderWorld::Of(Runtime& runtime) {
  if (RenderWorld* world = runtime.Service<RenderWorld>()) return *world;
  return runtime.AddService(std::make_unique<RenderWorld>());
}

RenderWorld& RenderWorld::Current() {
  return Of(Runtime::Get());
}

void RenderWorld::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

}  // namespace ih
