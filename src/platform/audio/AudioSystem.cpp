/*
 * Turns requests to play a named clip into voices on a device, and keeps those voices in step with
 * the scene. Source sounds, one-shots and sounds at a point take the same path: Load finds the
 * cached clip, a SpatialMix is worked out against the current listener, and Play combines the
 * volumes and asks the device for a voice. StartSource also records its voice in tracked_, which
 * Present and SetGroupVolume walk to recompute each mix. One-shots and point sounds are not
 * recorded there, so they keep the mix they began with.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace ih {
namespace {

// Clip names come from scene files: they may name files under sounds/ only, never climb out of it.
bool IsClipName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  size_t segmentStart = 0;
  // Runs one step past the last character, so the end of the name closes the final segment just as
  // a slash does. Dots are judged by whole segment: "music/../x" is refused for its middle
  // segment, while "hit..2" passes.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view segment = name.substr(segmentStart, i - segmentStart);
      if (segment.empty() || segment == "." || segment == "..") return false;
      segmentStart = i + 1;
      continue;
    }
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.' && c != ' ') return false;
  }
  return true;
}

// Negative and non-numbers are silence.
float Loudness(float volume) {
  return std::isfinite(volume) && volume > 0 ? volume : 0.0f;
}

}  // namespace

AudioSystem::AudioSystem(Options options) {
  const int voices = std::clamp(options.voices, 1, 256);
  if (options.device == DeviceKind::Mixer) {
    std::string error;
    device_ = MixerAudioDevice::Open(voices, error);
    if (!device_) Log("audio: no sound device (" + error + "); playing silently");
  }
  // Reached both when the null device was requested and when the mixer failed to open. device_
  // owns the object; null_ only points at it, and stays valid because moving the unique_ptr does
  // not move the device.
  if (!device_) {
    auto silent = std::make_unique<NullAudioDevice>(voices);
    null_ = silent.get();
    device_ = std::move(silent);
  }
  device_->SetMasterVolume(master_);
}

// The body runs before the members are destroyed, so the device is still open while the clips are
// unloaded. A name that failed to load has a null entry, hence the check.
AudioSystem::~AudioSystem() {
  for (auto& [name, clip] : clips_)
    if (clip) device_->Unload(*clip);
}

AudioSystem* AudioSystem::Find() {
  return Runtime::Exists() ? Runtime::Get().Service<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::FindForPlaying() {
  AudioSystem* audio = Find();
  if (!audio && Runtime::Exists())
    RT().LogOnce("no audio", "audio: no AudioSystem service; sounds are not played");
  return audio;
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
  device_->SetMasterVolume(master_);
}

void AudioSystem::SetGroupVolume(SoundGroup group, float volume) {
  groups_[static_cast<size_t>(group)] = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
  // A tracked voice may have ended since the last Present; RefreshSource checks for that before it
  // sets a mix.
  for (const Tracked& t : tracked_)
    if (const AudioSource* source = t.source.get(); source && source->group == group)
      RefreshSource(*source, t.voice);
}

// The map holds each clip through a unique_ptr, so the returned address survives a rehash when
// more clips are added. Voices of the null device keep that address while they exist.
const LoadedClip* AudioSystem::Load(const AudioClip& clip) {
  const std::string& name = clip.asset;
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();

  std::unique_ptr<LoadedClip> loaded;
  if (!IsClipName(name)) {
    Log("audio: '" + name +
        "' is not a clip name (letters, digits, '_', '-', '.', ' ' and '/' between folders)");
  } else {
    const std::string relative = "sounds/" + name + ".wav";
    const std::filesystem::path file =
        Runtime::Exists() ? Runtime::Get().FindAsset(relative) : std::filesystem::path();
    if (file.empty()) {
      Log("audio: clip '" + name + "' not found (" + relative + ")");
    } else {
      loaded = std::make_unique<LoadedClip>();
      loaded->name = name;
      std::string error;
      // The device fills in the length and any sample data. On failure the partly filled clip is
      // dropped, so null is what gets cached.
      if (!device_->Load(file, *loaded, error)) {
        Log("audio: cannot load clip '" + name + "' from " + file.string() + ": " + error);
        loaded.reset();
      }
    }
  }
  // Failures are remembered too, so a missing clip is reported once, not on every play.
  return clips_.emplace(name, std::move(loaded)).first->second.get();
}

float AudioSystem::ClipLength(const AudioClip& clip) {
  const LoadedClip* loaded = clip ? Load(clip) : nullptr;
  return loaded ? loaded->seconds : 0.0f;
}

VoiceId AudioSystem::Play(const LoadedClip& clip, float volume, SoundGroup group, SpatialMix mix, bool loop,
                          PlayKind kind, std::optional<Vec3> position) {
  // The master volume is left out because the device applies it; multiplying it in here would
  // count it twice. For example, volume 0.8, gain 0.5 and group volume 0.5 ask the device for 0.2.
  const float loudness = volume * mix.gain * groupVolume(group);
  const VoiceId voice = device_->Start({clip, loudness, mix.pan, loop, kind, position});
  // Every refused sound raises the counter, but only the first one is logged.
  if (!voice.valid() && dropped_++ == 0)
    Log("audio: all " + std::to_string(device_->voiceCount()) + " voices are busy; sounds are dropped");
  return voice;
}

void AudioSystem::PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  const LoadedClip* loaded = clip ? Load(clip) : nullptr;
  if (!loaded) return;
  const SpatialMix mix =
      Spatialize(position, listener(), 1.0f, kPointMinDistance, kPointMaxDistance, Rolloff::Inverse);
  Play(*loaded, Loudness(volume), SoundGroup::Effects, mix, false, PlayKind::AtPoint, position);
}

SpatialMix AudioSystem::MixOf(const AudioSource& source) const {
  // The negated test makes a NaN blend count as 2D as well.
  if (!(source.spatialBlend > 0)) return {};
  return Spatialize(source.transform().position(), listener(), source.spatialBlend, source.minDistance,
                    source.maxDistance, source.rolloff);
}

VoiceId AudioSystem::StartSource(AudioSource& source) {
  const LoadedClip* loaded = Load(source.clip);
  if (!loaded) return {};
  std::optional<Vec3> position;
  if (source.spatialBlend > 0) position = source.transform().position();
  const VoiceId voice = Play(*loaded, Loudness(source.volume), source.group, MixOf(source), source.loop,
                             PlayKind::Source, position);
  if (voice.valid()) {
    // Sounds that ended since the last frame are let go here too, so the list stays short even when
    // nothing calls Present.
    std::erase_if(tracked_, [this](const Tracked& t) { return !device_->Alive(t.voice); });
    tracked_.push_back({&source, voice});
  }
  return voice;
}

void AudioSystem::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
  const LoadedClip* loaded = Load(clip);
  if (!loaded) return;
  std::optional<Vec3> position;
  if (source.spatialBlend > 0) position = source.transform().position();
  // Each factor goes through Loudness on its own: multiplied first, two negative values such as -1
  // and -0.5 would come out as an audible 0.5.
  Play(*loaded, Loudness(source.volume) * Loudness(volumeScale), source.group, MixOf(source), false,
       PlayKind::OneShot, position);
}

void AudioSystem::StopVoice(VoiceId voice) {
  if (!voice.valid()) return;
  device_->Stop(voice);
  // Both parts must match, because the same index with another generation belongs to a different
  // sound on that voice.
  std::erase_if(tracked_, [voice](const Tracked& t) {
    return t.voice.index == voice.index && t.voice.generation == voice.generation;
  });
}

void AudioSystem::RefreshSource(const AudioSource& source, VoiceId voice) {
  if (!device_->Alive(voice)) return;
  const SpatialMix mix = MixOf(source);
  device_->SetMix(voice, Loudness(source.volume) * mix.gain * groupVolume(source.group), mix.pan);
}

void AudioSystem::Present() {
  for (size_t i = 0; i < tracked_.size();) {
    Tracked& t = tracked_[i];
    AudioSource* source = t.source.get();
    // A paused voice still counts as alive on both devices, so it stays tracked and keeps
    // following its source.
    if (!source || !device_->Alive(t.voice)) {
      if (!source) device_->Stop(t.voice);  // its source was removed without being disabled first
      // The last entry fills the gap and i stays put, so the moved entry is examined next. With A,
      // B, C and A finished, the list becomes C, B and C is checked at index 0.
      t = tracked_.back();
      tracked_.pop_back();
      continue;
    }
    RefreshSource(*source, t.voice);
    ++i;
  }
}

void AudioSystem::AddListener(AudioListener& listener) {
  // Removing first avoids a duplicate and moves a listener that is added again to the back, where
  // listener() looks first.
  RemoveListener(listener);
  listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  // References whose listener no longer exists are dropped in the same pass.
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

std::optional<ListenerPose> AudioSystem::listener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    if (const AudioListener* l = it->get()) {
      const Transform& t = l->transform();
      return ListenerPose{t.position(), t.right()};
    }
  }
  return std::nullopt;
}

void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  if (AudioSystem* audio = AudioSystem::FindForPlaying()) audio->PlayClipAtPoint(clip, position, volume);
}

}  // namespace ih
