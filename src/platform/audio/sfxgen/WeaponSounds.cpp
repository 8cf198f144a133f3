// Recipes of the weapons range's sounds: the autocannon's and the burst cannon's reports, the rocket's
// launch, the beam's hum (a loop) and its overheating hiss, a magazine changed, and a crate of planks
// splitting. Same building blocks as Combat.cpp; the hum loops as the bike's sounds do (RenderLoop).
#include <cmath>

#include "platform/audio/sfxgen/Sounds.h"

namespace sfx {
namespace {

using Type = Biquad::Type;

// A gun's report: a crack of bright noise, a body of noise closing down, and a falling thump.
Buffer Report(uint64_t seed, float crackHz, float thumpFrom, float thumpTo, float bodyDecay, float seconds) {
  Rng rng(seed);
  Biquad crack, body;
  crack.Set(Type::HighPass, crackHz, 0.7f);
  Osc thump;
  return Render(seconds, [&](float t) {
    body.Set(Type::LowPass, 300 + 4200 * std::exp(-t / 0.025f), 0.9f);
    const float snap = crack.Process(rng.Uniform()) * Percussive(t, 0.0002f, 0.008f);
    const float burst = body.Process(rng.Uniform()) * Percussive(t, 0.001f, bodyDecay) * 1.4f;
    const float low =
        thump.Next(Glide(t, thumpFrom, thumpTo, 0.025f), Wave::Sine) * Percussive(t, 0.001f, 0.07f);
    return snap * 0.9f + burst + low;
  });
}
}  // namespace

Buffer Autocannon() {
  // Short and punchy, so ten a second stay apart: a tight report and a clank of the breech.
  Buffer b = Report(1501, 2800, 180, 60, 0.035f, 0.28f);
  const std::vector<Partial> breech{{1450, 0.25f, 0.03f}, {2380, 0.15f, 0.02f}};
  const Buffer clank = Render(0.1f, [&](float t) { return ModalRing(breech, t); });
  MixInto(b, clank, 0.045f, 0.5f);
  SoftClip(b, 1.6f);
  Reverb(b, 0.3f, 0.1f);
  Finish(b, 0.8f, 0.06f);
  return b;
}

Buffer BurstShot() {
  // A heavier, deeper round with more boom: three of them make a burst.
  Buffer b = Report(1502, 1800, 130, 40, 0.06f, 0.5f);
  SoftClip(b, 2.0f);
  Reverb(b, 0.45f, 0.15f);
  Finish(b, 0.85f, 0.1f);
  return b;
}

Buffer RocketLaunch() {
  // A thud of the tube, then the motor's rushing roar rising in pitch as it leaves.
  Rng rng(1503);
  Biquad rush;
  Osc thud;
  Buffer b = Render(0.9f, [&](float t) {
    rush.Set(Type::BandPass, 500 + 1800 * (1 - std::exp(-t / 0.25f)), 1.1f);
    const float motor = rush.Process(rng.Uniform()) * Gate(t, 0.03f, 0.45f, 0.2f) * 2.2f;
    const float tube = thud.Next(Glide(t, 110, 45, 0.04f), Wave::Sine) * Percussive(t, 0.001f, 0.08f);
    return motor + tube * 1.2f;
  });
  Reverb(b, 0.5f, 0.15f);
  Finish(b, 0.85f, 0.2f);
  return b;
}

Buffer BeamHum() {
  // An electric burn to loop while the beam is on: a buzzing saw pair beating, a crackle on top.
  // Whole-number frequencies fill the second exactly.
  Rng rng(1504);
  Osc low, beat, wobble;
  Biquad buzz, crackle;
  buzz.Set(Type::BandPass, 620, 1.6f);
  crackle.Set(Type::HighPass, 3500, 0.7f);
  Buffer b = RenderLoop(1.0f, 0.08f, [&](float) {
    const float swell = 0.8f + 0.2f * wobble.Next(7, Wave::Sine);
    const float tone = buzz.Process(low.Next(120, Wave::Saw) + beat.Next(123, Wave::Saw));
    const float sparks = crackle.Process(rng.Unit() < 0.02f ? rng.Uniform() * 3 : 0);
    return tone * swell + sparks * 0.3f;
  });
  Normalize(b, 0.6f);
  return b;
}

Buffer Overheat() {
  // Steam venting and a warning tone falling away.
  Rng rng(1505);
  Biquad hiss;
  hiss.Set(Type::HighPass, 2400, 0.7f);
  Osc warn;
  Buffer b = Render(1.1f, [&](float t) {
    const float steam = hiss.Process(rng.Uniform()) * Gate(t, 0.01f, 0.5f, 0.3f);
    const float tone = warn.Next(Glide(t, 880, 330, 0.4f), Wave::Triangle) * Percussive(t, 0.005f, 0.35f);
    return steam * 0.8f + tone * 0.6f;
  });
  Finish(b, 0.75f, 0.2f);
  return b;
}

Buffer Reload() {
  // The magazine out (a slide and a clack), then in and locked (two sharper clacks).
  Buffer b = Silence(0.8f);
  const auto clack = [](uint64_t seed, float hz) {
    Rng rng(seed);
    Biquad tick;
    tick.Set(Type::BandPass, hz, 2.5f);
    const std::vector<Partial> ring{{hz * 0.7f, 0.3f, 0.025f}};
    return Render(0.12f, [&](float t) {
      return tick.Process(rng.Uniform()) * Percussive(t, 0.0003f, 0.012f) * 2 + ModalRing(ring, t);
    });
  };
  Rng rng(1506);
  Biquad slide;
  slide.Set(Type::BandPass, 1500, 1.5f);
  const Buffer scrape =
      Render(0.15f, [&](float t) { return slide.Process(rng.Uniform()) * Gate(t, 0.02f, 0.1f, 0.03f); });
  MixInto(b, scrape, 0.0f, 0.5f);
  MixInto(b, clack(1507, 1900), 0.14f, 0.8f);
  MixInto(b, clack(1508, 2600), 0.5f, 1.0f);
  MixInto(b, clack(1509, 3100), 0.62f, 0.9f);
  Finish(b, 0.7f, 0.05f);
  return b;
}

Buffer WoodBreak() {
  // Planks splitting: a sharp crack, a splintering rattle, a hollow knock of the boards.
  Rng rng(1510);
  Biquad crack, splinter;
  crack.Set(Type::BandPass, 1800, 1.2f);
  splinter.Set(Type::BandPass, 3200, 3.0f);
  Osc knock;
  Buffer b = Render(0.7f, [&](float t) {
    const float snap = crack.Process(rng.Uniform()) * Percussive(t, 0.0005f, 0.03f) * 2;
    const float rattle = splinter.Process(rng.Unit() < 0.08f * std::exp(-t / 0.2f) ? rng.Uniform() * 4 : 0);
    const float hollow = knock.Next(Glide(t, 220, 160, 0.05f), Wave::Triangle) * Percussive(t, 0.002f, 0.09f);
    return snap + rattle * 0.6f + hollow * 0.7f;
  });
  Reverb(b, 0.35f, 0.12f);
  Finish(b, 0.8f, 0.15f);
  return b;
}

}  // namespace sfx
