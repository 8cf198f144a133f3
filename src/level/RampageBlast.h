// What a hit on a "rampage" object does, whoever hits it (the mech's body, its shots, the hover-bike):
// the shove along the hitter's heading with an impact sound, and a second later the explosion that scores
// 5 to 9 points of the level's score and removes the object 4 s after.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace ih {
class Rigidbody;
}

namespace game::RampageBlast {

inline constexpr const char* kTag = "rampage";
inline constexpr double kExplosionDelay = 1;  // seconds from the hit

// Pushes the hit object along `forward` (and a little up) and plays one of the impact sounds.
void Shove(ih::Rigidbody* body, const ih::Vec3& forward);
// The explosion on `target`, its score, its sound and its removal a few seconds later.
void Explode(ih::GameObject& target);

}  // namespace game::RampageBlast
