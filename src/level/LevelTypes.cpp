/*
 * Binds each level component's class to a name string in the one global registry. It has to run
 * before anything looks those names up, and a changed string makes the old name unknown.
 */
#include "level/LevelTypes.h"

#include "level/EnemyKillReport.h"
#include "level/HUD.h"
#include "level/MyGameManager.h"
#include "level/RampageHit.h"
#include "level/ReviveVideo.h"
#include "level/SetTargets.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void RegisterLevelTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  registry.Register<MyGameManager>("MyGameManager");
  registry.Register<RampageHit>("RampageHit");
  registry.Register<EnemyKillReport>("EnemyKillReport");
  registry.Register<HUD>("HUD");
  registry.Register<SetTargets>("SetTargets");
  registry.Register<ReviveVideo>("ReviveVideo");
}

}  // namespace game
