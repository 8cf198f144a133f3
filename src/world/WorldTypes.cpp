/*
 * Enters the world components into the global type registry, each under a string equal to its
 * class name. The one function here only adds entries and creates no components.
 */
#include "world/WorldTypes.h"

#include "platform/core/TypeRegistry.h"
#include "world/AiCarController.h"
#include "world/DestroyObjectC.h"
#include "world/DoorScript.h"
#include "world/DummyController.h"
#include "world/HeliAI.h"
#include "world/SceneControllerScript.h"
#include "world/SlowMotion.h"
#include "world/Spawner.h"
#include "world/SplineController.h"
#include "world/SplineInterpolator.h"
#include "world/SplineNodeProperties.h"
#include "world/StuntsActivation.h"
#include "world/TSTrafficLightGroupManager.h"
#include "world/TyrannosaurusController.h"

namespace game {

void RegisterWorldTypes() {
  // Held by reference, so the entries go into the shared registry and not into a copy.
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();

  // The spline camera path, the creature demonstration and the small world effects.
  registry.Register<SplineInterpolator>("SplineInterpolator");
  // Works together with the two types around it: the interpolator moves the object, and the node
  // properties hold a marker's name and break.
  registry.Register<SplineController>("SplineController");
  registry.Register<SplineNodeProperties>("SplineNodeProperties");
  registry.Register<SceneControllerScript>("SceneControllerScript");
  registry.Register<DoorScript>("DoorScript");
  registry.Register<TyrannosaurusController>("TyrannosaurusController");
  registry.Register<DummyController>("DummyController");
  registry.Register<Spawner>("Spawner");
  // This class also describes an operation, PostRotate, which its own delayed call refers to by
  // name.
  registry.Register<StuntsActivation>("StuntsActivation");
  registry.Register<DestroyObjectC>("DestroyObjectC");
  registry.Register<SlowMotion>("SlowMotion");
  registry.Register<TSTrafficLightGroupManager>("TSTrafficLightGroupManager");
  // Enemies: the attack helicopter and the armed car.
  registry.Register<HeliAI>("HeliAI");
  registry.Register<AiCarController>("AiCarController");
}

}  // namespace game
