/*
 * Looks the character up afresh on each call, so a switch of character shows at the next call.
 */
#include "world/EnemyTarget.h"

#include "level/MyGameManager.h"

namespace game {

ih::GameObject* EnemyTarget() {
  MyGameManager* manager = MyGameManager::instance.get();
  ih::GameObject* character = manager ? manager->ActivePlayer() : nullptr;
  return character && character->activeInHierarchy() ? character : nullptr;
}

}  // namespace game
