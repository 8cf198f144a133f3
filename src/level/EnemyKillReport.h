// Counts an enemy fighter's death for the level: when the fighter on the same object dies by one of the
// animated death modes, the game manager counts one kill and the fighter is removed 4 s later. A fighter
// that falls as a ragdoll alone is neither counted nor removed.
#pragma once

#include "platform/core/Component.h"

namespace game {

class EnemyKillReport : public ih::Component {
 public:
  void Awake() override;
  void OnEnemyDeath(int deathMode);

 private:
  bool counted_ = false;
};

}  // namespace game
