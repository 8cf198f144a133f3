/*
 * Links two on/off switches to the stored volumes. Both the value-passing and the flipping
 * handlers go through Set, which stores 1 or 0 and then redraws; opening the panel redraws from
 * the store alone.
 */
#include "frontend/AudioSettings.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game {

void AudioSettings::Describe(ih::TypeBuilder<AudioSettings>& t) {
  t.Op<&AudioSettings::MusicToggle>("MusicToggle");
  t.Op<&AudioSettings::EffectsToggle>("EffectsToggle");
  t.Op<&AudioSettings::SwitchMusic>("SwitchMusic");
  t.Op<&AudioSettings::SwitchEffects>("SwitchEffects");
  t.Op<&AudioSettings::ShowStored>("ShowStored");
}

void AudioSettings::Fields(ih::FieldVisitor& v) {
  v("musicToggle", musicToggle);
  v("effectsToggle", effectsToggle);
  v("musicCaption", musicCaption);
  v("effectsCaption", effectsCaption);
}

// The base texts must be taken before the first Show, or a state already appended would become
// part of them.
void AudioSettings::Awake() {
  // The captions' own texts name the switches; the state is added to them.
  if (musicCaption) musicCaptionBase_ = musicCaption->text;
  if (effectsCaption) effectsCaptionBase_ = effectsCaption->text;
}

void AudioSettings::OnEnable() {
  ShowStored();
}

void AudioSettings::ShowStored() {
  Show(MusicSwitch(), IsOn(Volume::Music));
  Show(EffectsSwitch(), IsOn(Volume::Effects));
}

void AudioSettings::MusicToggle(bool on) {
  Set(MusicSwitch(), on);
}

void AudioSettings::EffectsToggle(bool on) {
  Set(EffectsSwitch(), on);
}

// Flips the stored state, not the toggle's, so it works without one. A stored 0.3 counts as on and
// goes to 0; the next press gives 1.
void AudioSettings::SwitchMusic() {
  Set(MusicSwitch(), !IsOn(Volume::Music));
}

void AudioSettings::SwitchEffects() {
  Set(EffectsSwitch(), !IsOn(Volume::Effects));
}

void AudioSettings::Set(const Switch& s, bool on) {
  SetAndStoreVolume(s.volume, on ? 1.0f : 0.0f);
  Show(s, on);
}

void AudioSettings::Show(const Switch& s, bool on) {
  // Setting the toggle without notifying keeps a redraw from calling back into the handler and
  // storing again.
  if (s.toggle) s.toggle->SetIsOnWithoutNotify(on);
  if (s.caption) s.caption->text = s.captionBase + (on ? " on" : " off");
}

}  // namespace game
