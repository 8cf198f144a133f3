// How the hover-bike sounds and shows its work: three looping sounds blended by speed and throttle (the
// idle hum, the turbine, the wind), dust blown up from the ground under it that thickens with speed and
// stops in the air, the thruster's trail that follows the throttle, and the glow of its pods. A parked
// bike only hums quietly and glows dimly.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ih {
class AudioSource;
class Light;
class ParticleSystem;
}  // namespace ih

namespace game {

class BikeController;

class BikeEffects final : public ih::Component {
 public:
  ih::Ref<ih::AudioSource> idleSound, driveSound, windSound;
  ih::Ref<ih::ParticleSystem> dust, trail;
  ih::Ref<ih::Light> glow;
  float idleVolume = 0.45f;
  float driveVolume = 0.8f;
  float windVolume = 0.6f;
  float dustRate = 70;   // particles per second at top speed
  float trailRate = 45;  // at full throttle

  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  ih::Ref<BikeController> bike_;
  float glowIntensity_ = 1;  // as the scene set it: full throttle doubles it
};

}  // namespace game
