// Recipes of the one-shot effects. Each layers a few simple parts (a pitched body, filtered noise,
// a modal ring) with its own envelopes; levels are set by ear and the result is peak-normalised.
#include <cmath>

#include "platform/audio/sfxgen/Sounds.h"

namespace sfx {
namespace {

using Type = Biquad::Type;

// A heavy strike on armour plate: a crack of bright noise, a falling low thump and the plate's ring.
Buffer MetalImpact(uint64_t seed, float thumpFrom, float thumpTo, float noiseHz,
                   const std::vector<Partial>& ring, float ringLevel, float seconds) {
  Rng rng(seed);
  Biquad crunch;
  crunch.Set(Type::BandPass, noiseHz, 0.9f);
  Osc thump;
  return Render(seconds, [&](float t) {
    const float tick = rng.Uniform() * Percussive(t, 0.0004f, 0.005f) * 0.7f;
    const float noise = crunch.Process(rng.Uniform()) * Percussive(t, 0.001f, 0.035f) * 1.6f;
    const float body =
        thump.Next(Glide(t, thumpFrom, thumpTo, 0.045f), Wave::Sine) * Percussive(t, 0.002f, 0.13f);
    return tick + noise + body + ModalRing(ring, t) * ringLevel * Percussive(t, 0.0015f, 100.0f);
  });
}

}  // namespace

Buffer Hit1() {
  // Partials of a free plate (1 : 2.76 : 5.40 : 8.93) with a slightly detuned twin for a beating ring.
  Buffer b = MetalImpact(101, 170, 48, 3200,
                         {{410, 0.5f, 0.32f},
                          {417, 0.3f, 0.28f},
                          {1132, 0.35f, 0.2f},
                          {2214, 0.22f, 0.12f},
                          {3661, 0.12f, 0.07f}},
                         0.55f, 0.9f);
  SoftClip(b, 1.6f);
  Finish(b, 0.9f, 0.08f);
  return b;
}

Buffer Hit2() {
  // Lower and duller than hit1, with a second, smaller clatter 40 ms after the blow.
  Buffer b = MetalImpact(
      202, 130, 38, 2200,
      {{305, 0.5f, 0.38f}, {311, 0.25f, 0.3f}, {842, 0.3f, 0.2f}, {1647, 0.2f, 0.1f}, {2723, 0.1f, 0.06f}},
      0.5f, 1.0f);
  const Buffer clatter =
      MetalImpact(203, 220, 90, 4200, {{690, 0.4f, 0.08f}, {1905, 0.2f, 0.05f}}, 0.4f, 0.3f);
  MixInto(b, clatter, 0.04f, 0.35f);
  SoftClip(b, 1.8f);
  Finish(b, 0.9f, 0.1f);
  return b;
}

Buffer Explosion() {
  Rng rng(303);
  Biquad body, rumble, debris;
  rumble.Set(Type::LowPass, 90, 0.7f);
  debris.Set(Type::BandPass, 2600, 2.0f);
  Osc sub;
  Buffer b = Render(1.6f, [&](float t) {
    const float crack = rng.Uniform() * Percussive(t, 0.0005f, 0.012f);
    // The blast's noise closes from a bright roar to a dull rumble as it decays.
    body.Set(Type::LowPass, 140 + 3600 * std::exp(-t / 0.16f), 0.8f);
    const float roar = body.Process(rng.Uniform()) * Percussive(t, 0.004f, 0.32f) * 1.4f;
    const float low = rumble.Process(rng.Uniform()) * Percussive(t, 0.02f, 0.6f) * 5.0f *
                      (1.0f + 0.3f * std::sin(2 * kPi * 6.5f * t));
    const float boom = sub.Next(Glide(t, 75, 30, 0.35f), Wave::Sine) * Percussive(t, 0.006f, 0.45f);
    const float sparkChance = 0.003f * std::exp(-t / 0.45f);
    const float spark = debris.Process(rng.Unit() < sparkChance ? rng.Uniform() * 6 : 0);
    return crack * 0.9f + roar + low + boom * 0.9f + spark * 0.35f;
  });
  SoftClip(b, 2.2f);
  Reverb(b, 0.8f, 0.18f);
  Finish(b, 0.92f, 0.25f);
  return b;
}

Buffer Shot() {
  Rng rng(404);
  Osc zap, zapSub, boom;
  Biquad tone, air;
  air.Set(Type::HighPass, 2500, 0.7f);
  Buffer b = Render(0.45f, [&](float t) {
    const float hz = Glide(t, 1900, 150, 0.05f);
    tone.Set(Type::LowPass, Glide(t, 7000, 700, 0.07f), 1.4f);
    const float beam = tone.Process(zap.Next(hz, Wave::Saw) + 0.4f * zapSub.Next(hz * 0.5f, Wave::Square)) *
                       Percussive(t, 0.001f, 0.09f);
    const float kick = boom.Next(Glide(t, 150, 48, 0.05f), Wave::Sine) * Percussive(t, 0.001f, 0.1f);
    const float blast = air.Process(rng.Uniform()) * Percussive(t, 0.0005f, 0.02f);
    return beam * 0.55f + kick * 0.9f + blast * 0.45f;
  });
  Reverb(b, 0.3f, 0.15f);
  Finish(b, 0.85f, 0.08f);
  return b;
}

namespace {

// A bright mallet bell: frequency modulation at twice the pitch, its brightness fading faster than its level.
Buffer Bell(float hz, float decay) {
  Osc mod, shimmer;
  return Render(decay * 4, [&](float t) {
    const float index = 0.3f + 2.2f * std::exp(-t / 0.12f);
    const float m = mod.Next(hz * 2, Wave::Sine) * index;
    const float c = std::sin(2 * kPi * hz * t + m);
    const float octave = shimmer.Next(hz * 2, Wave::Sine) * 0.2f * std::exp(-t / (decay * 0.5f));
    return (c + octave) * Percussive(t, 0.002f, decay);
  });
}

// A soft brass-like chord tone for held notes.
Buffer Horn(float hz, float length, float cutoff, float vibrato) {
  Osc a(0.0f), b(0.37f);
  Biquad lp;
  return Render(length + 0.5f, [&](float t) {
    const float wobble = 1.0f + vibrato * std::sin(2 * kPi * 5.5f * t) * std::min(1.0f, t / 0.3f);
    const float env = Gate(t, 0.03f, length, 0.09f);
    lp.Set(Type::LowPass, cutoff * (0.45f + 0.55f * env), 0.9f);
    return lp.Process(a.Next(hz * wobble, Wave::Saw) * 0.6f +
                      b.Next(hz * 1.003f * wobble, Wave::Square) * 0.3f) *
           env;
  });
}

}  // namespace

Buffer Win() {
  Buffer b = Silence(2.2f);
  // C major: a rising arpeggio, a pickup and the held tonic chord over a low C.
  const struct {
    float at, note, decay, gain;
  } bells[] = {{0.00f, 72, 0.3f, 0.8f},  {0.11f, 76, 0.3f, 0.8f}, {0.22f, 79, 0.3f, 0.8f},
               {0.33f, 84, 0.35f, 0.9f}, {0.50f, 79, 0.2f, 0.6f}, {0.62f, 84, 0.9f, 1.0f},
               {0.62f, 88, 0.8f, 0.6f},  {0.62f, 76, 0.8f, 0.5f}};
  for (const auto& n : bells) MixInto(b, Bell(MidiToHz(n.note), n.decay), n.at, n.gain * 0.3f);
  for (float note : {48.0f, 60.0f, 64.0f, 67.0f})
    MixInto(b, Horn(MidiToHz(note), 1.0f, 2200, 0.003f), 0.62f, 0.12f);
  Reverb(b, 1.2f, 0.3f);
  Finish(b, 0.85f, 0.3f);
  return b;
}

Buffer Click() {
  Rng rng(606);
  Osc high, low;
  Biquad tickFilter;
  tickFilter.Set(Type::HighPass, 4000, 0.7f);
  Buffer b = Render(0.05f, [&](float t) {
    return high.Next(2100, Wave::Sine) * Percussive(t, 0.0005f, 0.006f) +
           low.Next(1050, Wave::Sine) * Percussive(t, 0.0005f, 0.012f) * 0.5f +
           tickFilter.Process(rng.Uniform()) * Percussive(t, 0.0002f, 0.002f) * 0.4f;
  });
  Finish(b, 0.6f, 0.01f);
  return b;
}

namespace {

// A blow landing on a body: a slap, a short muffled burst and a falling thud.
Buffer Blow(uint64_t seed, float thudFrom, float thudTo, float thudDecay, float bodyHz, float seconds) {
  Rng rng(seed);
  Biquad slapFilter, bodyFilter;
  slapFilter.Set(Type::HighPass, 1500, 0.7f);
  bodyFilter.Set(Type::LowPass, bodyHz, 0.8f);
  Osc thud;
  return Render(seconds, [&](float t) {
    return slapFilter.Process(rng.Uniform()) * Percussive(t, 0.0005f, 0.008f) * 0.6f +
           bodyFilter.Process(rng.Uniform()) * Percussive(t, 0.002f, 0.05f) * 1.8f +
           thud.Next(Glide(t, thudFrom, thudTo, 0.03f), Wave::Sine) * Percussive(t, 0.002f, thudDecay);
  });
}

// Air rushing past a limb: noise through a band-pass that opens and closes with the swing.
Buffer Whoosh(uint64_t seed, float seconds, float lowHz, float highHz) {
  Rng rng(seed);
  Biquad band, overtone;
  return Render(seconds, [&](float t) {
    const float phase = std::sin(kPi * std::min(t / seconds, 1.0f));
    band.Set(Type::BandPass, lowHz + (highHz - lowHz) * std::pow(phase, 1.5f), 1.3f);
    overtone.Set(Type::BandPass, 2.0f * (lowHz + (highHz - lowHz) * phase), 2.0f);
    const float noise = rng.Uniform();
    return (band.Process(noise) + 0.3f * overtone.Process(noise)) * phase * phase;
  });
}

}  // namespace

Buffer Punch() {
  Buffer b = Blow(707, 210, 55, 0.09f, 900, 0.35f);
  SoftClip(b, 2.0f);
  Finish(b, 0.9f, 0.05f);
  return b;
}

Buffer Kick() {
  // A short swing of the leg, then a heavier, lower blow than the punch.
  Buffer b = Silence(0.6f);
  MixInto(b, Whoosh(808, 0.14f, 500, 1700), 0.0f, 0.45f);
  MixInto(b, Blow(809, 190, 42, 0.13f, 700, 0.45f), 0.12f, 1.0f);
  SoftClip(b, 2.0f);
  Finish(b, 0.9f, 0.06f);
  return b;
}

Buffer Swing() {
  Buffer b = Whoosh(909, 0.4f, 350, 1900);
  Finish(b, 0.75f, 0.03f);
  return b;
}

Buffer Footstep() {
  Rng rng(1010);
  Osc thump, servo;
  Biquad ground, hiss, servoTone;
  ground.Set(Type::LowPass, 400, 0.8f);
  hiss.Set(Type::BandPass, 5000, 0.8f);
  servoTone.Set(Type::LowPass, 1200, 0.7f);
  const std::vector<Partial> clank{
      {262, 0.4f, 0.08f}, {694, 0.3f, 0.06f}, {1330, 0.2f, 0.04f}, {2108, 0.1f, 0.03f}};
  Buffer b = Render(0.7f, [&](float t) {
    const float foot = thump.Next(Glide(t, 95, 36, 0.05f), Wave::Sine) * Percussive(t, 0.003f, 0.16f);
    const float dirt = ground.Process(rng.Uniform()) * Percussive(t, 0.002f, 0.06f) * 1.5f;
    const float metal = t > 0.012f ? ModalRing(clank, t - 0.012f) * 0.35f : 0.0f;
    // The leg's hydraulics settle after the foot lands.
    const float settle = Gate(t - 0.12f, 0.04f, 0.14f, 0.05f);
    const float air = hiss.Process(rng.Uniform()) * settle * 0.12f;
    const float whine = servoTone.Process(servo.Next(Glide(t, 200, 320, 0.2f), Wave::Saw)) * settle * 0.06f;
    return foot + dirt + metal + air + whine;
  });
  SoftClip(b, 1.5f);
  Finish(b, 0.85f, 0.08f);
  return b;
}

Buffer Hurt() {
  Rng rng(1111);
  Osc buzz, growl;
  Biquad voice, sparks;
  voice.Set(Type::BandPass, 1100, 2.0f);
  sparks.Set(Type::HighPass, 3000, 0.7f);
  const std::vector<Partial> dent{{610, 0.4f, 0.08f}, {1680, 0.2f, 0.05f}};
  Buffer b = Render(0.45f, [&](float t) {
    const float hz = Glide(t, 540, 250, 0.15f) * (1.0f + 0.05f * std::sin(2 * kPi * 28 * t));
    const float cry = voice.Process(buzz.Next(hz, Wave::Saw) + 0.5f * growl.Next(hz * 0.5f, Wave::Square)) *
                      Percussive(t, 0.005f, 0.15f) * 2.0f;
    const float crackle =
        sparks.Process(rng.Unit() < 0.02f ? rng.Uniform() * 4 : 0) * Percussive(t, 0.0f, 0.1f);
    return cry + ModalRing(dent, t) * 0.5f + crackle * 0.3f;
  });
  SoftClip(b, 1.4f);
  Finish(b, 0.85f, 0.06f);
  return b;
}

Buffer Die() {
  Rng rng(1212);
  Osc motor, subMotor;
  Biquad tone, sparks;
  sparks.Set(Type::BandPass, 2800, 1.0f);
  // The machine powers down (pitch and brightness sink together), then the hull hits the ground.
  Buffer b = Render(1.7f, [&](float t) {
    const float hz = 35 + 300 * std::exp(-t / 0.45f);
    tone.Set(Type::LowPass, 180 + 3200 * std::exp(-t / 0.35f), 1.2f);
    const float power =
        tone.Process(motor.Next(hz, Wave::Saw) + 0.6f * subMotor.Next(hz * 0.5f, Wave::Square)) *
        Gate(t, 0.01f, 1.0f, 0.2f);
    const float sparkChance = 0.004f * std::exp(-t / 0.6f);
    const float spark = sparks.Process(rng.Unit() < sparkChance ? rng.Uniform() * 10 : 0);
    const float fading = 0.45f + 0.55f * std::exp(-t / 0.5f);
    return power * 0.6f * fading + spark * 0.4f;
  });
  MixInto(b, Blow(1213, 120, 32, 0.22f, 500, 0.5f), 1.15f, 0.9f);
  Reverb(b, 0.6f, 0.2f);
  SoftClip(b, 1.3f);
  Finish(b, 0.9f, 0.15f);
  return b;
}

Buffer Fail() {
  // Four muted horn notes sinking by semitones, the last one held with a slow vibrato.
  Buffer b = Silence(2.0f);
  const struct {
    float at, note, length;
  } notes[] = {{0.00f, 67, 0.28f}, {0.36f, 66, 0.28f}, {0.72f, 65, 0.28f}, {1.08f, 64, 0.7f}};
  for (const auto& n : notes) {
    const bool last = n.length > 0.5f;
    MixInto(b, Horn(MidiToHz(n.note), n.length, 1600, last ? 0.008f : 0.0f), n.at, 0.5f);
    MixInto(b, Horn(MidiToHz(n.note - 12), n.length, 900, 0.0f), n.at, 0.25f);
  }
  Reverb(b, 0.7f, 0.2f);
  Finish(b, 0.8f, 0.2f);
  return b;
}

}  // namespace sfx
