// What a projectile is, read once from its template (or from a copy of it): the settings of its
// ProjectileMoveScript, the sphere it flies as and the layers it meets, the sound source its sounds play
// on, and its look (every mesh of the template, and the particle trails its `trails` name). Pooled shots
// launch from it, so no shot copies its template.
//
// The sphere is the root's SphereCollider (scaled as physics scales it); another collider on the root is
// flown as its bounding sphere; without a collider the projectile meets nothing, as it touched nothing
// before. Gravity applies when the root's Rigidbody uses it. Parts of the template a pooled shot does not
// carry (lights, other components) are named once in the log.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundGroup.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace ih {
class GameObject;
}

namespace game {

class ProjectileMoveScript;

// The ProjectileMoveScript fields the launch and impact rules read.
struct ProjectileSettings {
  float speed = 0;
  float accuracy = 100;
  ih::TemplateRef muzzlePrefab;
  ih::TemplateRef hitPrefab;
  ih::AudioClip shotSFX;
  ih::AudioClip hitSFX;
  std::string thisTag;
  float damage = 0;
  float lifetime = 0;

  static ProjectileSettings Of(const ProjectileMoveScript& script);
  bool operator==(const ProjectileSettings&) const = default;
};

// A mesh of the look, placed relative to the projectile's position and rotation.
struct ProjectileMesh {
  std::string mesh;
  std::string material;
  ih::Mat4 local{1};
  bool colorOverride = false;
  ih::Color color;
  bool operator==(const ProjectileMesh&) const = default;
};

// A trail: dots left along the way at `rate` a second, each fading over `lifetime` from its start colour
// and size to its end ones (the size times `endSize`).
struct ProjectileTrail {
  ih::Vec3 local{0};  // where it sits on the projectile
  float rate = 0;
  float lifetime = 0;
  float startSize = 1;
  float endSize = 1;
  ih::Color startColor;
  ih::Color endColor;
  bool colorOverLifetime = false;
  bool additive = true;
  std::string texture;
  bool operator==(const ProjectileTrail&) const = default;
};

// The settings of the sound source a projectile's sounds play on.
struct ProjectileSpeaker {
  float volume = 1;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  ih::Rolloff rolloff = ih::Rolloff::Inverse;
  ih::SoundGroup group = ih::SoundGroup::Effects;
  bool operator==(const ProjectileSpeaker&) const = default;
};

struct ProjectileArchetype {
  std::string name;  // the template's, for the log
  ProjectileSettings settings;
  float radius = 0;
  bool meetsAnything = true;  // has a collider
  bool usesGravity = false;
  int layer = 0;
  std::optional<ProjectileSpeaker> speaker;
  std::vector<ProjectileMesh> meshes;
  std::vector<ProjectileTrail> trails;

  // The longest a trail's dots outlive the projectile's stop.
  float TrailFade() const;
  bool operator==(const ProjectileArchetype&) const = default;

  // The projectile that `root` (with everything below it) is; nothing when it has no ProjectileMoveScript.
  static std::optional<ProjectileArchetype> Read(const ih::GameObject& root);
};

}  // namespace game
