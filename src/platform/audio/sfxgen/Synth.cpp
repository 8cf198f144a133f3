/*
 * Computes sound one sample at a time and then reworks whole buffers in place. Noise, oscillators
 * and filters carry state that moves on by one sample per call, so a recipe calls them in time
 * order, while the envelopes and ModalRing depend only on the time passed in. The buffer passes
 * run on a finished render; their order matters, since filtering, reverb and fades all change the
 * peak that Normalize sets.
 */
#include "platform/audio/sfxgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sfx {

int SampleCount(float seconds) {
  // Rounds to the nearest sample; negative times become 0, so the cast to size_t in the callers
  // cannot wrap to a huge count.
  return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}
Buffer Silence(float seconds) {
  return Buffer(static_cast<size_t>(SampleCount(seconds)), 0.0f);
}
float MidiToHz(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float Rng::Unit() {
  // A zero state would stay zero forever, which is why the constructor replaces a zero seed.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

float Rng::Uniform() {
  return Unit() * 2.0f - 1.0f;
}

namespace {

// Band-limiting correction around a waveform's discontinuity.
float PolyBlep(float t, float dt) {
  // Just after the jump the correction runs from -1 up to 0; just before it, from 0 up to 1. With
  // dt = 0 neither branch is taken, so nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

float Osc::Next(float hz, Wave wave) {
  // At most half a cycle per sample, so the single subtraction below is enough to bring the phase
  // back under 1.
  const float dt = std::clamp(hz / kRate, 0.0f, 0.5f);
  float v = 0;
  switch (wave) {
    case Wave::Sine:
      v = std::sin(2.0f * kPi * phase_);
      break;
    case Wave::Triangle:
      v = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
      break;
    case Wave::Saw:
      // The saw drops from 1 to -1 at the wrap; subtracting the correction pulls both sides
      // towards 0 there.
      v = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt);
      break;
    case Wave::Square: {
      v = phase_ < 0.5f ? 1.0f : -1.0f;
      // The square jumps up at phase 0 and down at 0.5, hence one correction added and one
      // subtracted half a cycle away.
      v += PolyBlep(phase_, dt);
      v -= PolyBlep(std::fmod(phase_ + 0.5f, 1.0f), dt);
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return v;
}

void Biquad::Set(Type type, float hz, float q) {
  // Stays below half the sample rate (19845 Hz at most), which keeps sin(w) positive and a0 above
  // 1.
  hz = std::clamp(hz, 10.0f, kRate * 0.45f);
  const float w = 2.0f * kPi * hz / kRate;
  const float cosw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  const float a0 = 1.0f + alpha;
  float b0 = 0, b1 = 0, b2 = 0;
  switch (type) {
    case Type::LowPass:
      b0 = b2 = (1.0f - cosw) / 2.0f;
      b1 = 1.0f - cosw;
      break;
    case Type::HighPass:
      b0 = b2 = (1.0f + cosw) / 2.0f;
      b1 = -(1.0f + cosw);
      break;
    case Type::BandPass:  // constant 0 dB peak gain
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
  }
  // Only coefficients change, not the stored samples, so a filter can be retuned in mid-note
  // without restarting.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0f * cosw / a0;
  a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

float ModalRing(const std::vector<Partial>& partials, float t) {
  float v = 0;
  for (const Partial& p : partials) v += p.amp * std::exp(-t / p.decay) * std::sin(2.0f * kPi * p.hz * t);
  return v;
}

float Percussive(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float Gate(float t, float attack, float length, float release) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // `length` counts from t = 0 and includes the attack.
  if (t < length) return 1;
  return std::exp(-(t - length) / release);
}

float Glide(float t, float f0, float f1, float tau) {
  // After one `tau` about 63% of the way is done: 160 to 47 with tau 0.035 is near 89 at t =
  // 0.035.
  return f1 + (f0 - f1) * std::exp(-t / tau);
}

namespace {

class Comb {
 public:
  explicit Comb(size_t length) : line_(length, 0.0f) {}
  float Process(float x, float feedback, float damping) {
    // Reading before overwriting the slot gives a delay of the full line length. The low-passed
    // copy is what feeds back, so highs die sooner with each trip.
    const float out = line_[pos_];
    filtered_ = out * (1.0f - damping) + filtered_ * damping;
    line_[pos_] = x + filtered_ * feedback;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float filtered_ = 0;
};

class AllPass {
 public:
  explicit AllPass(size_t length) : line_(length, 0.0f) {}
  float Process(float x) {
    const float delayed = line_[pos_];
    const float out = delayed - x;
    line_[pos_] = x + delayed * 0.5f;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
};

}  // namespace

void Reverb(Buffer& buffer, float roomSeconds, float wet, bool loop) {
  if (buffer.empty()) return;
  // Mutually prime delays (in samples at 44.1 kHz) keep the echoes from piling up on one pitch.
  std::array<Comb, 4> combs{Comb(1557), Comb(1617), Comb(1491), Comb(1422)};
  std::array<AllPass, 2> allPasses{AllPass(556), AllPass(441)};
  // A longer room means more feedback: 0.35 s gives about 0.83, while 0.9 s hits the 0.93 cap.
  // Staying below 1 makes the echoes die out.
  const float feedback = std::clamp(1.0f - 0.06f / std::max(roomSeconds, 0.05f), 0.5f, 0.93f);
  const Buffer dry = buffer;
  // A loop is run twice so the room's tail from its end is already sounding at its start.
  const int passes = loop ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < dry.size(); ++i) {
      float room = 0;
      for (Comb& c : combs) room += c.Process(dry[i] * 0.25f, feedback, 0.3f);
      for (AllPass& a : allPasses) room = a.Process(room);
      // The first pass of a loop only fills the delay lines.
      if (pass == passes - 1) buffer[i] = dry[i] * (1.0f - wet * 0.5f) + room * wet;
    }
  }
}

void MixInto(Buffer& target, const Buffer& source, float atSeconds, float gain, bool wrap) {
  if (target.empty()) return;
  const size_t start = static_cast<size_t>(SampleCount(atSeconds));
  for (size_t i = 0; i < source.size(); ++i) {
    size_t at = start + i;
    if (at >= target.size()) {
      if (!wrap) break;
      // The modulo also handles a source longer than the target, which goes round several times.
      at %= target.size();
    }
    target[at] += source[i] * gain;
  }
}

void Normalize(Buffer& buffer, float peak) {
  float max = 0;
  for (float s : buffer) max = std::max(max, std::fabs(s));
  // Silence is left as it is; scaling it would divide by zero.
  if (max <= 0) return;
  const float scale = peak / max;
  for (float& s : buffer) s *= scale;
}

void SoftClip(Buffer& buffer, float drive) {
  // Dividing by this keeps an input of 1 at 1. `drive` must not be 0.
  const float norm = std::tanh(drive);
  for (float& s : buffer) s = std::tanh(s * drive) / norm;
}

void FadeEdges(Buffer& buffer, float inSeconds, float outSeconds) {
  // Fades are cut to the buffer's length, and a zero-length fade skips its loop and the division
  // in it.
  const size_t in = std::min(buffer.size(), static_cast<size_t>(SampleCount(inSeconds)));
  const size_t out = std::min(buffer.size(), static_cast<size_t>(SampleCount(outSeconds)));
  for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / out;
}

void RemoveDc(Buffer& buffer, bool loop) {
  Biquad hp;
  hp.Set(Biquad::Type::HighPass, 20.0f, 0.707f);
  if (loop)
    for (float s : buffer) hp.Process(s);  // settle on the loop itself so its start matches its end
  for (float& s : buffer) s = hp.Process(s);
}

void Finish(Buffer& buffer, float peak, float fadeOutSeconds) {
  // Normalize comes last because the filter and the fades can both alter the peak; the fade
  // follows the filter so the end samples are exactly 0.
  RemoveDc(buffer);
  FadeEdges(buffer, 0.0005f, fadeOutSeconds);
  Normalize(buffer, peak);
}

}  // namespace sfx
