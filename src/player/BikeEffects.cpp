/*
 * Derives the volumes, particle rates and light intensity from the bike's ridden state, speed
 * share, throttle and ground contact, anew each frame. Awake finds the bike and notes the glow's
 * starting intensity; LateUpdate only reads the bike and writes to the effects.
 */
#include "player/BikeEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "player/BikeController.h"

namespace game {

using namespace ih;

namespace {

constexpr float kParkedIdle = 0.3f;   // share of the idle volume left when nobody rides
constexpr float kVolumeStep = 0.01f;  // smaller changes are not worth the mixer's time
constexpr float kDustAbove = 0.05f;   // metres above the ground the dust starts from

// Compares with the source's own volume, so slow changes add up until they pass the step; a source
// may rest up to 0.01 from its target.
void SetVolume(const Ref<AudioSource>& source, float volume) {
  AudioSource* s = source.get();
  if (s && std::abs(s->volume - volume) > kVolumeStep) s->SetVolume(volume);
}

}  // namespace

void BikeEffects::Fields(FieldVisitor& v) {
  v("idleSound", idleSound);
  v("driveSound", driveSound);
  v("windSound", windSound);
  v("dust", dust);
  v("trail", trail);
  v("glow", glow);
  v("idleVolume", idleVolume);
  v("driveVolume", driveVolume);
  v("windVolume", windVolume);
  v("dustRate", dustRate);
  v("trailRate", trailRate);
}

void BikeEffects::Awake() {
  bike_ = gameObject().GetComponent<BikeController>();
  if (!bike_)
    Log("BikeEffects on '" + gameObject().name() + "' has no BikeController beside it; it shows nothing");
  // Taken before LateUpdate first overwrites the light; scaling the current intensity instead
  // would compound frame by frame.
  if (glow) glowIntensity_ = glow->intensity;
}

void BikeEffects::LateUpdate() {
  const BikeController* bike = bike_.get();
  if (!bike) return;
  const bool ridden = bike->ridden();
  const float share = bike->speedShare();
  const float throttle = bike->input().throttle;
  // At half speed and full throttle the defaults give idle 0.45 * 0.75 = 0.34, drive 0.8 * 0.75 =
  // 0.6 and wind 0.6 * 0.25 = 0.15.
  SetVolume(idleSound, idleVolume * (ridden ? 1 - 0.5f * share : kParkedIdle));
  SetVolume(driveSound, ridden ? driveVolume * std::clamp(0.9f * share + 0.3f * throttle, 0.0f, 1.0f) : 0.0f);
  SetVolume(windSound, windVolume * share * share);
  if (ParticleSystem* d = dust.get()) {
    d->rateOverTime = ridden && bike->grounded() ? dustRate * (0.15f + 0.85f * share) : 0.0f;
    d->transform().SetPosition(bike->groundPoint() + kUp * kDustAbove);
  }
  if (ParticleSystem* t = trail.get())
    t->rateOverTime = ridden ? trailRate * (0.25f + 0.75f * throttle) : 0.0f;
  if (Light* light = glow.get()) light->intensity = glowIntensity_ * (ridden ? 1 + throttle : 0.5f);
}

}  // namespace game
