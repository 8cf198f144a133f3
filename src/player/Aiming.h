// Whether the player's character aims: the character controller kit keeps the bools "IsCrouching" and
// "IsStrafing" on the character's state machine while it crouches or strafes.
#pragma once

namespace ih {
class GameObject;
}

namespace game {

// True when the Animator of `character` (or of a child) has "IsCrouching" or "IsStrafing" set.
bool IsAiming(const ih::GameObject* character);

}  // namespace game
