/*
 * Passes attackNumber on when the state is left; without an EnemyAI on the animator's own object
 * nothing happens.
 */
#include "player/AnimationAttack.h"

#include "platform/anim/Animator.h"
#include "platform/kit/EnemyAI.h"

namespace game {

void AnimationAttack::OnStateExit(ih::Animator& animator, const ih::StateInfo&, int) {
  if (ih::EnemyAI* enemy = animator.gameObject().GetComponent<ih::EnemyAI>())
    enemy->OnMechAttack(attackNumber);
}

}  // namespace game
