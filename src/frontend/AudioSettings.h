// The music and sound-effect switches of a settings panel: each switches its group of sounds fully on or
// off at once and stores the choice ("MusicVolume", "EffectsVolume"), so it holds in every scene and
// after a restart. Toggles bind MusicToggle / EffectsToggle (they pass their value); plain buttons bind
// SwitchMusic / SwitchEffects (each press flips it). Whenever the panel opens (and on ShowStored), the
// optional toggles show the stored state and the optional captions read "<their text> on" or "... off".
#pragma once

#include <string>

#include "frontend/StoredVolumes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Text;
class Toggle;
}  // namespace ih

namespace game {

class AudioSettings : public ih::Component {
 public:
  ih::Ref<ih::Toggle> musicToggle;
  ih::Ref<ih::Toggle> effectsToggle;
  ih::Ref<ih::Text> musicCaption;
  ih::Ref<ih::Text> effectsCaption;

  static void Describe(ih::TypeBuilder<AudioSettings>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  void MusicToggle(bool on);
  void EffectsToggle(bool on);
  void SwitchMusic();
  void SwitchEffects();
  // Shows the stored state again (another screen changed it).
  void ShowStored();

 private:
  struct Switch {
    Volume volume;
    ih::Ref<ih::Toggle>& toggle;
    ih::Ref<ih::Text>& caption;
    std::string& captionBase;
  };
  Switch MusicSwitch() { return {Volume::Music, musicToggle, musicCaption, musicCaptionBase_}; }
  Switch EffectsSwitch() { return {Volume::Effects, effectsToggle, effectsCaption, effectsCaptionBase_}; }
  static void Set(const Switch& s, bool on);
  static void Show(const Switch& s, bool on);
  static bool IsOn(Volume volume) { return StoredVolume(volume) > 0; }

  std::string musicCaptionBase_;
  std::string effectsCaptionBase_;
};

}  // namespace game
