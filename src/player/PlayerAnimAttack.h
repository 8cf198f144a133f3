// State behaviour of character 2's special-move state: when the state is left, the level's AllAttacks
// places the special attack of its entry 3 at that entry's attack point.
#pragma once

#include "platform/anim/StateBehaviour.h"

namespace game {

class PlayerAnimAttack : public ih::StateBehaviour {
 public:
  void OnStateExit(ih::Animator& animator, const ih::StateInfo& state, int layer) override;
};

}  // namespace game
