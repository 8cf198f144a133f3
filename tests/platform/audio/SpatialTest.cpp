// The distance model: full volume near, falling with distance, never a NaN from odd scene values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/Spatial.h"

namespace ih {
namespace {

// Checks the distance model through its two entry points, DistanceGain and Spatialize. A table
// runs DistanceGain over both rolloffs, inside, at and outside the min to max range and with
// malformed ranges. Spatialize is then run for a listener at the origin, to see how a blend factor
// scales the pan and the loss of gain together.
TEST(SpatialTest, DistanceGainFollowsItsRolloff) {
  // Inverse rolloff gives min / distance, so distance 2 with min 1 gives 0.5. Linear gives (max -
  // distance) / (max - min), so distance 6 in 1 to 11 gives 5 / 10 = 0.5.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    Rolloff rolloff;
    float distance, min, max, gain;
  } cases[] = {
      {Rolloff::Inverse, 0.5f, 1, 10, 1},
      {Rolloff::Inverse, 2, 1, 10, 0.5f},
      {Rolloff::Inverse, 10, 1, 10, 0.1f},
      {Rolloff::Inverse, 50, 1, 10, 0.1f},  // holds beyond max
      {Rolloff::Linear, 1, 1, 11, 1},
      {Rolloff::Linear, 6, 1, 11, 0.5f},
      {Rolloff::Linear, 11, 1, 11, 0},
      {Rolloff::Linear, 30, 1, 11, 0},
      // Odd values from scene files: max below min, min of zero, a lost distance.
      {Rolloff::Linear, 5, 4, 2, 0},
      {Rolloff::Inverse, 5, 4, 2, 1},
      {Rolloff::Inverse, 1, 0, 10, kSmallestDistance},
      {Rolloff::Inverse, nan, 1, 10, 1},
  };
  for (const auto& c : cases) {
    const float gain = DistanceGain(c.distance, c.min, c.max, c.rolloff);
    EXPECT_NEAR(gain, c.gain, 1e-6f) << (c.rolloff == Rolloff::Linear ? "linear" : "inverse")
                                     << " d=" << c.distance << " min=" << c.min << " max=" << c.max;
  }
}

TEST(SpatialTest, BlendAndPanStayInRange) {
  const ListenerPose ear{Vec3(0), Vec3(1, 0, 0)};
  const SpatialMix right = Spatialize(Vec3(5, 0, 0), ear, 1, 1, 500, Rolloff::Inverse);
  EXPECT_NEAR(right.pan, kPanWidth, 1e-6f);
  EXPECT_NEAR(right.gain, 0.2f, 1e-6f);
  // At blend 0.5 the gain lies halfway between the unattenuated 1 and the full 3D value 1 / 5: 0.5
  // * 1 + 0.5 * 0.2 = 0.6. The pan is halved in the same way.
  const SpatialMix half = Spatialize(Vec3(-5, 0, 0), ear, 0.5f, 1, 500, Rolloff::Inverse);
  EXPECT_NEAR(half.pan, -kPanWidth / 2, 1e-6f);
  EXPECT_NEAR(half.gain, 0.6f, 1e-6f);
  const SpatialMix onTop = Spatialize(Vec3(0), ear, 1, 1, 500, Rolloff::Inverse);
  EXPECT_EQ(onTop.pan, 0);
  EXPECT_EQ(onTop.gain, 1);
  const SpatialMix odd =
      Spatialize(Vec3(5, 0, 0), ear, std::numeric_limits<float>::quiet_NaN(), 1, 500, Rolloff::Inverse);
  EXPECT_EQ(odd.gain, 1);
}

}  // namespace
}  // namespace ih
