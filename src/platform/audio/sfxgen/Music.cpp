// The two backing loops: a bass line, drums and soft chords, laid out on a beat grid and mixed with
// wrap-around so the tails of the last bar already sound under the first.
#include <cmath>
#include <vector>

#include "platform/audio/sfxgen/Sounds.h"

namespace sfx {
namespace {

using Type = Biquad::Type;

// ---- instruments ----

Buffer KickDrum() {
  Osc body;
  Biquad click;
  click.Set(Type::LowPass, 3000, 0.7f);
  Rng rng(1);
  return Render(0.45f, [&](float t) {
    return body.Next(Glide(t, 160, 47, 0.035f), Wave::Sine) * Percussive(t, 0.001f, 0.14f) +
           click.Process(rng.Uniform()) * Percussive(t, 0.0005f, 0.004f) * 0.3f;
  });
}

Buffer Snare(uint64_t seed) {
  Rng rng(seed);
  Biquad band, soften;
  band.Set(Type::BandPass, 1900, 0.8f);
  soften.Set(Type::LowPass, 7000, 0.7f);
  Osc shell;
  return Render(0.3f, [&](float t) {
    return soften.Process(band.Process(rng.Uniform()) * Percussive(t, 0.001f, 0.07f) * 2.0f +
                          shell.Next(185, Wave::Sine) * Percussive(t, 0.001f, 0.04f) * 0.6f);
  });
}

// Hand clap: three quick bursts and a short tail; gentler than a snare.
Buffer Clap(uint64_t seed) {
  Rng rng(seed);
  Biquad band;
  band.Set(Type::BandPass, 1400, 1.4f);
  return Render(0.25f, [&](float t) {
    const float bursts = Percussive(t, 0.0005f, 0.004f) + Percussive(t - 0.009f, 0.0005f, 0.004f) +
                         Percussive(t - 0.018f, 0.0005f, 0.05f);
    return band.Process(rng.Uniform()) * bursts * 2.0f;
  });
}

Buffer HiHat(uint64_t seed, float decay) {
  Rng rng(seed);
  Biquad high, soften;
  high.Set(Type::HighPass, 7000, 0.7f);
  soften.Set(Type::LowPass, 11000, 0.7f);
  return Render(decay * 6, [&](float t) {
    return soften.Process(high.Process(rng.Uniform())) * Percussive(t, 0.0005f, decay);
  });
}

// Round synth bass: saw plus a sine an octave down, with a quick filter pluck at each note.
Buffer Bass(float note, float length) {
  const float hz = MidiToHz(note);
  Osc saw, sub;
  Biquad lp;
  return Render(length + 0.3f, [&](float t) {
    lp.Set(Type::LowPass, 260 + 900 * Percussive(t, 0.003f, 0.08f), 1.1f);
    return lp.Process(saw.Next(hz, Wave::Saw) * 0.7f + sub.Next(hz * 0.5f, Wave::Sine) * 0.8f) *
           Gate(t, 0.005f, length, 0.05f);
  });
}

// Warm pad: two slightly detuned saws per chord tone behind a closed low-pass.
Buffer Pad(const std::vector<float>& notes, float length) {
  std::vector<Osc> oscs;
  for (size_t i = 0; i < notes.size() * 2; ++i) oscs.emplace_back(0.13f * static_cast<float>(i));
  Biquad lp;
  lp.Set(Type::LowPass, 1100, 0.7f);
  return Render(length + 1.5f, [&](float t) {
    float v = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
      const float hz = MidiToHz(notes[i]);
      v += oscs[2 * i].Next(hz * 0.996f, Wave::Saw) + oscs[2 * i + 1].Next(hz * 1.004f, Wave::Saw);
    }
    return lp.Process(v / static_cast<float>(notes.size())) * Gate(t, 0.35f, length, 0.5f);
  });
}

// Soft mallet pluck for arpeggios.
Buffer Pluck(float note) {
  const float hz = MidiToHz(note);
  Osc tri, sine;
  Biquad lp;
  lp.Set(Type::LowPass, 3000, 0.7f);
  return Render(0.8f, [&](float t) {
    return lp.Process(tri.Next(hz, Wave::Triangle) * 0.6f + sine.Next(hz * 2, Wave::Sine) * 0.25f) *
           Percussive(t, 0.002f, 0.22f);
  });
}

// ---- arrangement ----

class Loop {
 public:
  Loop(float bpm, int bars) : beat_(60.0f / bpm), buffer_(Silence(beat_ * 4 * bars)) {}
  void Add(const Buffer& sound, float beat, float gain) { MixInto(buffer_, sound, beat * beat_, gain, true); }
  float beatSeconds() const { return beat_; }
  Buffer Finish(float peak) {
    Reverb(buffer_, 0.9f, 0.12f, true);
    RemoveDc(buffer_, true);
    Normalize(buffer_, peak);
    return std::move(buffer_);
  }

 private:
  float beat_;
  Buffer buffer_;
};

struct Bar {
  std::vector<float> chord;  // MIDI notes of the pad
  float root;                // MIDI note of the bass
};

}  // namespace

Buffer MusicMenu() {
  // 100 BPM (a beat is exactly 26460 samples), four bars of A minor: Am F C G.
  Loop loop(100, 4);
  const Bar bars[] = {{{57, 60, 64}, 45}, {{57, 60, 65}, 41}, {{55, 60, 64}, 48}, {{55, 59, 62}, 43}};
  const Buffer kick = KickDrum();
  const Buffer clap = Clap(21);
  const Buffer hat = HiHat(22, 0.025f);
  for (int bar = 0; bar < 4; ++bar) {
    const float b0 = 4.0f * bar;
    const Bar& harmony = bars[bar];
    loop.Add(Pad(harmony.chord, loop.beatSeconds() * 4), b0, 0.2f);
    const struct {
      float beat, length, octave;
    } bass[] = {{0, 0.9f, 0}, {1.5f, 0.4f, 0}, {2, 0.9f, 0}, {3.5f, 0.4f, 12}};
    for (const auto& n : bass)
      loop.Add(Bass(harmony.root + n.octave, n.length * loop.beatSeconds()), b0 + n.beat, 0.5f);
    loop.Add(kick, b0, 0.7f);
    loop.Add(kick, b0 + 2, 0.7f);
    loop.Add(kick, b0 + 2.5f, 0.35f);
    loop.Add(clap, b0 + 1, 0.3f);
    loop.Add(clap, b0 + 3, 0.3f);
    for (int e = 0; e < 8; ++e) loop.Add(hat, b0 + 0.5f * e, e % 2 ? 0.08f : 0.13f);
    // A quiet arpeggio over the chord, rising then falling.
    const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; ++e) loop.Add(Pluck(harmony.chord[order[e]] + 12), b0 + 0.5f * e, 0.1f);
  }
  return loop.Finish(0.5f);
}

Buffer MusicLevel() {
  // 120 BPM (a beat is exactly 22050 samples), eight bars of E minor: Em C G D | Em C D D, with a fill.
  Loop loop(120, 8);
  const Bar bars[] = {{{55, 59, 64}, 40}, {{55, 60, 64}, 36}, {{55, 59, 62}, 43}, {{54, 57, 62}, 38},
                      {{55, 59, 64}, 40}, {{55, 60, 64}, 36}, {{54, 57, 62}, 38}, {{54, 57, 62}, 38}};
  const Buffer kick = KickDrum();
  const Buffer snare = Snare(31);
  const Buffer hat = HiHat(32, 0.025f);
  const Buffer openHat = HiHat(33, 0.11f);
  for (int bar = 0; bar < 8; ++bar) {
    const float b0 = 4.0f * bar;
    const Bar& harmony = bars[bar];
    loop.Add(Pad(harmony.chord, loop.beatSeconds() * 4), b0, 0.13f);
    // Driving eighths with the octave on the off-beat of two and four.
    for (int e = 0; e < 8; ++e) {
      const float note = harmony.root + ((e == 3 || e == 7) ? 12.0f : 0.0f);
      loop.Add(Bass(note, 0.42f * loop.beatSeconds()), b0 + 0.5f * e, e % 2 ? 0.38f : 0.5f);
    }
    loop.Add(kick, b0, 0.75f);
    loop.Add(kick, b0 + 2, 0.75f);
    loop.Add(kick, b0 + 2.5f, 0.45f);
    loop.Add(snare, b0 + 1, 0.42f);
    const bool fill = bar == 7;
    if (fill) {
      for (int s = 0; s < 8; ++s) loop.Add(snare, b0 + 2 + 0.25f * s, 0.18f + 0.03f * s);
    } else {
      loop.Add(snare, b0 + 3, 0.42f);
    }
    for (int e = 0; e < 8; ++e) {
      if (fill && e >= 4) break;
      const bool open = e == 7 && bar % 2 == 1;
      loop.Add(open ? openHat : hat, b0 + 0.5f * e, open ? 0.09f : (e % 2 ? 0.07f : 0.11f));
    }
    if (bar >= 4) {
      const int order[] = {0, 1, 2, 1, 2, 1, 0, 1};
      for (int e = 0; e < 8; ++e) loop.Add(Pluck(harmony.chord[order[e]] + 12), b0 + 0.5f * e, 0.08f);
    }
  }
  return loop.Finish(0.55f);
}

}  // namespace sfx
