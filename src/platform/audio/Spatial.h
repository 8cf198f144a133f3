// How far-away sounds are heard: loudness falls with the distance to the listener between a source's
// minimum and maximum distance, and the sound leans toward the ear on its side.
//   Inverse (default): full volume up to minDistance, then minDistance / distance; beyond maxDistance
//                      it stays at minDistance / maxDistance.
//   Linear:            full volume up to minDistance, falling in a straight line to silence at maxDistance.
#pragma once

#include <optional>
#include <span>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace ih {

enum class Rolloff { Inverse, Linear };
std::span<const EnumName> EnumNames(Rolloff);

// Where 3D sounds are heard from.
struct ListenerPose {
  Vec3 position{0};
  Vec3 right{1, 0, 0};
};

struct SpatialMix {
  float gain = 1;  // 0..1
  float pan = 0;   // -1 all left .. 1 all right
};

// How far a fully panned sound still reaches the other ear: panning never silences a side completely.
inline constexpr float kPanWidth = 0.7f;
// Distances are measured from at least this far, so a minimum distance of 0 does not silence everything.
inline constexpr float kSmallestDistance = 0.01f;

float DistanceGain(float distance, float minDistance, float maxDistance, Rolloff rolloff);

// Mix of a sound at `source` blended between 2D (spatialBlend 0: full volume, centred) and 3D (1).
// Without a listener every sound is heard as 2D.
SpatialMix Spatialize(Vec3 source, const std::optional<ListenerPose>& listener, float spatialBlend,
                      float minDistance, float maxDistance, Rolloff rolloff);

}  // namespace ih
