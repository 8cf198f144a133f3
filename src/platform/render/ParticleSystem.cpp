/*
 * Keeps a pool of particles that ages, moves and refills once a frame. Update hands the frame time
 * to Simulate, which first steps the particles already alive, then advances the emission clock and
 * calls EmitDue, which spawns through EmitOne. Play and Stop act on that clock alone, so particles
 * outlive a Stop, while OnDisable also clears them. Awake seeds the random source that the draws
 * in EmitOne depend on.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace ih {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kShortestCycle = 0.01f;  // keeps a zero duration from spinning the cycle loop
}  // namespace

// Disabling leaves the render world; this covers a component removed while its runtime goes away.
ParticleSystem::~ParticleSystem() {
  // Leave does nothing once the index is kNone, so a system that was disabled first is not removed
  // twice.
  if (Runtime::Exists()) RenderWorld::Current().particleSystems.Leave(worldIndex_);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  const Mat4& toWorld = transform().localToWorld();
  for (int i = 0; i < count; ++i) EmitOne(toWorld);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!colorOverLifetime) return startColor;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
          Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * Lerp(1.0f, endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::EmitOne(const Mat4& toWorld) {
  // A negative maxParticles is raised to 0 before the cast, which would otherwise turn it into a
  // huge unsigned limit.
  if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
  const float phi = random_.Range(0.0f, kTwoPi);
  Vec3 direction, offset;
  if (shape == ParticleShape::Sphere) {
    // Drawing z evenly, not the polar angle, spreads directions evenly over the sphere instead of
    // crowding them at the poles.
    const float z = random_.Range(-1.0f, 1.0f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    direction = {r * std::cos(phi), r * std::sin(phi), z};
    offset = direction * (radius * random_.Value());
  } else {
    // An even draw of the cosine covers the cone's solid angle evenly. An angle of 60 degrees
    // draws from 0.5 to 1.
    const float cosTheta = random_.Range(std::cos(glm::radians(std::clamp(angle, 0.0f, 90.0f))), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius.
    const float r = radius * std::sqrt(random_.Value());
    offset = {r * std::cos(phi), r * std::sin(phi), 0};
  }
  Particle p;
  // The floor keeps the division by lifetime in ColorOf and SizeOf away from zero.
  p.lifetime = std::max(1e-3f, startLifetime * (1 - lifetimeVariation * random_.Value()));
  p.size = startSize * (1 - sizeVariation * random_.Value());
  const Vec3 velocity = direction * (startSpeed * (1 - speedVariation * random_.Value()));
  if (worldSpace) {
    p.position = Vec3(toWorld * Vec4(offset, 1));
    // Only the rotation is applied, so the object's scale moves the spawn point but leaves the
    // speed alone.
    p.velocity = transform().rotation() * velocity;
  } else {
    p.position = offset;
    p.velocity = velocity;
  }
  particles_.push_back(p);
}

void ParticleSystem::EmitDue(float from, float to) {
  if (!emissionEnabled) return;
  const Mat4& toWorld = transform().localToWorld();
  // The fraction left over carries into later calls. At 10 per second and 0.016 s steps, the
  // seventh step reaches 1.12, emits one and keeps 0.12.
  emitCarry_ += std::max(rateOverTime, 0.0f) * (to - from);
  const int due = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(due);
  for (int i = 0; i < due; ++i) EmitOne(toWorld);
  // The interval is half open, so a burst on the boundary of two steps fires once, in the later
  // one.
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to)
      for (int i = 0; i < b.count; ++i) EmitOne(toWorld);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 gravity =
      (worldSpace ? kUp : transform().InverseTransformDirection(kUp)) * (-kGravity * gravityModifier);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is still stepped this
      // frame. Order in the pool is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  const float cycle = std::max(duration, kShortestCycle);
  float remaining = dt;
  while (playing_ && remaining > 0) {
    // Steps are cut at the end of the cycle. With a cycle of 5, time 4.9 and dt 0.3, a looping
    // system emits for 0.1 s, wraps, then emits for 0.2 s.
    const float step = std::min(remaining, cycle - time_);
    EmitDue(time_, time_ + step);
    time_ += step;
    remaining -= step;
    if (time_ >= cycle) {
      time_ = 0;
      if (!loop) playing_ = false;
    }
  }
}

void ParticleSystem::Fields(FieldVisitor& v) {
  v("duration", duration);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startColor", startColor);
  v("gravityModifier", gravityModifier);
  v("worldSpace", worldSpace);
  v("maxParticles", maxParticles);
  v("lifetimeVariation", lifetimeVariation);
  v("speedVariation", speedVariation);
  v("sizeVariation", sizeVariation);
  v("colorOverLifetime", colorOverLifetime);
  v("endColor", endColor);
  v("endSize", endSize);
  v("emissionEnabled", emissionEnabled);
  v("rateOverTime", rateOverTime);
  v("bursts", bursts);
  v("shape", shape);
  v("radius", radius);
  v("angle", angle);
  v("blend", blend);
  v("texture", texture);
  v("randomSeed", randomSeed);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Op<&ParticleSystem::Play>("Play").Op<&ParticleSystem::Stop>("Stop").Op<&ParticleSystem::Clear>("Clear");
  t.Op<&ParticleSystem::Emit>("Emit");
}

void ParticleSystem::Awake() {
  const uint64_t seed =
      randomSeed != 0 ? static_cast<uint64_t>(randomSeed) : 0x9E3779B97F4A7C15ull * (slot() + 1);
  random_.Seed(seed);
  // The clamp bounds only the memory set aside up front; a larger maxParticles still applies and
  // the vector grows.
  particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, 100000)));
}

void ParticleSystem::OnEnable() {
  RenderWorld::Current().particleSystems.Join(this, worldIndex_);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderWorld::Current().particleSystems.Leave(worldIndex_);
  Stop();
  Clear();
}

void ParticleSystem::Update() {
  Simulate(Time().deltaTime);
}

}  // namespace ih
