/*
 * Pairs each DeathMode value with its name, in a static table because the returned span only
 * refers to it.
 */
#include "platform/kit/DeathMode.h"

namespace ih {

std::span<const EnumName> EnumNames(DeathMode) {
  static const EnumName kNames[] = {
      {"Animation", static_cast<int>(DeathMode::Animation)},
      {"AnimationWithRagdoll", static_cast<int>(DeathMode::AnimationWithRagdoll)},
      {"Ragdoll", static_cast<int>(DeathMode::Ragdoll)},
  };
  return kNames;
}

}  // namespace ih
