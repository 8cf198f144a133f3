// The output behind the audio system: the sound card through SDL_mixer, or the null device that plays
// nothing and records what it was asked to play. The system does all the volume and distance
// arithmetic; a device only starts, steers and stops voices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace ih {

// A clip in memory; `data` belongs to the device that loaded it.
struct LoadedClip {
  std::string name;
  float seconds = 0;
  void* data = nullptr;
};

// One sound playing on a device. A handle outlives its sound harmlessly: once the voice is reused for
// another sound the old handle no longer reaches it.
struct VoiceId {
  int index = -1;
  uint32_t generation = 0;
  bool valid() const { return index >= 0; }
};

enum class PlayKind {
  Source,   // AudioSource::Play
  OneShot,  // AudioSource::PlayOneShot
  AtPoint,  // PlayClipAtPoint
};

struct PlayRequest {
  const LoadedClip& clip;
  float volume;  // before the master volume; may exceed 1 (the device clamps to its range)
  float pan;     // -1 .. 1
  bool loop;
  PlayKind kind;
  std::optional<Vec3> position;  // where a 3D sound was placed (recorded, not used for mixing)
};

// Larger than minutes of CD-quality sound; a WAV file beyond it is a mistake.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{128} << 20;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Reads a WAV file (as SafeFile.h reads files: a regular file, links followed, at most
  // kMaxSoundFileBytes) into `clip`; false with the reason in `error` when it cannot be read or is empty.
  virtual bool Load(const std::filesystem::path& file, LoadedClip& clip, std::string& error) = 0;
  virtual void Unload(LoadedClip& clip) = 0;

  // Starts a voice; an invalid id when every voice is busy.
  virtual VoiceId Start(const PlayRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // Started and not yet finished or stopped; a paused voice is alive.
  virtual bool Alive(VoiceId voice) const = 0;
  virtual bool Paused(VoiceId voice) const = 0;
  virtual void SetMix(VoiceId voice, float volume, float pan) = 0;
  // Turning looping off lets the current pass finish. Turning it back on reaches only a voice that was
  // started looping: a voice started to play once ends after one pass.
  virtual void SetLooping(VoiceId voice, bool loop) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual int voiceCount() const = 0;
};

}  // namespace ih
