/*
 * Subscribes to the fighter's death event on waking and turns the first animated death into one
 * kill.
 */
#include "level/EnemyKillReport.h"

#include "level/MyGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/EnemyAI.h"

namespace game {

using namespace ih;

namespace {
constexpr float kRemovalDelay = 4;  // seconds after the death
}

void EnemyKillReport::Awake() {
  EnemyAI* enemy = gameObject().GetComponent<EnemyAI>();
  if (!enemy) {
    Log("EnemyKillReport: no EnemyAI on '" + gameObject().name() + "'; its death is not counted");
    return;
  }
  // The listener holds a Ref rather than a bare pointer, so a death reported after this component
  // is gone does nothing.
  enemy->onDeath.AddListener([self = Ref<EnemyKillReport>(this)](int mode) {
    if (self) self->OnEnemyDeath(mode);
  });
}

void EnemyKillReport::OnEnemyDeath(int deathMode) {
  // A ragdoll death leaves counted_ false, so a later animated one would still count.
  if (counted_ || deathMode == static_cast<int>(DeathMode::Ragdoll)) return;
  counted_ = true;
  if (MyGameManager* manager = MyGameManager::instance.get())
    manager->KillIncrement(1);
  else
    Log("EnemyKillReport: no game manager in this scene; the kill is not counted");
  RT().Destroy(&gameObject(), kRemovalDelay);
}

}  // namespace game
