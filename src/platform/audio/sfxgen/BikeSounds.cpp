// Recipes of the hover-bike's loops: the hum it idles with, the turbine it drives with and the wind of
// its speed. The game blends the three by the bike's speed and throttle, so each must loop without a seam.
#include <cmath>

#include "platform/audio/sfxgen/Sounds.h"

namespace sfx {
namespace {
using Type = Biquad::Type;
}  // namespace

Buffer BikeIdle() {
  // A low hover hum: a soft saw and its octave, throbbing six times a second, with a faint whistle of
  // air through the pods. Whole-number frequencies fill the second exactly.
  Rng rng(1401);
  Osc hum, octave, throb;
  Biquad body, whistle;
  body.Set(Type::LowPass, 320, 0.9f);
  whistle.Set(Type::BandPass, 2600, 4.0f);
  Buffer b = RenderLoop(1.0f, 0.08f, [&](float) {
    const float pulse = 0.75f + 0.25f * throb.Next(6, Wave::Sine);
    const float tone = body.Process(hum.Next(50, Wave::Saw)) + 0.45f * octave.Next(100, Wave::Sine);
    const float air = whistle.Process(rng.Uniform()) * 0.12f;
    return tone * pulse + air;
  });
  Normalize(b, 0.7f);
  return b;
}

Buffer BikeDrive() {
  // The turbine at work: two saws a fifth apart through a resonant band, a rough rumble of filtered noise
  // under them and a quick flutter of the blades.
  Rng rng(1402);
  Osc low, fifth, high, flutter;
  Biquad band, rumble;
  band.Set(Type::BandPass, 950, 2.2f);
  rumble.Set(Type::LowPass, 700, 0.8f);
  Buffer b = RenderLoop(1.0f, 0.08f, [&](float) {
    const float blades = 0.85f + 0.15f * flutter.Next(30, Wave::Triangle);
    const float turbine = band.Process(low.Next(180, Wave::Saw) + 0.7f * fifth.Next(270, Wave::Saw));
    const float sheen = 0.18f * high.Next(720, Wave::Sine);
    const float roar = rumble.Process(rng.Uniform()) * 0.5f;
    return (turbine + sheen) * blades + roar;
  });
  SoftClip(b, 1.6f);
  Normalize(b, 0.7f);
  return b;
}

Buffer Wind() {
  // Rushing air: noise through a band that drifts up and down once every two seconds, with a thin hiss.
  Rng rng(1403);
  Biquad gust, hiss;
  hiss.Set(Type::HighPass, 4000, 0.7f);
  Buffer b = RenderLoop(2.0f, 0.15f, [&](float t) {
    gust.Set(Type::BandPass, 650 + 350 * std::sin(kPi * t), 0.9f);
    return gust.Process(rng.Uniform()) + 0.15f * hiss.Process(rng.Uniform());
  });
  Normalize(b, 0.6f);
  return b;
}

}  // namespace sfx
