// A projectile: scatters its launch direction, shows a muzzle flash, flies straight on and, at its first
// impact, stops, shows a hit effect and is removed at the end of the frame. A player's projectile
// (thisTag "Player") damages enemy cars, fixed guns and helicopters, pushes and blows up rampage objects
// and leaves a bullet hole; an enemy's projectile hurts the player's character by `damage`.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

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
  std::vector<ih::Ref<ih::GameObject>> trails;  // detached at the impact and left to fade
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
  void Update() override;
  void OnContactBegin(const ih::Contact& contact) override;

  bool playerSide() const { return thisTag == kPlayerSide; }

 private:
  void Scatter();
  void ShowMuzzle();
  void FirstImpact(const ih::Contact& contact);
  void PlayerHit(ih::GameObject& other);
  void EnemyHit(ih::GameObject& other);

  float age_ = 0;
};

}  // namespace game
