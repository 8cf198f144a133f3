// The audio back end: loads clips by name (cached), plays them on the sound card or the null device,
// scales every sound by the master volume and makes 3D sounds follow their objects once a frame.
//   RT().AddService(std::make_unique<AudioSystem>());   // sound card (silent fallback without one)
//   using Kind = AudioSystem::DeviceKind;
//   RT().AddService(std::make_unique<AudioSystem>(AudioSystem::Options{.device = Kind::Null}));
// Add it before the first scene loads, so the scene's listener and play-on-awake sources find it.
// Volumes: a sound's volume is its source's volume × the volume scale × the distance gain × the volume
// of its group (music or effects) × the master volume. The null device records that product as asked,
// even above 1; the sound card plays min(product before master, 1) × master, as SDL_mixer cannot amplify.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SoundGroup.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace ih {

class AudioSource;
class AudioListener;

class AudioSystem final : public System {
 public:
  enum class DeviceKind { Mixer, Null };
  struct Options {
    DeviceKind device =
        DeviceKind::Mixer;  // Mixer falls back to Null, with one log line, without a sound card
    int voices = 32;        // sounds that can play at once
  };

  explicit AudioSystem(Options options);
  AudioSystem() : AudioSystem(Options{}) {}
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The runtime's audio system, or null when there is none (or no runtime).
  static AudioSystem* Find();
  // The same, for a sound about to play: the first time there is none, says so in the log.
  static AudioSystem* FindForPlaying();

  // The recording device when sounds go nowhere (requested, or no sound card); null on a sound card.
  NullAudioDevice* nullDevice() const { return null_; }
  bool usingNullDevice() const { return null_ != nullptr; }

  // 0..1, applied to every sound, those already playing included.
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  // 0..1, applied to the sounds of one group. Playing sources follow at once; one-shots and sounds at a
  // point already started ring out as they began.
  void SetGroupVolume(SoundGroup group, float volume);
  float groupVolume(SoundGroup group) const { return groups_[static_cast<size_t>(group)]; }

  // The clip, loaded on first use from sounds/NAME.wav in the asset folders; null when the name is not a
  // clip name, the file is missing or it cannot be read (logged once per name).
  const LoadedClip* Load(const AudioClip& clip);
  // Length in seconds; 0 when the clip cannot be loaded.
  float ClipLength(const AudioClip& clip);

  // Plays `clip` once at a world position, heard from the listener with inverse rolloff between
  // kPointMinDistance and kPointMaxDistance. It is not tied to any object and counts as an effect.
  void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);
  static constexpr float kPointMinDistance = 1;
  static constexpr float kPointMaxDistance = 500;

  // Where 3D sounds are heard from: the most recently enabled listener that is still enabled.
  std::optional<ListenerPose> listener() const;

  // Once a frame: playing 3D sources follow their objects and the listener, volume changes on sources
  // reach their sounds, and the sounds of removed sources stop.
  void Present() override;

  // Sounds not played because every voice was busy.
  int droppedSounds() const { return dropped_; }

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Tracked {
    Ref<AudioSource> source;
    VoiceId voice;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  VoiceId Play(const LoadedClip& clip, float volume, SoundGroup group, SpatialMix mix, bool loop,
               PlayKind kind, std::optional<Vec3> position);
  SpatialMix MixOf(const AudioSource& source) const;

  // For AudioSource and AudioListener.
  VoiceId StartSource(AudioSource& source);
  void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
  void StopVoice(VoiceId voice);
  void PauseVoice(VoiceId voice, bool paused) { device_->SetPaused(voice, paused); }
  bool VoicePlaying(VoiceId voice) const { return device_->Alive(voice) && !device_->Paused(voice); }
  void SetVoiceLooping(VoiceId voice, bool loop) { device_->SetLooping(voice, loop); }
  void RefreshSource(const AudioSource& source, VoiceId voice);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

  std::unique_ptr<AudioDevice> device_;
  NullAudioDevice* null_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<LoadedClip>, NameHash, std::equal_to<>> clips_;
  std::vector<Tracked> tracked_;
  std::vector<Ref<AudioListener>> listeners_;
  float master_ = 1;
  std::array<float, 2> groups_{1, 1};  // by SoundGroup
  int dropped_ = 0;
};

// Shorthand for AudioSystem::PlayClipAtPoint on the runtime's audio system.
void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);

}  // namespace ih
