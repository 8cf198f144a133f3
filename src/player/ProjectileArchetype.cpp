/*
 * Turns a tree of game objects into a plain description of a projectile. Read takes the settings,
 * collider, gravity and sound source from the root alone, walks the whole tree for meshes through
 * ReadLook, and takes the trails from the objects the script lists. Placements are stored relative
 * to the root's position and rotation, so a shot is drawn by multiplying its own pose with them.
 * Descriptions compare by value, which lets equal projectiles share one kind of shot.
 */
#include "player/ProjectileArchetype.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/ProjectileMoveScript.h"

namespace game {

using namespace ih;

namespace {

// The placement of `t` relative to the projectile's own position and rotation (its root's scale stays in).
Mat4 RelativeToRoot(const Transform& t, const Transform& root) {
  // The pose leaves out scale, so a child at local x 1 under a root scaled by 2 comes out at x 2.
  const Mat4 rootPose = glm::translate(Mat4(1), root.position()) * glm::mat4_cast(root.rotation());
  return glm::inverse(rootPose) * t.localToWorld();
}

ProjectileTrail TrailOf(const ParticleSystem& particles, const Transform& root) {
  ProjectileTrail trail;
  // Column 3 of the matrix is the translation; a dot needs only its place, not a rotation.
  trail.local = Vec3(RelativeToRoot(particles.transform(), root)[3]);
  // A system that would not emit by itself gets rate 0, and ProjectileShots::DrawParticles skips
  // such a trail.
  trail.rate =
      particles.playOnAwake && particles.emissionEnabled ? std::max(0.0f, particles.rateOverTime) : 0;
  // Kept above zero because DrawParticles divides a dot's age by it.
  trail.lifetime = std::max(1e-3f, particles.startLifetime);
  trail.startSize = particles.startSize;
  trail.endSize = particles.endSize;
  trail.startColor = particles.startColor;
  trail.endColor = particles.endColor;
  trail.colorOverLifetime = particles.colorOverLifetime;
  trail.additive = particles.blend == ParticleBlend::Additive;
  trail.texture = particles.texture;
  return trail;
}

ProjectileSpeaker SpeakerOf(const AudioSource& source) {
  return {source.volume,      source.spatialBlend, source.minDistance,
          source.maxDistance, source.rolloff,      source.group};
}

float FlightRadius(const Collider& collider, const Transform& root) {
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    const Vec3 scale = glm::abs(root.lossyScale());
    // The largest axis counts: radius 0.5 under scale (1, -3, 2) flies as 1.5.
    return sphere->radius() * std::max({scale.x, scale.y, scale.z});
  }
  // Half the diagonal of the bounding box: extents (1, 2, 2) give 3.
  return glm::length(collider.bounds().extents);
}

// Whether a pooled shot carries what `component` does.
bool Carried(const Component& component) {
  return dynamic_cast<const ProjectileMoveScript*>(&component) ||
         dynamic_cast<const Rigidbody*>(&component) || dynamic_cast<const Collider*>(&component) ||
         dynamic_cast<const AudioSource*>(&component) || dynamic_cast<const MeshRenderer*>(&component) ||
         dynamic_cast<const ParticleSystem*>(&component);
}

void ReadLook(const GameObject& object, const GameObject& root, ProjectileArchetype& out) {
  for (const auto& component : object.components()) {
    if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
      out.meshes.push_back({renderer->mesh(), renderer->sharedMaterialName(),
                            RelativeToRoot(object.transform(), root.transform()),
                            renderer->hasColorOverride(), renderer->color()});
    } else if (!Carried(*component)) {
      // The key joins template name and component type, so several objects with the same uncarried
      // component make one log line.
      RT().LogOnce("ProjectileArchetype." + out.name + "." + component->type().name,
                   "ProjectileMoveScript '" + out.name + "': its " + component->type().name + " on '" +
                       object.name() + "' is not carried by pooled shots");
    }
  }
  // The root is passed down unchanged, so meshes at any depth are placed relative to the
  // projectile and not to their parent.
  for (const Transform* child : object.transform().children()) ReadLook(child->gameObject(), root, out);
}

}  // namespace

ProjectileSettings ProjectileSettings::Of(const ProjectileMoveScript& script) {
  // The values fill the struct in its declaration order; swapping two floats here or there would
  // still compile.
  return {script.speed,  script.accuracy, script.muzzlePrefab, script.hitPrefab, script.shotSFX,
          script.hitSFX, script.thisTag,  script.damage,       script.lifetime};
}

float ProjectileArchetype::TrailFade() const {
  float longest = 0;
  for (const ProjectileTrail& trail : trails) longest = std::max(longest, trail.lifetime);
  return longest;
}

std::optional<ProjectileArchetype> ProjectileArchetype::Read(const GameObject& root) {
  const auto* script = root.GetComponent<ProjectileMoveScript>();
  if (!script) return std::nullopt;
  ProjectileArchetype out;
  out.name = root.name();
  out.settings = ProjectileSettings::Of(*script);
  out.layer = root.layer();
  const Collider* collider = root.GetComponent<Collider>();
  out.meetsAnything = collider != nullptr;
  out.radius = collider ? FlightRadius(*collider, root.transform()) : 0;
  const Rigidbody* body = root.GetComponent<Rigidbody>();
  // A kinematic body is not moved by gravity, so its shot is not either.
  out.usesGravity = body && body->useGravity() && !body->isKinematic();
  if (const auto* source = root.GetComponent<AudioSource>()) out.speaker = SpeakerOf(*source);
  ReadLook(root, root, out);
  for (const Ref<GameObject>& ref : script->trails)
    if (const GameObject* trail = ref.get())
      if (const auto* particles = trail->GetComponent<ParticleSystem>())
        out.trails.push_back(TrailOf(*particles, root.transform()));
  return out;
}

}  // namespace game
