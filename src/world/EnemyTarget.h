// What the level's enemies aim at, and how their per-frame tuning meets frames of any length.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace game {

// The game manager's chosen character while it is in the world: not before the mission is accepted, nor
// while the mech is parked for the vehicle. Null without a game manager.
ih::GameObject* EnemyTarget();

// Enemy tuning values given "per frame" were set at this frame rate.
inline constexpr float kTuningFrameRate = 60;

// How many tuning frames a frame of `dt` seconds stands for.
inline float TuningFrames(float dt) {
  return dt * kTuningFrameRate;
}

// The share of the remaining way covered in `dt` seconds by a motion that covers `perFrame` of it in each
// tuning frame, so a chase closes in at the same pace whatever the display's refresh rate.
inline float ShareOfWay(float perFrame, float dt) {
  const float share = std::clamp(perFrame, 0.0f, 1.0f);
  if (share >= 1) return 1;
  return 1 - std::pow(1 - share, TuningFrames(dt));
}

}  // namespace game
