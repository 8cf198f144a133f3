/*
 * Sets off a blast once and works out its effects: sound, damage and push, camera shake, a scorch
 * mark and flying debris. Detonate runs them in that order from one centre. Hurt gathers colliders
 * by distance, checks cover through Sees, scales by FalloffAt and deals the damage last.
 * ThrowShards throws generated pieces, while ThrowParts copies the meshes of the object that
 * broke; both go through the shared FragmentPool.
 */
#include "platform/weapons/Explosion.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/weapons/CameraShake.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/Decals.h"
#include "platform/weapons/Fragment.h"

namespace ih {

namespace {

// A cast towards a target stops this short of it, so the target's own surface does not count as cover.
constexpr float kShortOfTarget = 0.02f;
// The scorch is looked for this far above the centre and below it.
constexpr float kScorchAbove = 0.3f;
constexpr float kScorchBelow = 1.5f;
// Density that makes a thrown part's mass from its size (kilograms per cubic metre): light debris.
constexpr float kPartDensity = 150;

// The box a mesh fills in its own space: from the render back end's library (meshes code added
// included), else from the primitives, which are the same everywhere.
Bounds MeshBounds(const std::string& mesh) {
  static MeshLibrary primitives;
  RenderSystem* render = RT().Service<RenderSystem>();
  MeshLibrary& library = render ? render->meshes() : primitives;
  const int id = library.Find(mesh);
  // An unknown mesh name still gets a box with some size, so the bulk and mass worked out from it
  // do not drop to zero.
  return id == MeshLibrary::kNone ? Bounds{Vec3(0), Vec3(0.5f)} : library.Get(id).bounds;
}

// Colliders of one rigidbody all map to the body's object, which lets Sees treat them as one
// thing.
GameObject& BodyObject(const Collider& collider) {
  const Rigidbody* body = collider.attachedRigidbody();
  return body ? body->gameObject() : collider.gameObject();
}

Vec3 RandomDirection(Random& random) {
  // Drawing the height z and the turn evenly spreads directions evenly over the sphere; drawing
  // two angles would crowd them at the poles. The max below keeps rounding from giving sqrt a
  // negative number.
  const float z = random.Range(-1.0f, 1.0f);
  const float turn = random.Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(turn), r * std::sin(turn), z};
}

}  // namespace

void Explosion::Fields(FieldVisitor& v) {
  v("radius", radius);
  v("damage", damage);
  v("falloff", falloff);
  v("force", force);
  v("upwardLift", upwardLift);
  v("lineOfSight", lineOfSight);
  v("layers", layers);
  v("shakeRadius", shakeRadius);
  v("shake", shake);
  v("sound", sound);
  v("volume", volume);
  v("scorch", scorch);
  v("scorchSize", scorchSize);
  v("scorchCount", scorchCount);
  v("fragments", fragments);
  v("detonateOnStart", detonateOnStart);
  v("removeAfter", removeAfter);
}

void Explosion::Describe(TypeBuilder<Explosion>& t) {
  t.Op<static_cast<void (Explosion::*)()>(&Explosion::Detonate)>("Detonate");
}

void Explosion::Start() {
  if (detonateOnStart) Detonate();
}

uint32_t Explosion::layerMask() const {
  // An empty list means the default raycast layers, not no layers.
  if (layers.empty()) return kDefaultRaycastLayers;
  uint32_t mask = 0;
  for (int layer : layers) mask |= LayerBit(layer);
  return mask;
}

float Explosion::FalloffAt(float distance) const {
  if (!(radius > 0) || distance >= radius) return 0;
  // With radius 10 and falloff 2, distance 5 gives a share of 0.5 and a result of 0.25. A falloff
  // of 0 or less gives full strength everywhere inside the radius.
  const float share = 1 - std::max(distance, 0.0f) / radius;
  return falloff > 0 ? std::pow(share, falloff) : 1.0f;
}

void Explosion::Detonate(GameObject* destroyed) {
  if (detonated_) return;
  // Set before any effect runs, so a chain of blasts that leads back here does nothing. It also
  // makes Start's call harmless when Destructible has already detonated this one.
  detonated_ = true;
  const Vec3 centre = transform().position();
  if (sound) PlayClipAtPoint(sound, centre, volume);
  Hurt(centre);
  Shake(centre);
  Scorch(centre);
  ThrowShards(centre);
  if (destroyed && fragments.fromMesh) ThrowParts(centre, *destroyed);
  // Zero or less leaves the object in the scene.
  if (removeAfter > 0) RT().Destroy(&gameObject(), removeAfter);
}

bool Explosion::Sees(Vec3 centre, const Reached& reached) const {
  // The centre lies on or in the collider: nothing can stand between, and dividing by the distance
  // would break down.
  if (reached.distance < 1e-3f) return true;
  PhysicsWorld* physics = RT().Service<PhysicsWorld>();
  const Vec3 way = (reached.point - centre) / reached.distance;
  RaycastHit hit;
  if (!physics->Raycast(centre, way, hit, reached.distance - kShortOfTarget, layerMask(),
                        QueryTriggers::Ignore))
    return true;
  const Collider* cover = hit.collider.get();
  // Another collider of the target's own body does not count as cover, so a compound object cannot
  // shield itself.
  return cover && &BodyObject(*cover) == &BodyObject(*reached.collider);
}

void Explosion::Hurt(Vec3 centre) {
  damaged_ = pushed_ = 0;
  PhysicsWorld* physics = RT().Service<PhysicsWorld>();
  if (!physics || !(radius > 0)) return;
  physics->OverlapSphere(centre, radius, overlaps_, layerMask(), QueryTriggers::Ignore);
  reached_.clear();
  for (Collider* collider : overlaps_) {
    const Vec3 point = collider->ClosestPoint(centre);
    const float distance = glm::distance(point, centre);
    if (distance <= radius) reached_.push_back({collider, point, distance});
  }
  // Nearest first, because a target or body with several colliders is handled once, at the first
  // one in view. With damage 100, radius 10 and falloff 1, colliders at 2 and 6 deal 80, not 80 +
  // 40.
  std::sort(reached_.begin(), reached_.end(),
            [](const Reached& a, const Reached& b) { return a.distance < b.distance; });

  hurt_.clear();
  pushedBodies_.clear();
  struct Blow {
    Damageable* target;
    DamageInfo damage;
  };
  // The damage is dealt once everything has been looked at: what breaks may set off blasts of its own.
  std::vector<Blow> blows;
  for (const Reached& r : reached_) {
    // Cover stops the push as well as the damage.
    if (lineOfSight && !Sees(centre, r)) continue;
    const float share = FalloffAt(r.distance);
    // With the centre inside the collider there is no direction to its nearest point, so the way
    // to the middle of its bounds is used. The tiny upward nudge avoids normalising a zero vector
    // when both centres coincide.
    const Vec3 outward = r.distance > 1e-4f
                             ? (r.point - centre) / r.distance
                             : glm::normalize(r.collider->bounds().center - centre + kUp * 1e-3f);
    if (Damageable* target = FindDamageable(r.collider->gameObject());
        target && std::find(hurt_.begin(), hurt_.end(), target) == hurt_.end() && damage * share > 0) {
      hurt_.push_back(target);
      blows.push_back({target, {damage * share, DamageKind::Blast, r.point, outward, source.get()}});
    }
    Rigidbody* body = r.collider->attachedRigidbody();
    if (body && !body->isKinematic() && force * share > 0 &&
        std::find(pushedBodies_.begin(), pushedBodies_.end(), body) == pushedBodies_.end()) {
      pushedBodies_.push_back(body);
      // Normalised after the lift is added, so upwardLift tilts the push without strengthening it:
      // a level direction with lift 1 goes up at 45 degrees.
      const Vec3 push = glm::normalize(outward + kUp * upwardLift) * (force * share);
      body->AddForceAtPosition(push, r.point, ForceMode::Impulse);
      ++pushed_;
    }
  }
  // A blast set off by one blow may already have broken a later target in this list. Destructible
  // ignores the second blow, and its object is removed at the end of the frame, not during this
  // loop.
  for (const Blow& blow : blows) {
    blow.target->TakeDamage(blow.damage);
    ++damaged_;
  }
}

void Explosion::Shake(Vec3 centre) const {
  Camera* camera = Camera::main();
  CameraShake* shaker = camera ? camera->gameObject().GetComponent<CameraShake>() : nullptr;
  if (!shaker || !(shakeRadius > 0)) return;
  const float distance = glm::distance(camera->transform().position(), centre);
  // Fades linearly with the camera's distance: shake 1 and shakeRadius 20 at distance 5 add 0.75
  // trauma.
  if (distance < shakeRadius) shaker->AddTrauma(shake * (1 - distance / shakeRadius));
}

void Explosion::Scorch(Vec3 centre) {
  if (!scorch) return;
  PhysicsWorld* physics = RT().Service<PhysicsWorld>();
  // Follows the explosion's own up axis, so a blast turned to face out of a wall looks for its
  // scorch on that wall.
  const Vec3 down = -transform().up();
  RaycastHit hit;
  // Starts 0.3 above the centre and runs 1.8 in all, so a centre lying on or slightly under the
  // surface still finds it.
  if (!physics || !physics->Raycast(centre - down * kScorchAbove, down, hit, kScorchAbove + kScorchBelow,
                                    layerMask(), QueryTriggers::Ignore))
    return;
  // The pool belongs to the Decals service, so the mark stays after this explosion is removed.
  if (DecalPool* pool = Decals::Of(RT()).Pool(scorch, scorchCount))
    pool->Place(hit.point, hit.normal, hit.gameObject(), scorchSize);
}

void Explosion::ThrowShards(Vec3 centre) {
  if (fragments.shards <= 0) return;
  FragmentPool& pool = FragmentPool::Of(RT());
  Random& random = RT().random();
  const Vec3 up = transform().up();
  FragmentThrow piece;
  piece.lookScale.reset();
  piece.mesh = fragments.shardMesh;
  piece.material = fragments.shardMaterial.asset;
  piece.color = fragments.shardColor;
  piece.lifetime = fragments.lifetime;
  piece.fadeTime = fragments.fadeTime;
  // Beyond the pool's capacity a shard would only take the place of one thrown a moment before.
  const int shards = std::min(fragments.shards, pool.capacity);
  for (int i = 0; i < shards; ++i) {
    Vec3 direction = RandomDirection(random);
    // Mirrors downward directions into the upper half: straight down becomes straight up.
    if (glm::dot(direction, up) < 0) direction = glm::reflect(direction, up);  // out of the surface
    const float shrink = 1 - std::clamp(fragments.sizeVariation, 0.0f, 1.0f) * random.Value();
    // Thinner in y and z than in x, at random, so the shards look like chips and not equal cubes.
    piece.size =
        Vec3(fragments.shardSize * shrink) * Vec3(1, random.Range(0.3f, 1.0f), random.Range(0.5f, 1.0f));
    // Sets each shard off from the centre along its flight, so they do not all start inside one
    // another.
    piece.position = centre + direction * (fragments.shardSize + 0.1f);
    // The small added term keeps four draws of zero from being normalised.
    piece.rotation = glm::normalize(Quat(random.Value(), random.Value(), random.Value(), random.Value()) +
                                    Quat(1e-3f, 0, 0, 0));
    piece.velocity = direction * (fragments.speed * random.Range(0.5f, 1.0f));
    piece.spin = RandomDirection(random) * (fragments.spin * random.Value());
    // A shard of 0.2 x 0.1 x 0.1 weighs 0.002 * 150 = 0.3; the floor of 0.05 keeps tiny ones from
    // being almost massless.
    piece.mass = std::max(0.05f, piece.size.x * piece.size.y * piece.size.z * kPartDensity);
    pool.Throw(piece);
  }
}

// Destructible detonates before it hides its object, so the renderers can still be measured where
// they stood.
void Explosion::ThrowParts(Vec3 centre, GameObject& destroyed) {
  std::vector<MeshRenderer*> parts;
  destroyed.GetComponentsInChildren(parts);
  // The largest parts first: they are what the eye looks for in the wreck.
  const auto bulk = [](const MeshRenderer* r) {
    // The absolute value keeps a mirrored part, with a negative scale, from sorting as the
    // smallest.
    const Vec3 s = glm::abs(MeshBounds(r->mesh()).size() * r->transform().lossyScale());
    return s.x * s.y * s.z;
  };
  std::sort(parts.begin(), parts.end(),
            [&](const MeshRenderer* a, const MeshRenderer* b) { return bulk(a) > bulk(b); });
  // A negative maxParts counts as 0, since the cast to size_t would turn it into a huge limit.
  if (parts.size() > static_cast<size_t>(std::max(fragments.maxParts, 0)))
    parts.resize(static_cast<size_t>(std::max(fragments.maxParts, 0)));

  FragmentPool& pool = FragmentPool::Of(RT());
  Random& random = RT().random();
  FragmentThrow piece;
  piece.lifetime = fragments.lifetime;
  piece.fadeTime = fragments.fadeTime;
  for (const MeshRenderer* part : parts) {
    const Transform& placed = part->transform();
    const Bounds filled = MeshBounds(part->mesh());
    const Vec3 scale = placed.lossyScale();
    piece.rotation = placed.rotation();
    // The piece sits at the middle of the mesh's box, not at its pivot, and lookOffset moves the
    // drawn mesh back to match. A box centre of (0, 1, 0) at scale 2 gives an offset of (0, -2,
    // 0).
    piece.position = placed.TransformPoint(filled.center);
    piece.size = glm::abs(filled.size() * scale);
    // Keeps its sign, unlike the size above, so a mirrored part still looks mirrored.
    piece.lookScale = scale;
    piece.lookOffset = -filled.center * scale;
    piece.mesh = part->mesh();
    piece.material = part->sharedMaterialName();
    piece.color = part->hasColorOverride() ? std::optional<Color>(part->color()) : std::nullopt;
    const Vec3 away = piece.position - centre;
    const float distance = glm::length(away);
    const Vec3 outward = distance > 1e-3f ? away / distance : RandomDirection(random);
    // Parts farther out fly slower, but never below 0.3: with radius 10, distance 4 gives 0.6 and
    // distance 9 gives 0.3 instead of 0.1.
    const float share = radius > 0 ? std::clamp(1 - distance / radius, 0.3f, 1.0f) : 1.0f;
    // The upward 0.6 makes level parts arc, and the random 0.3 keeps neighbours from flying side
    // by side.
    piece.velocity = (glm::normalize(outward + kUp * 0.6f) + RandomDirection(random) * 0.3f) *
                     (fragments.speed * share * random.Range(0.6f, 1.0f));
    piece.spin = RandomDirection(random) * (fragments.spin * random.Value());
    piece.mass = std::max(0.1f, piece.size.x * piece.size.y * piece.size.z * kPartDensity);
    pool.Throw(piece);
  }
}

}  // namespace ih
