/*
 * Plays clips through SDL_mixer with one mixer channel per voice. Open starts SDL audio and the
 * mixer, Load decodes a file into a chunk, and Start claims a free channel and returns its index
 * together with a generation number. Later calls check that pair through Find or Alive, so a
 * handle to a finished or replaced sound does nothing. Each Channel entry remembers the last
 * levels sent to the mixer and the times from which SetLooping works out where a pass ends.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/SafeFile.h"

namespace ih {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for impacts to land on time

// The mixer takes 0..128; louder requests play at full scale.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(int channels, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    error = Mix_GetError();
    // The subsystem is already running here, and SDL counts its starts, so this failure has to
    // give its one back.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const int allocated = Mix_AllocateChannels(std::max(channels, 1));
  auto device = std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(allocated));
  int frequency = 0, outputChannels = 0;
  Uint16 format = 0;
  // The device may open with a different rate or channel count than requested, and chunks are
  // decoded to what it opened with. 44100 Hz, 2 channels and 16 bits give 176400 bytes per second.
  Mix_QuerySpec(&frequency, &format, &outputChannels);
  device->bytesPerSecond_ = frequency * outputChannels * (SDL_AUDIO_BITSIZE(format) / 8);
  return device;
}

MixerAudioDevice::MixerAudioDevice(int channels) : channels_(static_cast<size_t>(channels)) {}

MixerAudioDevice::~MixerAudioDevice() {
  // Teardown runs in the reverse order of Open, with playback halted first.
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::Load(const std::filesystem::path& file, LoadedClip& clip, std::string& error) {
  std::string wav;
  FileError problem;
  if (!ReadFile(file, wav, problem, kMaxSoundFileBytes, Links::Follow)) {
    error = problem.text;
    return false;
  }
  // The mixer decodes into buffers of its own, so the file's bytes go once it has.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  // Guards the division below. The clip does not own the chunk yet, so it is freed here.
  if (chunk->alen == 0 || bytesPerSecond_ <= 0) {
    Mix_FreeChunk(chunk);
    error = "the file holds no samples";
    return false;
  }
  clip.data = chunk;
  clip.seconds = static_cast<float>(double(chunk->alen) / bytesPerSecond_);
  return true;
}

void MixerAudioDevice::Unload(LoadedClip& clip) {
  Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.data));  // halts any channel still playing it
  clip.data = nullptr;
}

VoiceId MixerAudioDevice::Start(const PlayRequest& request) {
  // Choosing the channel first lets its volume and panning be set before the first sample is mixed.
  const int index = Mix_GroupAvailable(-1);
  // With every channel busy the request is dropped and an empty id returned; no playing voice is
  // cut off.
  if (index < 0 || static_cast<size_t>(index) >= channels_.size()) return {};
  Channel& c = channels_[static_cast<size_t>(index)];
  // No computed level is -1, so Apply sends volume and panning afresh instead of trusting what the
  // channel's last sound left.
  c.volume = c.left = c.right = -1;
  Apply(index, request.volume, request.pan);
  if (Mix_PlayChannel(index, static_cast<Mix_Chunk*>(request.clip.data), request.loop ? -1 : 0) < 0)
    return {};
  // Handles to the channel's previous sound stop matching from here on.
  c.generation++;
  c.paused = false;
  c.looping = c.startedLooping = request.loop;
  c.lengthMs = static_cast<uint64_t>(std::ceil(request.clip.seconds * 1000.0));
  c.startedAt = SDL_GetTicks64();
  c.pausedFor = 0;
  return {index, c.generation};
}

MixerAudioDevice::Channel* MixerAudioDevice::Find(VoiceId voice) {
  return Alive(voice) ? &channels_[static_cast<size_t>(voice.index)] : nullptr;
}

bool MixerAudioDevice::Alive(VoiceId voice) const {
  if (voice.index < 0 || static_cast<size_t>(voice.index) >= channels_.size()) return false;
  // Mix_Playing also counts paused channels, so a paused voice stays alive.
  return channels_[static_cast<size_t>(voice.index)].generation == voice.generation &&
         Mix_Playing(voice.index);
}

bool MixerAudioDevice::Paused(VoiceId voice) const {
  return Alive(voice) && channels_[static_cast<size_t>(voice.index)].paused;
}

void MixerAudioDevice::Stop(VoiceId voice) {
  if (Find(voice)) Mix_HaltChannel(voice.index);
}

void MixerAudioDevice::SetPaused(VoiceId voice, bool paused) {
  Channel* c = Find(voice);
  // A repeated pause must not overwrite pausedAt, or the time already spent paused would be lost.
  if (!c || c->paused == paused) return;
  if (paused) {
    Mix_Pause(voice.index);
    c->pausedAt = SDL_GetTicks64();
  } else {
    Mix_Resume(voice.index);
    c->pausedFor += SDL_GetTicks64() - c->pausedAt;
  }
  c->paused = paused;
}

void MixerAudioDevice::SetMix(VoiceId voice, float volume, float pan) {
  if (Find(voice)) Apply(voice.index, volume, pan);
}

void MixerAudioDevice::Apply(int index, float volume, float pan) {
  Channel& c = channels_[static_cast<size_t>(index)];
  const int v = MixerVolume(volume);
  if (v != c.volume) Mix_Volume(index, v);
  c.volume = v;
  // Each side is at full scale unless the sound leans away from it; 255 on both removes the effect.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // A pan of 0.5 gives left 128 and right 255.
  const int left = static_cast<int>(std::lround(255 * (1 - std::max(p, 0.0f))));
  const int right = static_cast<int>(std::lround(255 * (1 + std::min(p, 0.0f))));
  if (left != c.left || right != c.right)
    Mix_SetPanning(index, static_cast<Uint8>(left), static_cast<Uint8>(right));
  c.left = left;
  c.right = right;
}

void MixerAudioDevice::SetLooping(VoiceId voice, bool loop) {
  Channel* c = Find(voice);
  if (!c || c->looping == loop) return;
  if (!loop) {
    // SDL_mixer cannot change a playing channel's loop count, so the channel is told to stop where
    // the current pass ends.
    const uint64_t now = c->paused ? c->pausedAt : SDL_GetTicks64();
    const uint64_t played = now - c->startedAt - c->pausedFor;
    // With a 500 ms clip and 1200 ms played, 200 ms of the third pass are gone and 300 remain.
    const uint64_t left = c->lengthMs ? c->lengthMs - played % c->lengthMs : 0;
    // At least 1 ms, because an expiry of 0 would cancel the timer instead of ending the sound.
    Mix_ExpireChannel(voice.index, static_cast<int>(std::max<uint64_t>(left, 1)));
    c->looping = false;
  } else if (c->startedLooping) {
    // Removing the expiry is enough here, since the channel was started with an endless loop
    // count; a voice started as a one-shot stays one.
    Mix_ExpireChannel(voice.index, -1);
    c->looping = true;
  }
}

void MixerAudioDevice::SetMasterVolume(float volume) {
  Mix_MasterVolume(MixerVolume(volume));
}

}  // namespace ih
