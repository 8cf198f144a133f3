#include "world/WorldTypes.h"

#include "platform/core/TypeRegistry.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace game {

void RegisterWorldTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();

  // Enemies: the attack helicopter and the armed car.
  registry.Register<HeliAI>("HeliAI");
  registry.Register<AiCarController>("AiCarController");
}

}  // namespace game
