// A sound emitter on an object: one main clip (Play, Stop, Pause, looping) plus any number of
// fire-and-forget one-shots. With spatialBlend above 0 its sounds are placed at the object and fade with
// the distance to the listener (see Spatial.h); a playing main clip follows the object as it moves.
// An inactive or disabled source plays nothing; disabling or removing it stops its main clip, while
// one-shots already started ring out. All its sounds answer to the volume of its group (effects unless
// set to music).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundGroup.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class AudioSource final : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` whenever the source becomes enabled
  float spatialBlend = 0;   // 0 = 2D, 1 = 3D
  float minDistance = 1;
  float maxDistance = 500;
  Rolloff rolloff = Rolloff::Inverse;
  SoundGroup group = SoundGroup::Effects;

  // Starts `clip` from the beginning (restarting it if it plays).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // The main clip is sounding (not paused, not finished). One-shots do not count.
  bool isPlaying() const;
  // Plays `clip` once at volume × volumeScale without touching the main clip.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  // A new clip stops the one playing.
  void SetClip(AudioClip newClip);
  // Applies to the sound playing now: off lets the current pass finish; on keeps a sound that was started
  // looping going (a sound started to play once still ends after its pass).
  void SetLoop(bool on);
  void SetVolume(float newVolume);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<AudioSource>& t);

 private:
  void Restart();

  VoiceId voice_;
};

}  // namespace ih
