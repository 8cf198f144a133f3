// What each committed stat does to the hover-bike's handling, and stats a damaged asset brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "player/BikeTuning.h"

namespace game::test {
namespace {

using Part = float BikeTuning::*;

// The test below looks only at the parts listed here, so a new tuning value has to be added for an
// unwanted change in it to be noticed.
const std::vector<Part> kAllParts = {
    &BikeTuning::topSpeed,     &BikeTuning::acceleration,  &BikeTuning::downforce,
    &BikeTuning::grip,         &BikeTuning::springDamping, &BikeTuning::airTurnRate,
    &BikeTuning::wheelieAngle, &BikeTuning::wheelieRate,   &BikeTuning::leanRate};

TEST(BikeTuningTest, EachStatRaisesItsOwnPartsOfTheHandlingAndNoOthers) {
  struct Case {
    const char* stat;
    float IAPItem::*field;
    float high;
    std::vector<Part> grows;
  } cases[] = {
      {"speed", &IAPItem::speed, 75, {&BikeTuning::topSpeed, &BikeTuning::acceleration}},
      {"ground weight",
       &IAPItem::weight,
       75,
       {&BikeTuning::downforce, &BikeTuning::grip, &BikeTuning::springDamping}},
      {"in-air rotation", &IAPItem::inAirSpeed, 75, {&BikeTuning::airTurnRate}},
      {"wheelie strength", &IAPItem::wheelieSpeed, 75, {&BikeTuning::wheelieAngle, &BikeTuning::wheelieRate}},
      {"lean speed", &IAPItem::leanSpeed, 7, {&BikeTuning::leanRate}},
  };
  const BikeTuning base = TuneBike(BaseBikeStats());
  for (const Case& c : cases) {
    // Starts again from the base stats for each case, so exactly one stat differs and any part
    // that moves is due to it.
    IAPItem stats = BaseBikeStats();
    stats.*c.field = c.high;
    const BikeTuning raised = TuneBike(stats);
    for (Part part : kAllParts) {
      const bool grows = std::find(c.grows.begin(), c.grows.end(), part) != c.grows.end();
      if (grows)
        EXPECT_GT(raised.*part, base.*part) << c.stat;
      else
        EXPECT_EQ(raised.*part, base.*part) << c.stat;
    }
  }
  // The slowest bike still outruns the running mech (7.5 m/s) twice over, yet crosses a level's arena in
  // more than a few seconds.
  EXPECT_GT(base.topSpeed, 12);
  // These are the highest values used above for all five stats, with 7 in the lean speed's place.
  EXPECT_LT(TuneBike({75, 75, 75, 75, 7, 0, 0}).topSpeed, 25);
  EXPECT_LT(TuneBike({75, 75, 75, 75, 7, 0, 0}).springDamping, 1) << "even the heaviest bike still floats";
}

TEST(BikeTuningTest, StatsOutsideWhatTheHangarSellsAreHeldToItsRanges) {
  struct Case {
    float speed, lean;
    float asSpeed, asLean;
  } cases[] = {
      {NAN, NAN, 50, 3}, {0, 0, 50, 3}, {-20, -1, 50, 3}, {1000, 99, 75, 7}, {62.5f, 4.5f, 62.5f, 4.5f}};
  for (const Case& c : cases) {
    IAPItem damaged = BaseBikeStats();
    damaged.speed = c.speed;
    damaged.leanSpeed = c.lean;
    IAPItem held = BaseBikeStats();
    held.speed = c.asSpeed;
    held.leanSpeed = c.asLean;
    EXPECT_EQ(TuneBike(held).topSpeed, TuneBike(damaged).topSpeed) << c.speed;
    EXPECT_EQ(TuneBike(held).leanRate, TuneBike(damaged).leanRate) << c.lean;
    // The speed alone tells whether the stats are in range, because in every row speed and lean
    // are both inside or both outside. NaN equals nothing, so its row expects false.
    EXPECT_EQ(c.speed == c.asSpeed, StatsInRange(damaged)) << c.speed;
  }
  EXPECT_TRUE(StatsInRange(BaseBikeStats()));
}

}  // namespace
}  // namespace game::test
