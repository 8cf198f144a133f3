// Frame and game time. Game time is scaled by `timeScale` (0 freezes it); unscaled time always runs.
#pragma once

#include <cstdint>

namespace ih {

struct TimeState {
  float deltaTime = 0;          // scaled time of this frame (the fixed step inside physics-step hooks)
  float unscaledDeltaTime = 0;  // real time of this frame, clamped to maximumDeltaTime
  double time = 0;              // game time at the start of this frame
  double unscaledTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.333f;
  int64_t frameCount = 0;  // frames begun so far: 0 before the first frame, 1 during it
  bool inFixedStep = false;
};

}  // namespace ih
