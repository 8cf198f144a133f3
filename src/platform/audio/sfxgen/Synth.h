// Small synthesis toolkit of the sound generator: oscillators, envelopes, filters, a room reverb and
// buffer helpers. Everything is deterministic: noise comes from a seeded generator of our own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

int SampleCount(float seconds);
Buffer Silence(float seconds);
float MidiToHz(float note);

// A buffer of `seconds` whose samples are `sampleAt(t)`, t in seconds, called in order.
template <class F>
Buffer Render(float seconds, F&& sampleAt) {
  Buffer b = Silence(seconds);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = sampleAt(static_cast<float>(i) / kRate);
  return b;
}

// xorshift64*: the same stream on every platform, unlike the standard distributions.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  float Unit();     // [0, 1)
  float Uniform();  // [-1, 1)

 private:
  uint64_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator; saw and square are band-limited (polyBLEP) to keep highs clean.
class Osc {
 public:
  explicit Osc(float startPhase = 0) : phase_(startPhase) {}
  float Next(float hz, Wave wave);

 private:
  float phase_;
};

// Resonant second-order filter (RBJ cookbook forms); coefficients may change every sample.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass };
  void Set(Type type, float hz, float q);
  float Process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Sum of decaying sine partials: the ring of struck metal.
struct Partial {
  float hz;
  float amp;
  float decay;  // seconds to fall to 1/e
};
float ModalRing(const std::vector<Partial>& partials, float t);

// Linear attack, then exponential fall to 1/e after `decay` seconds.
float Percussive(float t, float attack, float decay);
// Attack, hold at 1 until `release` starts, then an exponential release.
float Gate(float t, float attack, float length, float release);
// Exponential glide from f0 to f1 with time constant `tau`.
float Glide(float t, float f0, float f1, float tau);

// Schroeder room: four combs into two all-passes. `wet` mixes the room in.
void Reverb(Buffer& buffer, float roomSeconds, float wet, bool loop = false);

// Adds `source` into `target` at `atSeconds` with `gain`; with `wrap` the tail continues at the start,
// which makes a loop seamless.
void MixInto(Buffer& target, const Buffer& source, float atSeconds, float gain, bool wrap = false);
void Normalize(Buffer& buffer, float peak);
void SoftClip(Buffer& buffer, float drive);
// Short fades at both ends so a clip never starts or stops with a click.
void FadeEdges(Buffer& buffer, float inSeconds, float outSeconds);
// Removes DC offset and sub-sonic rumble (gentle 20 Hz high-pass).
void RemoveDc(Buffer& buffer, bool loop = false);
// The last touches of a one-shot effect: no DC, no click at either end, and its peak at `peak`.
void Finish(Buffer& buffer, float peak, float fadeOutSeconds);

// Renders `seconds` plus a tail of `overlap`, then fades that tail into the start: whatever the noise or
// the filters did, the last sample leads straight into the first (a seamless loop).
template <class F>
Buffer RenderLoop(float seconds, float overlap, F&& sampleAt) {
  Buffer all = Render(seconds + overlap, sampleAt);
  const std::size_t length = static_cast<std::size_t>(SampleCount(seconds));
  const std::size_t fade = all.size() - length;
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    all[i] = all[i] * w + all[length + i] * (1 - w);
  }
  all.resize(length);
  RemoveDc(all, true);
  return all;
}

}  // namespace sfx
