#include "world/WorldTypes.h"

#include "platform/core/TypeRegistry.h"

namespace game {

void RegisterWorldTypes() {
  [[maybe_unused]] ih::TypeRegistry& registry = ih::TypeRegistry::Global();
}

}  // namespace game
