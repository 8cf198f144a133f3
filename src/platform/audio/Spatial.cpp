/*
 * Computes how loud and how far to one side a sound is heard, from positions alone and without
 * stored state. Spatialize measures the offset to the listener, takes the loudness from
 * DistanceGain and blends both results towards plain 2D.
 */
#include "platform/audio/Spatial.h"

#include <algorithm>
#include <cmath>

namespace ih {

std::span<const EnumName> EnumNames(Rolloff) {
  static constexpr EnumName kNames[] = {{"Inverse", static_cast<int>(Rolloff::Inverse)},
                                        {"Linear", static_cast<int>(Rolloff::Linear)}};
  return kNames;
}

float DistanceGain(float distance, float minDistance, float maxDistance, Rolloff rolloff) {
  const float near = std::max(std::isfinite(minDistance) ? minDistance : 1.0f, kSmallestDistance);
  // A maximum below the minimum, or not finite, collapses to near; Inverse then gives 1 at every
  // distance.
  const float far = std::max(std::isfinite(maxDistance) ? maxDistance : near, near);
  if (!(distance > near)) return 1;  // also a NaN distance: better heard than lost
  const float d = std::min(distance, far);
  if (rolloff == Rolloff::Linear) return far > near ? (far - d) / (far - near) : 0.0f;
  // Past far the gain stops falling instead of reaching zero: with 1 and 500 it stays at 0.002.
  return near / d;
}

SpatialMix Spatialize(Vec3 source, const std::optional<ListenerPose>& listener, float spatialBlend,
                      float minDistance, float maxDistance, Rolloff rolloff) {
  const float blend = std::isfinite(spatialBlend) ? Clamp01(spatialBlend) : 0.0f;
  if (!listener || blend <= 0) return {};
  const Vec3 offset = source - listener->position;
  const float distance = glm::length(offset);
  const float gain3d = DistanceGain(distance, minDistance, maxDistance, rolloff);
  float side = 0;
  // A source on top of the listener has no direction, so it stays centred and the division by zero
  // is avoided.
  if (distance > 1e-4f) side = std::clamp(glm::dot(offset / distance, listener->right), -1.0f, 1.0f);
  // With blend 0.5 and a 3D gain of 0.2, the result is 0.6.
  return {Lerp(1.0f, gain3d, blend), side * kPanWidth * blend};
}

}  // namespace ih
