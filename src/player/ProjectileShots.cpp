/*
 * Flies projectiles as entries of a shared shot pool instead of as game objects. A template is
 * built once, read into an archetype and kept as a Kind, which the pool calls back at each hit;
 * Launch then fills a Shot from that archetype. Objects placed by hand arrive through TakeOver and
 * join the same kinds. Drawing reads the pool afresh: meshes at each flying shot's pose, trails
 * computed from the flight path without stored particles.
 */
#include "player/ProjectileShots.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/weapons/BulletHoles.h"
#include "player/ProjectileMoveScript.h"

namespace game {

using namespace ih;

namespace {

constexpr float kEffectFallback = 2;  // seconds an effect without a particle system shows

// How long an effect shows: its particle system's cycle (on the effect itself, else on its first child).
float CycleOf(GameObject& effect) {
  const ParticleSystem* particles = effect.GetComponent<ParticleSystem>();
  if (!particles)
    if (Transform* first = effect.transform().GetChild(0))
      particles = first->gameObject().GetComponent<ParticleSystem>();
  return particles ? particles->duration : kEffectFallback;
}

Mat4 Placement(Vec3 position, Quat rotation) {
  return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
}

}  // namespace

// One projectile template as a kind of shot: its archetype, its sounds' speaker and its impact rules.
class ProjectileShots::Kind final : public ShotHandler {
 public:
  // Entry i here belongs to mesh i of the archetype; DrawMeshes indexes both lists together.
  Kind(ProjectileShots& owner, ProjectileArchetype read) : archetype(std::move(read)), owner_(owner) {
    meshes.reserve(archetype.meshes.size());
    for (const ProjectileMesh& mesh : archetype.meshes) meshes.push_back({mesh.mesh, mesh.material});
  }

  ShotVerdict OnHit(const Shot& shot, const ShotHit& hit) override {
    GameObject& other = *hit.object;
    // Checked before anything else, so crossing another projectile leaves no effect, sound or
    // damage and the shot keeps going.
    if (ProjectileMoveScript::FliesThrough(other)) return ShotVerdict::FlyOn;
    if (hit.first) FirstImpact(shot, hit);
    // The direction comes from the shot's rotation, not its velocity, so neither scatter nor
    // gravity turns the push.
    ProjectileMoveScript::Hit(archetype.settings, shot.rotation * kForward, shot.position, other);
    return ShotVerdict::Stop;
  }

  // Plays `clip` once as the template's own sound source would, from `position`.
  void Play(const AudioClip& clip, Vec3 position) {
    // A template without a sound source on its root stays silent, even if its script names clips.
    if (!archetype.speaker) return;
    GameObject* speaker = speaker_.get();
    // One speaker serves every shot of this kind. It is made at the first sound, and made again if
    // its object has gone since.
    if (!speaker) {
      speaker = owner_.runtime_.CreateObject("Sounds of " + archetype.name);
      auto* source = speaker->AddComponent<AudioSource>();
      const ProjectileSpeaker& settings = *archetype.speaker;
      source->playOnAwake = false;
      source->volume = settings.volume;
      source->spatialBlend = settings.spatialBlend;
      source->minDistance = settings.minDistance;
      source->maxDistance = settings.maxDistance;
      source->rolloff = settings.rolloff;
      source->group = settings.group;
      speaker_ = speaker;
      speakerSource_ = source;
    }
    // Moved before playing, so the sound starts where this shot is and not at the place of the
    // previous one.
    speaker->transform().SetPosition(position);
    speakerSource_->PlayOneShot(clip);
  }

  const ProjectileArchetype archetype;
  // Set by KindFor, because the pool hands out the number only once the Kind exists.
  ShotKind id = 0;
  std::vector<SourceMesh> meshes;  // the archetype's, as the draw list resolves them

 private:
  void FirstImpact(const Shot& shot, const ShotHit& hit) {
    const ProjectileSettings& settings = archetype.settings;
    if (settings.hitSFX) Play(settings.hitSFX, shot.position);
    if (settings.hitPrefab)
      owner_.effects_.Spawn(settings.hitPrefab, hit.point, FromToRotation(kUp, hit.normal));
    // The player's gun marks what it hits with the holes of the main camera's weapon.
    if (settings.thisTag == ProjectileMoveScript::kPlayerSide)
      if (Camera* camera = Camera::main())
        if (BulletHoles* holes = camera->gameObject().GetComponent<BulletHoles>())
          holes->Place(*hit.object, hit.point, hit.normal);
  }

  ProjectileShots& owner_;
  Ref<GameObject> speaker_;
  Ref<AudioSource> speakerSource_;
};

ProjectileShots::ProjectileShots(Runtime& runtime)
    : runtime_(runtime), pool_(ShotPool::Of(runtime)), effects_(CycleOf) {
  // Joins the draw sources with a plain pointer, so the destructor has to take it out again.
  RenderWorld::Of(runtime).sources.Join(this);
}

ProjectileShots::~ProjectileShots() {
  // The render world may already be gone when this service is destroyed, hence the lookup and
  // test.
  if (auto* world = runtime_.Service<RenderWorld>()) world->sources.Leave(this);
}

// Each runtime has one instance, created at the first call.
ProjectileShots& ProjectileShots::Of(Runtime& runtime) {
  if (auto* shots = runtime.Service<ProjectileShots>()) return *shots;
  return runtime.AddService(std::make_unique<ProjectileShots>(runtime));
}

bool ProjectileShots::StandIn(Runtime& runtime, const TemplateRef& templ, Vec3 position, Quat rotation) {
  return Of(runtime).Launch(templ, position, rotation);
}

// Finds the kind by template name, building the template only the first time. The built objects
// are owned by the local list and go when this returns, which works because the archetype holds
// copies of what it read.
ProjectileShots::Kind* ProjectileShots::KindOf(const TemplateRef& templ) {
  if (const auto known = byName_.find(templ.name); known != byName_.end()) return known->second;
  std::vector<std::unique_ptr<GameObject>> built;
  Kind* kind = nullptr;
  if (const GameObject* root = runtime_.BuildDetached(templ, built))
    if (std::optional<ProjectileArchetype> archetype = ProjectileArchetype::Read(*root))
      kind = &KindFor(std::move(*archetype));
  // A null kind is stored too, so a template that is no projectile is not built again at every
  // spawn.
  byName_.emplace(templ.name, kind);
  return kind;
}

// Compares whole archetypes, name included: an object whose settings were changed before its first
// frame gets a kind of its own, while an unchanged one shares the existing kind.
ProjectileShots::Kind& ProjectileShots::KindFor(ProjectileArchetype archetype) {
  for (const auto& kind : kinds_)
    if (kind->archetype == archetype) return *kind;
  // Each Kind has its own allocation, so the raw pointers in byName_ and byShotKind_ stay valid
  // when kinds_ grows.
  auto& kind = kinds_.emplace_back(std::make_unique<Kind>(*this, std::move(archetype)));
  kind->id = pool_.AddKind(*kind, kind->archetype.TrailFade());
  // With one slot in use, id 3 grows the table to four; the slots between stay null and Ours
  // reports them as not from here.
  if (byShotKind_.size() <= kind->id) byShotKind_.resize(kind->id + 1u, nullptr);
  byShotKind_[kind->id] = kind.get();
  return *kind;
}

// Only looks up and does not build: null for a template not yet launched as well as for one that
// is no projectile.
const ProjectileArchetype* ProjectileShots::ArchetypeOf(const std::string& name) const {
  const auto known = byName_.find(name);
  return known != byName_.end() && known->second ? &known->second->archetype : nullptr;
}

bool ProjectileShots::Launch(const TemplateRef& templ, Vec3 position, Quat rotation) {
  Kind* kind = templ ? KindOf(templ) : nullptr;
  if (!kind) return false;
  Launch(*kind, position, rotation,
         ProjectileMoveScript::Scatter(kind->archetype.settings.accuracy, runtime_.random()));
  return true;
}

void ProjectileShots::TakeOver(ProjectileMoveScript& projectile) {
  GameObject& object = projectile.gameObject();
  // Read before accuracy is overwritten below; otherwise the half-width, 0.1 for an accuracy of
  // 90, would enter the archetype and make a separate kind. The result holds a value because the
  // projectile is itself the script Read looks for on this object.
  std::optional<ProjectileArchetype> archetype = ProjectileArchetype::Read(object);
  Kind& kind = KindFor(std::move(*archetype));
  projectile.offset = ProjectileMoveScript::Scatter(projectile.accuracy, runtime_.random());
  if (projectile.accuracy != 100) projectile.accuracy = 1 - projectile.accuracy / 100;
  Launch(kind, object.transform().position(), object.transform().rotation(), projectile.offset);
  runtime_.Destroy(&object);
}

void ProjectileShots::Launch(Kind& kind, Vec3 position, Quat rotation, Vec3 offset) {
  const ProjectileArchetype& archetype = kind.archetype;
  const ProjectileSettings& settings = archetype.settings;
  // The offset is added in world axes and the sum is not normalised, so scatter also changes the
  // speed a little: forward (0, 0, 1) with offset (0, 0.1, 0) at speed 20 gives velocity (0, 2,
  // 20).
  const Vec3 heading = rotation * kForward + offset;
  if (settings.muzzlePrefab) effects_.Spawn(settings.muzzlePrefab, position, LookRotation(heading, kUp));
  if (settings.shotSFX) kind.Play(settings.shotSFX, position);

  // May be null; the shot then flies without gravity and, if it has a collider, is tested against
  // all layers.
  const PhysicsWorld* physics = runtime_.Service<PhysicsWorld>();
  Shot shot;
  shot.position = position;
  shot.velocity = heading * settings.speed;
  shot.gravity = archetype.usesGravity && physics ? physics->gravity() : Vec3(0);
  shot.rotation = rotation;
  shot.lifetime = std::max(0.0f, settings.lifetime);
  shot.radius = archetype.radius;
  // An empty mask is what makes a projectile without a collider meet nothing.
  shot.layerMask = !archetype.meetsAnything ? 0
                   : physics                ? physics->CollidingLayers(archetype.layer)
                                            : kAllLayers;
  shot.kind = kind.id;
  pool_.Launch(shot);
}

ProjectileShots::Kind* ProjectileShots::Ours(const Shot& shot) const {
  // Guards against numbers beyond the table and slots that hold no kind of this class.
  return shot.kind < byShotKind_.size() ? byShotKind_[shot.kind] : nullptr;
}

void ProjectileShots::FrameUpdate() {
  effects_.PutAwayDue();
}

void ProjectileShots::ReportCounters(CounterSink& sink) const {
  sink.Count("shot effects", static_cast<int64_t>(effects_.size()));
}

void ProjectileShots::DrawMeshes(DrawSink& sink) {
  const Camera* camera = Camera::main();
  // Without a camera the eye is put so far away that the near test below rejects nothing.
  const Vec3 eye = camera ? camera->transform().position() : Vec3(1e30f);
  for (const Shot& shot : pool_.shots()) {
    // A stopped shot loses its mesh at once, while DrawParticles goes on fading its trail.
    if (shot.state != ShotState::Flying || glm::distance(shot.position, eye) < kNearCamera) continue;
    Kind* kind = Ours(shot);
    if (!kind) continue;
    const Mat4 placement = Placement(shot.position, shot.rotation);
    for (size_t i = 0; i < kind->meshes.size(); ++i) {
      const ProjectileMesh& mesh = kind->archetype.meshes[i];
      sink.Mesh(kind->meshes[i], placement * mesh.local, mesh.colorOverride ? &mesh.color : nullptr);
    }
  }
}

// A trail's dots are where the shot was at each emission: along its path from the launch, every 1 / rate
// seconds of its flight, each fading over its lifetime; a stopped shot leaves no more.
void ProjectileShots::DrawParticles(DrawSink& sink) {
  const Camera* camera = Camera::main();
  const Vec3 eye = camera ? camera->transform().position() : Vec3(1e30f);
  for (const Shot& shot : pool_.shots()) {
    const Kind* kind = Ours(shot);
    if (!kind || kind->archetype.trails.empty()) continue;
    const bool stopped = shot.state == ShotState::Stopped;
    const float flown = shot.age;
    // After the stop, time runs on by the part of the fade already used: age 2, a fade of 0.5 and
    // 0.2 left give 2.3.
    const float now = stopped ? flown + (kind->archetype.TrailFade() - shot.fadeLeft) : flown;
    // Takes back what gravity added: a vertical speed of -5 after 0.5 seconds at gravity -10
    // started as 0.
    const Vec3 launchVelocity = shot.velocity - shot.gravity * flown;
    for (const ProjectileTrail& trail : kind->archetype.trails) {
      if (!(trail.rate > 0)) continue;
      const float every = 1 / trail.rate;
      const Vec3 offset = shot.rotation * trail.local;
      // The oldest dot still alive, then each later one up to the last emitted.
      const float firstAlive = std::max(0.0f, now - trail.lifetime);
      // Rounding up to a multiple of the interval keeps dots at fixed places from frame to frame.
      // At rate 10, lifetime 0.25 and time 1.03 the oldest is 0.78 rounded up to 0.8, then come
      // 0.9 and 1.0. The bound is flight time, so nothing is emitted after the stop.
      for (float at = std::ceil(firstAlive / every) * every; at <= flown; at += every) {
        const float age = now - at;
        // Drops a dot that has just reached its full lifetime, which the rounded start can still
        // let in.
        if (age >= trail.lifetime) continue;
        // The path is recomputed from launch place, launch velocity and gravity, so no past
        // positions need to be stored.
        const Vec3 centre = shot.origin + launchVelocity * at + shot.gravity * (0.5f * at * at) + offset;
        if (glm::distance(centre, eye) < kNearCamera) continue;
        const float t = age / trail.lifetime;
        const Color color = trail.colorOverLifetime ? Color{Lerp(trail.startColor.r, trail.endColor.r, t),
                                                            Lerp(trail.startColor.g, trail.endColor.g, t),
                                                            Lerp(trail.startColor.b, trail.endColor.b, t),
                                                            Lerp(trail.startColor.a, trail.endColor.a, t)}
                                                    : trail.startColor;
        // The end size is a factor on the start size: 0.4 with an end size of 0.5 is 0.3 halfway
        // through the fade.
        sink.Particle(trail.texture, trail.additive, centre, trail.startSize * Lerp(1.0f, trail.endSize, t),
                      color);
      }
    }
  }
}

}  // namespace game
