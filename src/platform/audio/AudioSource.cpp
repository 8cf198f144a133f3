/*
 * Starts, steers and stops sounds by forwarding to the AudioSystem. voice_ is the handle of the
 * sound started by Restart, which Play and OnEnable share, and Stop, Pause and the setters act on
 * that handle. Calls that start a sound go through FindForPlaying, the others through Find; when
 * either gives null, no voice is touched.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

namespace ih {
void AudioSource::Play() {
  if (isActiveAndEnabled()) Restart();
}

void AudioSource::Restart() {
  AudioSystem* audio = AudioSystem::FindForPlaying();
  if (!audio) return;
  // The previous sound is stopped first, so a source has one main voice at a time. With no clip
  // set, the source just falls silent.
  audio->StopVoice(voice_);
  voice_ = {};
  if (clip) voice_ = audio->StartSource(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Find()) audio->StopVoice(voice_);
  voice_ = {};
}

void AudioSource::Pause() {
  if (AudioSystem* audio = AudioSystem::Find()) audio->PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = AudioSystem::Find()) audio->PauseVoice(voice_, false);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = AudioSystem::Find();
  return audio && audio->VoicePlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  AudioSystem* audio = AudioSystem::FindForPlaying();
  // Stores no handle in voice_, so the main sound's handle is kept.
  if (audio && oneShot && isActiveAndEnabled()) audio->PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::SetClip(AudioClip newClip) {
  // Setting the same clip again leaves its sound playing. A different clip stops it, and the new
  // one waits for Play.
  if (newClip == clip) return;
  Stop();
  clip = std::move(newClip);
}

void AudioSource::SetLoop(bool on) {
  // The field is set even when there is no audio system.
  loop = on;
  if (AudioSystem* audio = AudioSystem::Find()) audio->SetVoiceLooping(voice_, on);
}

void AudioSource::SetVolume(float newVolume) {
  volume = newVolume;
  if (AudioSystem* audio = AudioSystem::Find()) audio->RefreshSource(*this, voice_);
}

void AudioSource::OnEnable() {
  // Called while the source is being enabled, before it counts as active and enabled everywhere.
  if (playOnAwake && clip) Restart();
}

// The handle is dropped, so enabling again does not resume the sound; it starts over if
// playOnAwake is set.
void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Fields(FieldVisitor& v) {
  v("clip", clip);
  v("volume", volume);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("spatialBlend", spatialBlend);
  v("minDistance", minDistance);
  v("maxDistance", maxDistance);
  v("rolloff", rolloff);
  v("group", group);
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Op<&AudioSource::Play>("Play");
  t.Op<&AudioSource::Stop>("Stop");
  t.Op<&AudioSource::Pause>("Pause");
  t.Op<&AudioSource::UnPause>("UnPause");
}

}  // namespace ih
