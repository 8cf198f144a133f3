/*
 * Offers two separate operations by name: one places the attack, the other plays the throw state.
 * Playing the state places nothing by itself; DoAttack has to be called for that. Each checks what
 * it needs and logs when it is missing.
 */
#include "player/AllAttacksManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

using namespace ih;

void AllAttacksManager::Fields(FieldVisitor& v) {
  v("attackPrefab", attackPrefab);
  v("spawnPoint", spawnPoint);
}

void AllAttacksManager::Describe(TypeBuilder<AllAttacksManager>& t) {
  t.Op<&AllAttacksManager::DoAttack>("DoAttack");
  t.Op<&AllAttacksManager::AttackAnimationPlay>("AttackAnimationPlay");
}

void AllAttacksManager::DoAttack() {
  if (!attackPrefab || !spawnPoint) {
    Log("AllAttacksManager '" + gameObject().name() +
        "': attackPrefab or spawnPoint is not set; nothing placed");
    return;
  }
  // Position and rotation both come from the spawn point, so turning that object turns the attack
  // placed.
  const Transform& spawn = spawnPoint->transform();
  RT().Instantiate(attackPrefab, spawn.position(), spawn.rotation());
  LogDebug(gameObject().name());
}

void AllAttacksManager::AttackAnimationPlay() {
  if (Animator* animator = gameObject().GetComponent<Animator>())
    animator->Play(kThrowState);
  else
    Log("AllAttacksManager '" + gameObject().name() + "': no Animator to play " + kThrowState);
}

}  // namespace game
