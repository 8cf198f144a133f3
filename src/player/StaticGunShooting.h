// A fixed enemy gun: turns towards the player's character when it comes within range and fires a volley,
// one bullet per muzzle, every 5 seconds while it stays there. One hit of a player's projectile destroys it
// (ProjectileMoveScript); from then on it neither aims nor fires.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class StaticGunShooting : public ih::Component {
 public:
  static constexpr float kVolleyInterval = 5;  // seconds
  // The gun aims this far above the character's feet (its position), at the body, so its shots do not
  // strike the ground in front of the character.
  static constexpr float kAimRise = 1.2f;

  ih::Ref<ih::GameObject> Gun;  // the part that turns
  ih::Ref<ih::GameObject> player;
  std::vector<ih::Ref<ih::GameObject>> shootingSpot;
  std::vector<ih::TemplateRef> bulletPrefab;  // bullet per muzzle, same index
  float distanceFormPlayer = 0;
  float shootingDelay = 0;  // seconds until it may fire
  float startAttackOnDistance = 0;
  bool isDead = false;  // hit: no more aiming or firing; also the kill has been counted

  void Fields(ih::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace game
