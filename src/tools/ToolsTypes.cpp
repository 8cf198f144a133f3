/*
 * Enters the tools components in the global type registry under the strings given here, which
 * equal their class names.
 */
#include "tools/ToolsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "tools/SceneShortcuts.h"
#include "tools/TestScript.h"

namespace game {

void RegisterToolsTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  registry.Register<TestScript>("TestScript");
  registry.Register<test>("test");
}

}  // namespace game
