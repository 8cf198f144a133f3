// An armed enemy car: follows the player's character over the navigation mesh, fires a volley from its gun
// spots every `fireDelay` seconds while its remaining path to the character is short enough, turns its
// front wheels towards the character and blows up once its health is gone (one kill; removed 3 s later).
// Player projectiles lower its health directly.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class NavMeshAgent;
}

namespace game {

class AiCarController : public ih::Component {
 public:
  static constexpr float kRemovalDelay = 3;  // seconds from the death
  static constexpr float kDeathVolume = 2;
  static constexpr float kWheelAimRise = 3;  // the wheels look this far above the character's feet

  ih::Ref<ih::GameObject> player;
  ih::Ref<ih::NavMeshAgent> agent;
  float health = 0;
  bool isDead = false;
  float fireDelay = 0;              // seconds between firing checks, and before the first
  float stopdistance = 0;           // the agent's stopping distance
  float startAttackOnDistance = 0;  // fires only when the remaining path is at most this
  ih::Ref<ih::GameObject> FL_Wheel, FR_Wheel;
  ih::TemplateRef exploder;
  ih::Ref<ih::GameObject> Smoke;
  std::vector<ih::Ref<ih::GameObject>> gunSpots;
  std::vector<ih::TemplateRef> fires;  // projectile per gun spot, same index
  ih::AudioClip deadClip;
  bool done = false;  // the death steps have run

  void Fields(ih::FieldVisitor& v) override;
  static void Describe(ih::TypeBuilder<AiCarController>& t);
  void Start() override;
  void Update() override;

  // The firing check, a delayed call that requests itself again.
  void FireAfterTime();

 private:
  void Die();
  void Volley();
};

}  // namespace game
