// How an enemy fighter dies: it plays its death state and the body stays, it plays the death state and
// then falls apart under physics, or it falls apart at once.
#pragma once

#include <span>

#include "platform/core/Fields.h"

namespace ih {

enum class DeathMode { Animation, AnimationWithRagdoll, Ragdoll };
std::span<const EnumName> EnumNames(DeathMode);

}  // namespace ih
