/*
 * Forwards the attack event to the level's AllAttacks, looked up afresh each time; without one the
 * event is dropped.
 */
#include "player/AttackEvents.h"

#include "player/AllAttacks.h"

namespace game {

void AttackEvents::Describe(ih::TypeBuilder<AttackEvents>& t) {
  t.Op<&AttackEvents::OnAttack>("OnAttack");
}

void AttackEvents::OnAttack() {
  if (AllAttacks* attacks = AllAttacks::OfLevel()) attacks->OnAttack();
}

}  // namespace game
