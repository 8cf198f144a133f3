/*
 * Turns the game manager's current character into an entry of `pAttacks` and acts on it, asking
 * the manager afresh on each call. OnAnimationPlay only starts an animation; OnAttack and
 * PlaceAtPoint place the attack, and differ in whose rotation it gets. A missing manager, entry,
 * template or point means nothing is placed.
 */
#include "player/AllAttacks.h"

#include "level/MyGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

using namespace ih;

AllAttacks* AllAttacks::OfLevel() {
  MyGameManager* manager = MyGameManager::instance.get();
  AllAttacks* attacks = manager ? manager->gameObject().GetComponent<AllAttacks>() : nullptr;
  if (!attacks) Log("AllAttacks: the game manager's object has none; no special attack");
  return attacks;
}

void AllAttacks::Describe(TypeBuilder<AllAttacks>& t) {
  t.Op<&AllAttacks::OnAnimationPlay>("OnAnimationPlay");
  t.Op<&AllAttacks::OnAttack>("OnAttack");
}

// The pointer leads into `pAttacks` itself, so it holds only until that vector changes; callers
// use it at once and do not keep it.
const PlayerSpecialAttacks* AllAttacks::Entry(size_t entry) const {
  if (entry < pAttacks.size()) return &pAttacks[entry];
  Log("AllAttacks: pAttacks has no entry " + std::to_string(entry) + "; nothing placed");
  return nullptr;
}

void AllAttacks::OnAnimationPlay() {
  MyGameManager* manager = MyGameManager::instance.get();
  if (!manager || manager->PlayerId != kSpecialCharacter) return;
  LogDebug("Done");
  const PlayerSpecialAttacks* special = Entry(kSpecialEntry);
  GameObject* character = manager->ActivePlayer();
  Animator* animator = character ? character->GetComponentInChildren<Animator>(true) : nullptr;
  if (special && animator) animator->Play(special->animationName);
}

void AllAttacks::OnAttack() {
  MyGameManager* manager = MyGameManager::instance.get();
  if (!manager) return;
  // A negative id would become a huge size_t in this cast, so Entry's single upper bound rejects
  // it too.
  const PlayerSpecialAttacks* attack = Entry(static_cast<size_t>(manager->PlayerId));
  if (!attack || !attack->attackPrefab || !attack->attackpoint) return;
  // The attack keeps the rotation its template was made with, whichever way the character faces.
  if (GameObject* placed = RT().Instantiate(attack->attackPrefab))
    placed->transform().SetPosition(attack->attackpoint->transform().position());
}

// The caller picks the entry, whoever the current character is, which lets entry 3 be placed
// although no lookup by character 2's id would reach it.
void AllAttacks::PlaceAtPoint(size_t entry) {
  const PlayerSpecialAttacks* attack = Entry(entry);
  if (!attack || !attack->attackPrefab || !attack->attackpoint) return;
  const Transform& point = attack->attackpoint->transform();
  RT().Instantiate(attack->attackPrefab, point.position(), point.rotation());
}

}  // namespace game
