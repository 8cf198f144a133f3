/*
 * Stands in for a sound card by keeping time instead of making sound. Load reads a WAV for its
 * length, and Start fills a free voice slot and records the request in played_. Nothing runs when
 * a voice ends: Alive compares its playing time with endsAfter whenever asked, so results follow
 * the runtime's clock.
 */
#include "platform/audio/NullAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Runtime.h"
#include "platform/core/SafeFile.h"

namespace ih {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

// Without a runtime, time stands still at 0, so a voice with any length lasts until it is stopped.
double Now() {
  return Runtime::Exists() ? Runtime::Get().time().unscaledTime : 0.0;
}

}  // namespace

NullAudioDevice::NullAudioDevice(int voices) : voices_(static_cast<size_t>(voices > 0 ? voices : 1)) {}

bool NullAudioDevice::Load(const std::filesystem::path& file, LoadedClip& clip, std::string& error) {
  // The same reader the mixer uses for WAV files, so a clip that fails here fails on a sound card too.
  std::string wav;
  FileError problem;
  if (!ReadFile(file, wav, problem, kMaxSoundFileBytes, Links::Follow)) {
    error = problem.text;
    return false;
  }
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &samples,
                      &bytes)) {
    error = SDL_GetError();
    return false;
  }
  SDL_FreeWAV(samples);
  // A 16-bit stereo frame is 4 bytes, so 176400 bytes at 44100 Hz last one second.
  const Uint32 frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  if (bytes == 0 || frameBytes == 0 || spec.freq <= 0) {
    error = "the file holds no samples";
    return false;
  }
  clip.seconds = static_cast<float>(double(bytes / frameBytes) / spec.freq);
  return true;
}

void NullAudioDevice::Unload(LoadedClip& clip) {
  clip.data = nullptr;
}

VoiceId NullAudioDevice::Start(const PlayRequest& request) {
  for (size_t i = 0; i < voices_.size(); ++i) {
    // A voice that ran out is still marked active, so slots are tested with Alive, which also
    // checks the time.
    if (Alive({static_cast<int>(i), voices_[i].generation})) continue;
    Voice& v = voices_[i];
    v.generation++;
    // Only the address is kept, and LiveVolume reads the name through it even after the voice
    // ends, so the clip must outlive that use.
    v.clip = &request.clip;
    v.volume = request.volume;
    v.active = true;
    v.paused = false;
    v.startedLooping = request.loop;
    v.length = request.clip.seconds;
    v.endsAfter = request.loop ? kForever : v.length;
    v.startedAt = Now();
    v.pausedFor = 0;

    // Dropping the oldest half at once keeps the order and makes the costly erase rare.
    if (played_.size() >= kRecordLimit) played_.erase(played_.begin(), played_.begin() + kRecordLimit / 2);
    played_.push_back({request.clip.name, request.volume * master_, request.pan, request.position,
                       request.kind, request.loop});
    return {static_cast<int>(i), v.generation};
  }
  return {};
}

// Matches a voice that has run its length but was not stopped; Alive adds the time check.
const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) const {
  if (id.index < 0 || static_cast<size_t>(id.index) >= voices_.size()) return nullptr;
  const Voice& v = voices_[static_cast<size_t>(id.index)];
  return v.active && v.generation == id.generation ? &v : nullptr;
}

double NullAudioDevice::PlayedFor(const Voice& v) const {
  // Started at 10, paused at 12 and resumed at 15, a voice has played 3 seconds at 16.
  return (v.paused ? v.pausedAt : Now()) - v.startedAt - v.pausedFor;
}

void NullAudioDevice::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) v->active = false;
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
  Voice* v = Find(voice);
  if (!v || v->paused == paused || !Alive(voice)) return;
  if (paused) {
    v->pausedAt = Now();
  } else {
    v->pausedFor += Now() - v->pausedAt;
  }
  v->paused = paused;
}

bool NullAudioDevice::Alive(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && PlayedFor(*v) < v->endsAfter;
}

bool NullAudioDevice::Paused(VoiceId voice) const {
  return Alive(voice) && Find(voice)->paused;
}

void NullAudioDevice::SetMix(VoiceId voice, float volume, float) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

std::optional<float> NullAudioDevice::LiveVolume(std::string_view clip) const {
  for (size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (v.clip && v.clip->name == clip && Alive({static_cast<int>(i), v.generation}))
      return v.volume * master_;
  }
  return std::nullopt;
}

void NullAudioDevice::SetLooping(VoiceId voice, bool loop) {
  if (!Alive(voice)) return;
  Voice& v = *Find(voice);
  if (!loop) {
    // With a 0.5 s clip and 1.2 s played, this is the third pass, so the voice ends at 1.5 s.
    const double passes = v.length > 0 ? std::floor(PlayedFor(v) / v.length) + 1 : 1;
    // The minimum keeps an end that is already set from moving later.
    v.endsAfter = std::min(v.endsAfter, passes * v.length);
  } else if (v.startedLooping) {
    v.endsAfter = kForever;
  }
}

}  // namespace ih
