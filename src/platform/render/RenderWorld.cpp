#include "platform/render/RenderWorld.h"

#include <algorithm>

namespace ih {

RenderWorld& RenderWorld::Get() {
  static RenderWorld world;
  return world;
}

void RenderWorld::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

}  // namespace ih
