// The sound card through SDL_mixer: one mixer channel per voice, 44.1 kHz stereo output.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace ih {

class MixerAudioDevice final : public AudioDevice {
 public:
  // Opens the default output with `channels` voices (initialising SDL's audio subsystem itself);
  // null, with the reason in `error`, when no output can be opened.
  static std::unique_ptr<MixerAudioDevice> Open(int channels, std::string& error);
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  bool Load(const std::filesystem::path& file, LoadedClip& clip, std::string& error) override;
  void Unload(LoadedClip& clip) override;
  VoiceId Start(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  bool Alive(VoiceId voice) const override;
  bool Paused(VoiceId voice) const override;
  void SetMix(VoiceId voice, float volume, float pan) override;
  void SetLooping(VoiceId voice, bool loop) override;
  void SetMasterVolume(float volume) override;
  int voiceCount() const override { return static_cast<int>(channels_.size()); }

 private:
  struct Channel {
    uint32_t generation = 0;
    bool paused = false;
    bool looping = false;
    bool startedLooping = false;
    uint64_t lengthMs = 0;
    uint64_t startedAt = 0;  // SDL ticks
    uint64_t pausedAt = 0;
    uint64_t pausedFor = 0;
    int volume = -1;  // what the mixer was last given
    int left = -1, right = -1;
  };

  explicit MixerAudioDevice(int channels);
  Channel* Find(VoiceId voice);
  void Apply(int index, float volume, float pan);

  std::vector<Channel> channels_;
  int bytesPerSecond_ = 0;
};

}  // namespace ih
