/*
 * Maps the volume choices to their setting keys and to the audio system's master and group
 * volumes. Setting touches only the running audio and storing only the store, so a slider can do
 * the first for each change and the second once.
 */
#include "frontend/StoredVolumes.h"

#include <cmath>

#include "frontend/StoredSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Math.h"

namespace game {
namespace {

const char* KeyOf(Volume which) {
  switch (which) {
    case Volume::Music:
      return keys::MusicVolume;
    case Volume::Effects:
      return keys::EffectsVolume;
    case Volume::Master:
      break;
  }
  // Master ends here, and so would a value outside the enum, so the function returns a usable key
  // in every case.
  return keys::MasterVolume;
}

void Apply(ih::AudioSystem& audio, Volume which, float volume) {
  switch (which) {
    case Volume::Master:
      audio.SetMasterVolume(volume);
      break;
    case Volume::Music:
      audio.SetGroupVolume(ih::SoundGroup::Music, volume);
      break;
    case Volume::Effects:
      audio.SetGroupVolume(ih::SoundGroup::Effects, volume);
      break;
  }
}

}  // namespace

float StoredVolume(Volume which) {
  const float volume = StoredFloat(KeyOf(which), 1.0f);
  // Finiteness is tested before clamping, because NaN fails every comparison and could slip
  // through. A stored 1.7 reads as 1, -0.2 as 0, and NaN or infinity as 1.
  return std::isfinite(volume) ? ih::Clamp01(volume) : 1.0f;
}

void ApplyStoredVolumes() {
  if (ih::AudioSystem* audio = ih::AudioSystem::Find())
    for (Volume which : {Volume::Master, Volume::Music, Volume::Effects})
      Apply(*audio, which, StoredVolume(which));
}

void SetVolume(Volume which, float volume) {
  if (ih::AudioSystem* audio = ih::AudioSystem::Find()) Apply(*audio, which, volume);
}

void StoreVolume(Volume which, float volume) {
  StoreFloat(KeyOf(which), volume);
}

void SetAndStoreVolume(Volume which, float volume) {
  SetVolume(which, volume);
  StoreVolume(which, volume);
}

}  // namespace game
