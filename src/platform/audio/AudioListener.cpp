/*
 * Registers the listener with the audio system while it is enabled; without an audio system
 * nothing happens.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace ih {

void AudioListener::OnEnable() {
  if (AudioSystem* audio = AudioSystem::Find()) audio->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* audio = AudioSystem::Find()) audio->RemoveListener(*this);
}

}  // namespace ih
