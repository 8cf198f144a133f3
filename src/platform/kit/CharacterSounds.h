// What the player's character sounds like: footsteps, a thump on landing from a fall, the swing of a blow
// and its impact (a kick for the finisher), a grunt when hurt and a cry when it falls. CharacterSoundSet
// is the record of clips a scene tunes; CharacterSounds plays them once each, at their loudness, on the
// character's AudioSource (none: silent).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/kit/CharacterStrikes.h"

namespace ih {

class AudioSource;

struct CharacterSoundSet {
  AudioClip footstepSound{"footstep"};
  AudioClip swingSound{"swing"};
  AudioClip punchSound{"punch"};
  AudioClip kickSound{"kick"};
  AudioClip hurtSound{"hurt"};
  AudioClip dieSound{"die"};

  void Fields(FieldVisitor& v);
};

class CharacterSounds {
 public:
  explicit CharacterSounds(const CharacterSoundSet& clips) : clips_(clips) {}

  void Bind(AudioSource* source);

  void Footstep();
  void Landing();
  void Swing(StrikeKind kind);
  void Impact(StrikeKind kind, int comboStep);
  void Hurt();
  void Die();

 private:
  void Play(const AudioClip& clip, float volume);

  const CharacterSoundSet& clips_;
  Ref<AudioSource> source_;
};

}  // namespace ih
