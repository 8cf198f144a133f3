// State behaviour of an enemy mech's attack state: when the state is left, the enemy fires its attack slot
// `attackNumber` (EnemyAI::OnMechAttack), in the direction its attack point faces.
#pragma once

#include "platform/anim/StateBehaviour.h"

namespace game {

class AnimationAttack : public ih::StateBehaviour {
 public:
  int attackNumber = 0;

  void Fields(ih::FieldVisitor& v) override { v("attackNumber", attackNumber); }
  void OnStateExit(ih::Animator& animator, const ih::StateInfo& state, int layer) override;
};

}  // namespace game
