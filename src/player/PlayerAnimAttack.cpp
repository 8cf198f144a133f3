/*
 * Passes a state's exit on to the level's AllAttacks; without one, nothing happens.
 */
#include "player/PlayerAnimAttack.h"

#include "player/AllAttacks.h"

namespace game {

void PlayerAnimAttack::OnStateExit(ih::Animator&, const ih::StateInfo&, int) {
  if (AllAttacks* attacks = AllAttacks::OfLevel()) attacks->PlaceAtPoint(AllAttacks::kSpecialEntry);
}

}  // namespace game
