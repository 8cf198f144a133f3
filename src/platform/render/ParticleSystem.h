// Particles emitted from a sphere or a cone over a cycle of `duration` seconds of game time, at a rate
// and in bursts; each lives `startLifetime` seconds, falls with `gravityModifier` times gravity and is
// drawn as a camera-facing quad, added to the image or blended by alpha. The random source is the
// system's own and seeded, so a run with the same seed and frame times looks the same.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace ih {

enum class ParticleShape { Sphere, Cone };
enum class ParticleBlend { Additive, Alpha };

inline std::span<const EnumName> EnumNames(ParticleShape) {
  static const EnumName kNames[] = {{"Sphere", 0}, {"Cone", 1}};
  return kNames;
}
inline std::span<const EnumName> EnumNames(ParticleBlend) {
  static const EnumName kNames[] = {{"Additive", 0}, {"Alpha", 1}};
  return kNames;
}

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  void Fields(FieldVisitor& v) {
    v("time", time);
    v("count", count);
  }
};

struct Particle {
  Vec3 position{0};  // world space, or the system's space when not simulated in world space
  Vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
};

class ParticleSystem : public Component {
 public:
  ~ParticleSystem() override;

  // Main module.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5;  // the longest a particle lives; see lifetimeVariation
  float startSpeed = 5;
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
  float gravityModifier = 0;
  bool worldSpace = true;  // particles stay where they were emitted when the system moves
  int maxParticles = 1000;
  // Fractions (0..1) by which a particle's lifetime, speed and size fall short of the start values at random.
  float lifetimeVariation = 0;
  float speedVariation = 0;
  float sizeVariation = 0;
  // Over each particle's life: colour from startColor towards endColor, size towards startSize * endSize.
  bool colorOverLifetime = false;
  Color endColor{1, 1, 1, 0};
  float endSize = 1;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  // Shape: a sphere emits outwards from within `radius`; a cone emits along +z within `angle` degrees
  // of the axis, from a disc of `radius`.
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.2f;
  float angle = 25;
  // Drawing.
  ParticleBlend blend = ParticleBlend::Additive;
  std::string texture = "particle";
  int randomSeed = 0;  // 0: seeded from the object, still the same on every run

  // Starts a new cycle (a system already playing carries on).
  void Play();
  // Stops emitting; particles alive live out their lifetime.
  void Stop();
  // Removes every particle at once.
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }
  // Colour and size of a particle at its present age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // Advances the system by `dt` seconds; the frame hook calls it with the frame's game time.
  void Simulate(float dt);

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<ParticleSystem>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne(const Mat4& toWorld);
  void EmitDue(float from, float to);

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  float time_ = 0;
  float emitCarry_ = 0;  // fraction of a particle owed by the rate
  uint32_t worldIndex_ = LiveList<ParticleSystem>::kNone;
};

}  // namespace ih
