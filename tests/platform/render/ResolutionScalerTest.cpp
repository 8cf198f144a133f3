// The resolution scale holding a frame time, against a simulated renderer whose frames cost a fixed part
// (the game, the interface) plus a part that follows the pixels drawn, with a little deterministic jitter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/render/ResolutionScaler.h"

namespace ih {
namespace {

constexpr float kTarget = 1.0f / 30;

struct SimulatedRenderer {
  float fixed = 0.010f;       // seconds a frame takes whatever the scale
  float fullPixels = 0.040f;  // seconds the pixels take at full resolution
  uint32_t seed = 1;

  float FrameTime(float scale) {
    seed = seed * 1664525u + 1013904223u;
    const float jitter = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.08f;  // ±4 %
    return (fixed + fullPixels * scale * scale) * (1 + jitter);
  }
};

struct Outcome {
  float scale = 1;
  int changesAtTheEnd = 0;  // in the last 300 frames
  float slowestAtTheEnd = 0;
};

Outcome Play(ResolutionScaler& scaler, SimulatedRenderer& renderer, int frames) {
  Outcome run;
  for (int f = 0; f < frames; ++f) {
    const float before = scaler.scale();
    const float time = renderer.FrameTime(before);
    scaler.Update(time);
    if (f >= frames - 300) {
      run.changesAtTheEnd += scaler.scale() != before ? 1 : 0;
      run.slowestAtTheEnd = std::max(run.slowestAtTheEnd, time);
    }
  }
  run.scale = scaler.scale();
  return run;
}

TEST(ResolutionScalerTest, LowersTheScaleUntilFramesFitTheTargetAndSettles) {
  ResolutionScaler scaler({.targetFrameTime = kTarget});
  SimulatedRenderer renderer;  // 50 ms at full resolution
  const Outcome run = Play(scaler, renderer, 1200);
  // 10 ms + 40 ms * s² fits 33 ms with 5 % to spare below s = 0.74.
  EXPECT_NEAR(0.70f, run.scale, 0.051f);
  EXPECT_LE(run.slowestAtTheEnd, kTarget * 1.05f);
  EXPECT_EQ(0, run.changesAtTheEnd) << "no swinging once settled";
}

TEST(ResolutionScalerTest, AFastRendererKeepsTheFullResolution) {
  ResolutionScaler scaler({.targetFrameTime = kTarget});
  SimulatedRenderer renderer{.fixed = 0.005f, .fullPixels = 0.020f};
  EXPECT_EQ(1.0f, Play(scaler, renderer, 600).scale);
}

TEST(ResolutionScalerTest, StopsAtTheLeastScaleWhenNothingFits) {
  ResolutionScaler scaler({.targetFrameTime = kTarget, .minScale = 0.5f});
  SimulatedRenderer renderer{.fixed = 0.040f};
  const Outcome run = Play(scaler, renderer, 600);
  EXPECT_EQ(0.5f, run.scale);
  EXPECT_EQ(0, run.changesAtTheEnd);
}

TEST(ResolutionScalerTest, ClimbsBackWhenTheLoadEases) {
  ResolutionScaler scaler({.targetFrameTime = kTarget});
  SimulatedRenderer renderer;
  ASSERT_LT(Play(scaler, renderer, 900).scale, 0.8f);
  renderer.fullPixels = 0.018f;  // a quieter part of the level: 28 ms at full resolution
  const Outcome eased = Play(scaler, renderer, 3000);
  EXPECT_EQ(1.0f, eased.scale);
  EXPECT_LE(eased.slowestAtTheEnd, kTarget);
}

TEST(ResolutionScalerTest, OneStallOrANonsenseTimeDoesNotThrowTheScaleDown) {
  ResolutionScaler scaler({.targetFrameTime = kTarget});
  SimulatedRenderer renderer{.fixed = 0.005f, .fullPixels = 0.020f};
  Play(scaler, renderer, 200);
  scaler.Update(2.0f);  // a scene load
  scaler.Update(NAN);
  scaler.Update(-1);
  EXPECT_EQ(1.0f, Play(scaler, renderer, 300).scale);
  EXPECT_EQ(0, Play(scaler, renderer, 300).changesAtTheEnd);
}

}  // namespace
}  // namespace ih
