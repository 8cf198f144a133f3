/*
 * Keeps the audio system's master volume and the stored setting in step.
 */
#include "frontend/MasterVolume.h"

#include <cmath>

#include "frontend/StoredSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Math.h"

namespace game {

float StoredVolume() {
  const float volume = StoredFloat(keys::MasterVolume, 1.0f);
  // Stored values are repaired on reading: 1.7 becomes 1, -0.2 becomes 0, and NaN or infinity
  // becomes 1.
  return std::isfinite(volume) ? ih::Clamp01(volume) : 1.0f;
}

void ApplyStoredVolume() {
  if (ih::AudioSystem* audio = ih::AudioSystem::Find()) audio->SetMasterVolume(StoredVolume());
}

void SetAndStoreVolume(float volume) {
  if (ih::AudioSystem* audio = ih::AudioSystem::Find()) audio->SetMasterVolume(volume);
  // Stored even when no audio system was found.
  StoreFloat(keys::MasterVolume, volume);
}

}  // namespace game
