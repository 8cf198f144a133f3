// Recipes of the fight's sounds: enemy gunfire, the car's cannon, bullet impacts, the helicopter's rotor
// and its crash, and the blows the characters' clips call out. Same building blocks as Effects.cpp.
#include <cmath>

#include "platform/audio/sfxgen/Sounds.h"

namespace sfx {
namespace {

using Type = Biquad::Type;

// A single report of a small gun: a sharp crack, a short burst of bright noise and a low pop.
Buffer Report(uint64_t seed, float crackHz, float popFrom, float popTo, float tail) {
  Rng rng(seed);
  Biquad crack, body;
  crack.Set(Type::HighPass, crackHz, 0.7f);
  Osc pop;
  return Render(tail, [&](float t) {
    body.Set(Type::LowPass, 400 + 5000 * std::exp(-t / 0.03f), 0.9f);
    const float snap = crack.Process(rng.Uniform()) * Percussive(t, 0.0003f, 0.01f);
    const float burst = body.Process(rng.Uniform()) * Percussive(t, 0.001f, 0.05f) * 1.3f;
    const float low = pop.Next(Glide(t, popFrom, popTo, 0.03f), Wave::Sine) * Percussive(t, 0.001f, 0.06f);
    return snap * 0.8f + burst + low * 0.8f;
  });
}

// A blow on armour, pitched by the limb: a slap, a muffled burst, a falling thud and a short metal ring.
Buffer ArmourBlow(uint64_t seed, float thudFrom, float thudTo, float ringHz, float seconds) {
  Rng rng(seed);
  Biquad slap, body;
  slap.Set(Type::HighPass, 1800, 0.7f);
  body.Set(Type::LowPass, 850, 0.8f);
  Osc thud;
  const std::vector<Partial> ring{{ringHz, 0.4f, 0.09f}, {ringHz * 2.76f, 0.2f, 0.05f}};
  return Render(seconds, [&](float t) {
    return slap.Process(rng.Uniform()) * Percussive(t, 0.0005f, 0.007f) * 0.6f +
           body.Process(rng.Uniform()) * Percussive(t, 0.002f, 0.05f) * 1.6f +
           thud.Next(Glide(t, thudFrom, thudTo, 0.03f), Wave::Sine) * Percussive(t, 0.002f, 0.1f) +
           ModalRing(ring, t) * 0.25f;
  });
}

}  // namespace

Buffer EnemyShot() {
  Buffer b = Report(1301, 3500, 260, 90, 0.3f);
  Reverb(b, 0.25f, 0.12f);
  Finish(b, 0.8f, 0.06f);
  return b;
}

Buffer Cannon() {
  // A heavier report with a boom underneath and the barrel's ring.
  Buffer b = Report(1302, 2200, 150, 45, 0.7f);
  Osc boom;
  const Buffer low = Render(0.7f, [&](float t) {
    return boom.Next(Glide(t, 90, 35, 0.08f), Wave::Sine) * Percussive(t, 0.002f, 0.2f);
  });
  MixInto(b, low, 0.0f, 0.8f);
  SoftClip(b, 1.8f);
  Reverb(b, 0.5f, 0.18f);
  Finish(b, 0.88f, 0.12f);
  return b;
}

Buffer BulletHit() {
  // A ricochet off metal: a tick, a bright ring that glides down a little.
  Rng rng(1303);
  Biquad grit;
  grit.Set(Type::BandPass, 4200, 1.2f);
  Osc whine;
  Buffer b = Render(0.35f, [&](float t) {
    const float tick = grit.Process(rng.Uniform()) * Percussive(t, 0.0003f, 0.012f) * 1.5f;
    const float ring = whine.Next(Glide(t, 3200, 2100, 0.12f), Wave::Sine) * Percussive(t, 0.002f, 0.06f);
    return tick + ring * 0.35f;
  });
  Finish(b, 0.7f, 0.05f);
  return b;
}

Buffer Rotor() {
  // Blade slaps at 11 a second over a turbine hum; whole numbers of both fit the second, so it loops.
  Rng rng(1304);
  Biquad chop, hum;
  chop.Set(Type::LowPass, 600, 0.9f);
  Osc turbine, turbine2;
  Buffer b = Render(1.0f, [&](float t) {
    const float phase = std::fmod(t * 11, 1.0f);
    const float slap = chop.Process(rng.Uniform()) * std::exp(-phase / 0.18f) * 1.4f;
    hum.Set(Type::BandPass, 1800, 3.0f);
    const float whine = hum.Process(turbine.Next(900, Wave::Saw) + 0.5f * turbine2.Next(1350, Wave::Saw));
    return slap + whine * 0.1f;
  });
  RemoveDc(b, true);
  Normalize(b, 0.7f);
  return b;
}

Buffer HeliDown() {
  // The turbine winds down with a falling whine, then the wreck hits the ground.
  Rng rng(1305);
  Osc turbine;
  Biquad tone, sparks;
  sparks.Set(Type::BandPass, 3000, 1.0f);
  Buffer b = Render(2.2f, [&](float t) {
    const float hz = 120 + 1100 * std::exp(-t / 0.7f);
    tone.Set(Type::LowPass, 400 + 4000 * std::exp(-t / 0.6f), 1.5f);
    const float whine = tone.Process(turbine.Next(hz, Wave::Saw)) * Gate(t, 0.01f, 1.3f, 0.3f);
    const float spark = sparks.Process(rng.Unit() < 0.004f ? rng.Uniform() * 8 : 0);
    return whine * 0.5f + spark * 0.3f;
  });
  MixInto(b, Explosion(), 1.2f, 0.9f);
  SoftClip(b, 1.5f);
  Finish(b, 0.92f, 0.2f);
  return b;
}

Buffer PunchRight() {
  Buffer b = ArmourBlow(1306, 230, 60, 520, 0.35f);
  SoftClip(b, 2.0f);
  Finish(b, 0.9f, 0.05f);
  return b;
}

Buffer PunchLeft() {
  Buffer b = ArmourBlow(1307, 200, 52, 470, 0.35f);
  SoftClip(b, 2.0f);
  Finish(b, 0.9f, 0.05f);
  return b;
}

Buffer KickHeavy() {
  Buffer b = ArmourBlow(1308, 170, 38, 330, 0.5f);
  SoftClip(b, 2.2f);
  Finish(b, 0.92f, 0.07f);
  return b;
}

}  // namespace sfx
