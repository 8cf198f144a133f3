// A projectile: scatters its launch direction, shows a muzzle flash, flies straight on and, at its first
// impact, stops, shows a hit effect and is gone. A player's projectile (thisTag "Player") damages enemy
// cars, fixed guns and helicopters, pushes and blows up rampage objects and leaves a bullet hole; an
// enemy's projectile hurts the player's character by `damage`.
//
// A projectile template is scene data carrying this component; its shots fly as pooled shots
// (ProjectileShots), launched from the template read once. The rules of the launch and of every impact
// are here, applied to those shots. A copy of the template placed by code that keeps the object (or an
// object built by hand) hands its flight to the pool on its first frame and is removed at its end.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

namespace game {

struct ProjectileSettings;

class ProjectileMoveScript : public ih::Component {
 public:
  static constexpr const char* kPlayerSide = "Player";
  static constexpr const char* kBulletTag = "Bullet";
  static constexpr float kCarDamage = 20;
  static constexpr float kHeliDamage = 10;
  static constexpr float kGunRemovalDelay = 3;  // seconds from the hit
  static constexpr float kRampagePush = 2000;
  static constexpr float kRampageLift = 0.2f;  // upward share of the push direction

  float speed = 0;       // units per second; 0 from the first impact on
  float accuracy = 100;  // percent; on launch it becomes the scatter half-width 1 - accuracy / 100
  float fireRate = 0;    // kept for the scene
  ih::TemplateRef muzzlePrefab;
  ih::TemplateRef hitPrefab;
  ih::AudioClip shotSFX;
  ih::AudioClip hitSFX;
  std::vector<ih::Ref<ih::GameObject>> trails;  // left to fade at the impact
  float speedRandomness = 0;                    // kept for the scene
  ih::Vec3 offset{0};                           // scatter added to the flight direction
  bool collided = false;
  std::string thisTag;  // the side: "Player" for the player's shots
  // Health taken from what an enemy projectile hits of the player's character, and from an enemy fighter
  // a player's projectile hits. 0 hurts nobody.
  float damage = 0;
  // Seconds after which a projectile that met nothing is removed; 0 keeps it.
  float lifetime = 8;

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

  bool playerSide() const { return thisTag == kPlayerSide; }

  // The launch scatter of a projectile of `accuracy` percent: (0, u1, u2) with each u within
  // ±(1 - accuracy / 100), drawn from `random`; none at exactly 100.
  static ih::Vec3 Scatter(float accuracy, ih::Random& random);
  // Another projectile is flown through: meeting it runs none of the impact steps.
  static bool FliesThrough(const ih::GameObject& other) { return other.CompareTag(kBulletTag); }
  // What an impact of a projectile with `settings` does to `other`, at every impact, first or not: a
  // player's shot damages enemies and pushes rampage objects along `forward`; an enemy's hurts the
  // character, its hit coming from `position`.
  static void Hit(const ProjectileSettings& settings, ih::Vec3 forward, ih::Vec3 position,
                  ih::GameObject& other);
};

}  // namespace game
