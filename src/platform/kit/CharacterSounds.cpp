/*
 * Plays a character's one-shot clips: each event method picks a clip and a loudness and hands both
 * to Play, which stays silent until Bind has given it a source.
 */
#include "platform/kit/CharacterSounds.h"

#include "platform/audio/AudioSource.h"

namespace ih {

void CharacterSoundSet::Fields(FieldVisitor& v) {
  v("footstepSound", footstepSound);
  v("swingSound", swingSound);
  v("punchSound", punchSound);
  v("kickSound", kickSound);
  v("hurtSound", hurtSound);
  v("dieSound", dieSound);
}

void CharacterSounds::Bind(AudioSource* source) {
  source_ = source;
}

void CharacterSounds::Footstep() {
  Play(clips_.footstepSound, 0.7f);
}

void CharacterSounds::Landing() {
  Play(clips_.footstepSound, 1.2f);
}

void CharacterSounds::Swing(StrikeKind kind) {
  Play(clips_.swingSound, kind == StrikeKind::Heavy ? 1.0f : 0.7f);
}

void CharacterSounds::Impact(StrikeKind kind, int comboStep) {
  const bool heavy = kind == StrikeKind::Heavy;
  // A light blow at step 3 takes the kick at 1.0; a heavy blow takes the punch at 1.3 whatever its
  // step.
  Play(!heavy && comboStep >= 3 ? clips_.kickSound : clips_.punchSound, heavy ? 1.3f : 1.0f);
}

void CharacterSounds::Hurt() {
  Play(clips_.hurtSound, 1);
}

void CharacterSounds::Die() {
  Play(clips_.dieSound, 1);
}

void CharacterSounds::Play(const AudioClip& clip, float volume) {
  // A missing source or a clip that tests false means silence, not an error.
  if (AudioSource* source = source_.get(); source && clip) source->PlayOneShot(clip, volume);
}

}  // namespace ih
