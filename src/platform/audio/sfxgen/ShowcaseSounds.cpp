// Recipes of the showcase scenes' sounds: the creature's roar and the mech's leap.
#include <cmath>

#include "platform/audio/sfxgen/Sounds.h"

namespace sfx {

using Type = Biquad::Type;

Buffer Roar() {
  // A throat of two detuned saws sliding up and back down, shaped by a vowel-like band and a growl tremor,
  // over breathy noise.
  Rng rng(1101);
  Osc a(0.0f), b(0.41f), sub;
  Biquad throat, vowel, breath;
  breath.Set(Type::BandPass, 900, 0.8f);
  Buffer out = Render(1.9f, [&](float t) {
    const float env = Gate(t, 0.18f, 1.15f, 0.45f);
    const float pitch = 62 + 30 * std::sin(kPi * std::min(1.0f, t / 1.4f));
    const float growl = 1.0f + 0.35f * std::sin(2 * kPi * 23 * t) * env;
    const float voice = (a.Next(pitch * growl, Wave::Saw) + 0.8f * b.Next(pitch * 1.013f, Wave::Saw)) * 0.5f;
    throat.Set(Type::LowPass, 700 + 900 * env, 1.1f);
    vowel.Set(Type::BandPass, 420 + 260 * std::sin(kPi * std::min(1.0f, t / 1.6f)), 2.5f);
    const float shaped = throat.Process(voice) * 0.7f + vowel.Process(voice) * 1.6f;
    const float air = breath.Process(rng.Uniform()) * 0.5f;
    const float chest = sub.Next(pitch * 0.5f, Wave::Sine) * 0.6f;
    return (shaped + air + chest) * env;
  });
  SoftClip(out, 2.5f);
  Reverb(out, 0.9f, 0.25f);
  RemoveDc(out);
  FadeEdges(out, 0.002f, 0.3f);
  Normalize(out, 0.9f);
  return out;
}

Buffer MechLeap() {
  // Hydraulics let go: a rising hiss of air, a servo whine climbing with it, then the thump of the push.
  Rng rng(1202);
  Biquad hiss;
  Osc whine, thump;
  Buffer out = Render(0.9f, [&](float t) {
    hiss.Set(Type::BandPass, 1200 + 5000 * std::min(1.0f, t / 0.25f), 1.2f);
    const float air = hiss.Process(rng.Uniform()) * Gate(t, 0.12f, 0.15f, 0.35f) * 1.4f;
    const float servo = whine.Next(Glide(t, 240, 900, 0.12f), Wave::Triangle) * Gate(t, 0.05f, 0.18f, 0.2f);
    const float push = t < 0.2f ? 0
                                : thump.Next(Glide(t - 0.2f, 110, 40, 0.06f), Wave::Sine) *
                                      Percussive(t - 0.2f, 0.002f, 0.16f);
    return air + servo * 0.25f + push * 1.1f;
  });
  Reverb(out, 0.35f, 0.15f);
  RemoveDc(out);
  FadeEdges(out, 0.001f, 0.15f);
  Normalize(out, 0.85f);
  return out;
}

}  // namespace sfx
