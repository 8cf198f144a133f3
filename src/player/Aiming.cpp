/*
 * Reads the aiming state from the character's Animator on each call and keeps none of its own; no
 * character or no Animator counts as not aiming.
 */
#include "player/Aiming.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

bool IsAiming(const ih::GameObject* character) {
  if (!character) return false;
  // Hashed once, on the first call that has a character.
  static const int kCrouching = ih::Animator::StringToHash("IsCrouching");
  static const int kStrafing = ih::Animator::StringToHash("IsStrafing");
  const ih::Animator* animator = character->GetComponentInChildren<ih::Animator>(true);
  return animator && (animator->GetBool(kCrouching) || animator->GetBool(kStrafing));
}

}  // namespace game
