#include "player/BikeTuning.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kStatLow = 50, kStatHigh = 75;
constexpr float kLeanLow = 3, kLeanHigh = 7;

float Held(float value, float low, float high) {
  return value >= low && value <= high ? value : value > high ? high : low;  // NaN reads as the low end
}

}  // namespace

IAPItem BaseBikeStats() {
  IAPItem stats;
  stats.speed = stats.weight = stats.inAirSpeed = stats.wheelieSpeed = kStatLow;
  stats.leanSpeed = kLeanLow;
  return stats;
}

bool StatsInRange(const IAPItem& s) {
  const auto in = [](float v, float low, float high) { return v >= low && v <= high; };
  return in(s.speed, kStatLow, kStatHigh) && in(s.weight, kStatLow, kStatHigh) &&
         in(s.inAirSpeed, kStatLow, kStatHigh) && in(s.wheelieSpeed, kStatLow, kStatHigh) &&
         in(s.leanSpeed, kLeanLow, kLeanHigh);
}

BikeTuning TuneBike(const IAPItem& stats) {
  const float speed = Held(stats.speed, kStatLow, kStatHigh);
  const float weight = Held(stats.weight, kStatLow, kStatHigh);
  const float air = Held(stats.inAirSpeed, kStatLow, kStatHigh);
  const float wheelie = Held(stats.wheelieSpeed, kStatLow, kStatHigh);
  const float lean = Held(stats.leanSpeed, kLeanLow, kLeanHigh);
  // Share of the way from the lowest stat to the highest, for the handling that grows with weight.
  const float heavy = (weight - kStatLow) / (kStatHigh - kStatLow);
  BikeTuning t;
  t.topSpeed = 0.28f * speed;      // 14 to 21 m/s
  t.acceleration = 0.13f * speed;  // 6.5 to 9.75 m/s²: about two seconds to top speed
  t.downforce = 3 + 4 * heavy;     // 3 to 7 m/s²
  t.grip = 5 + 4 * heavy;          // 5 to 9 per second
  t.springDamping = 0.45f + 0.4f * heavy;
  t.airTurnRate = 0.04f * air;      // 2 to 3 rad/s
  t.wheelieAngle = 0.5f * wheelie;  // 25 to 37.5 degrees
  t.wheelieRate = 0.08f * wheelie;  // 4 to 6 per second
  t.leanRate = 1.2f * lean;         // 3.6 to 8.4 per second
  return t;
}

}  // namespace game
