// The silent output for headless runs, CI and machines without a sound card. It keeps voices for as
// long as their clips would sound (by the runtime's unscaled clock) and records every sound it was asked
// to play, so tests can check what was heard and how loud.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace ih {

struct PlayedSound {
  std::string clip;
  float volume = 0;  // after every scaling, the master volume included; may exceed 1
  float pan = 0;
  std::optional<Vec3> position;  // where a 3D sound was placed
  PlayKind kind = PlayKind::Source;
  bool loop = false;
};

class NullAudioDevice final : public AudioDevice {
 public:
  // The record keeps the most recent sounds only, so a long headless run does not grow without bound.
  static constexpr size_t kRecordLimit = 4096;

  explicit NullAudioDevice(int voices);

  const std::vector<PlayedSound>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  // Volume (master included) at which `clip` sounds now, through its first live voice; nullopt when
  // nothing plays it.
  std::optional<float> LiveVolume(std::string_view clip) const;

  bool Load(const std::filesystem::path& file, LoadedClip& clip, std::string& error) override;
  void Unload(LoadedClip& clip) override;
  VoiceId Start(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  bool Alive(VoiceId voice) const override;
  bool Paused(VoiceId voice) const override;
  void SetMix(VoiceId voice, float volume, float pan) override;
  void SetLooping(VoiceId voice, bool loop) override;
  void SetMasterVolume(float volume) override { master_ = volume; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    uint32_t generation = 0;
    const LoadedClip* clip = nullptr;
    float volume = 0;  // before the master volume
    bool active = false;
    bool paused = false;
    bool startedLooping = false;
    double length = 0;     // one pass, seconds
    double endsAfter = 0;  // playing time at which it ends (infinite while looping)
    double startedAt = 0;
    double pausedAt = 0;
    double pausedFor = 0;
  };

  const Voice* Find(VoiceId id) const;
  Voice* Find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).Find(id)); }
  double PlayedFor(const Voice& v) const;

  std::vector<Voice> voices_;
  std::vector<PlayedSound> played_;
  float master_ = 1;
};

}  // namespace ih
