#include "tools/ToolsTypes.h"

#include "platform/core/TypeRegistry.h"

namespace game {

void RegisterToolsTypes() {
  [[maybe_unused]] ih::TypeRegistry& registry = ih::TypeRegistry::Global();
}

}  // namespace game
