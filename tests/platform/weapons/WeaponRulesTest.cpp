// The rules a weapon is made of, on their own: when shots leave at even and uneven frame times, the
// magazine and its reload (completed, cut short, nothing to reload from), the spread that grows and
// recovers, and a beam's heat with its forced cool-down.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/weapons/WeaponRules.h"

namespace ih::test {
namespace {

// Frames of the given lengths with the trigger held throughout; the shots of each frame.
std::vector<int> Held(FireCycle& cycle, const std::vector<float>& frames, int available = 1000) {
  std::vector<int> shots;
  bool first = true;
  for (float dt : frames) {
    shots.push_back(cycle.Advance(dt, true, first, available));
    first = false;
  }
  return shots;
}

int Sum(const std::vector<int>& v) {
  int total = 0;
  for (int n : v) total += n;
  return total;
}

TEST(FireCycleTest, AutomaticFireKeepsItsRateWhateverTheFrameTimes) {
  // 10 shots a second for 1.25 s after the first shot: 13 shots however the time is cut into frames.
  const struct {
    const char* name;
    std::vector<float> frames;  // the first frame is the press; 1.25 s follow it
  } cases[] = {
      {"60 fps", std::vector<float>(76, 1.0f / 60)},
      {"uneven", {0.016f, 0.05f, 0.003f, 0.2f, 0.047f, 0.1f, 0.3f, 0.011f, 0.089f, 0.2f, 0.2f, 0.05f}},
      {"long frames", {0.02f, 0.3125f, 0.3125f, 0.3125f, 0.3125f}},
  };
  for (const auto& c : cases) {
    FireCycle cycle;
    cycle.rate = 10;
    const std::vector<int> shots = Held(cycle, c.frames);
    EXPECT_EQ(shots.front(), 1) << c.name << ": the press fires at once";
    EXPECT_EQ(Sum(shots), 13) << c.name;
  }
  // A long frame fires every shot that fell due in it, up to what a frame can hold.
  FireCycle cycle;
  cycle.rate = 10;
  EXPECT_EQ(Held(cycle, {0.01f, 0.35f}), (std::vector<int>{1, 3}));
  FireCycle absurd;
  absurd.rate = 1e9f;
  EXPECT_EQ(Held(absurd, {0.01f, 0.3f, 0.3f}),
            (std::vector<int>{1, FireCycle::kMostShotsPerFrame, FireCycle::kMostShotsPerFrame}));
}

TEST(FireCycleTest, TimeWithTheTriggerLetGoIsNotSavedUp) {
  FireCycle cycle;
  cycle.rate = 10;
  EXPECT_EQ(cycle.Advance(0.02f, true, true, 100), 1);
  EXPECT_EQ(cycle.Advance(2.0f, false, false, 100), 0);
  EXPECT_EQ(cycle.Advance(0.5f, true, true, 100), 1) << "one shot on the new press, not the rest's five";
  EXPECT_EQ(cycle.Advance(0.05f, true, false, 100), 0);
  EXPECT_EQ(cycle.Advance(0.05f, true, false, 100), 1);
  EXPECT_EQ(cycle.Advance(1, false, false, 100), 0);
  EXPECT_EQ(cycle.Advance(0.01f, false, true, 100), 1)
      << "a tap, pressed and let go within the frame: one shot";
  EXPECT_EQ(cycle.Advance(1, false, false, 100), 0);
}

TEST(FireCycleTest, SingleFiresOncePerPressAndAPressTooSoonWaitsForTheRate) {
  FireCycle cycle;
  cycle.mode = FireMode::Single;
  cycle.rate = 2;  // one shot each half second at most
  EXPECT_EQ(cycle.Advance(0.125f, true, true, 10), 1);
  EXPECT_EQ(cycle.Advance(1.0f, true, false, 10), 0) << "holding does not fire again";
  EXPECT_EQ(cycle.Advance(0.125f, false, false, 10), 0);
  EXPECT_EQ(cycle.Advance(0.125f, false, true, 10), 1);
  EXPECT_EQ(cycle.Advance(0.25f, false, true, 10), 0) << "too soon: kept";
  EXPECT_EQ(cycle.Advance(0.125f, false, false, 10), 0);
  EXPECT_EQ(cycle.Advance(0.125f, false, false, 10), 1) << "half a second after the last";
}

TEST(FireCycleTest, ABurstFiresItsShotsAtTheRateThenPausesAndAPressFiresAWholeBurst) {
  FireCycle cycle;
  cycle.mode = FireMode::Burst;
  cycle.rate = 16;  // 1/16 s apart
  cycle.burstCount = 3;
  cycle.burstPause = 0.375f;
  // A tap: the whole burst goes, at 64 frames a second, four frames apart.
  std::vector<int> tap{cycle.Advance(1.0f / 64, false, true, 100)};
  for (int i = 0; i < 40; ++i) tap.push_back(cycle.Advance(1.0f / 64, false, false, 100));
  EXPECT_EQ(Sum(tap), 3);
  EXPECT_EQ(tap[0], 1);
  EXPECT_EQ(tap[4], 1) << "the second shot 1/16 s later";
  EXPECT_EQ(tap[8], 1);

  // Held at uneven frames: a burst every half second (1/8 s of shots, then the pause); shots fall due at
  // 0, 1/16, 1/8, then 1/2 on, then 1 on: 1.09375 s after the first, eight of them.
  FireCycle held = cycle;
  held.Reset();
  EXPECT_EQ(Held(held, {0.25f, 0.0625f, 0.125f, 0.375f, 0.03125f, 0.5f}),
            (std::vector<int>{1, 1, 1, 2, 0, 3}));
  // Long frames keep the pause between bursts as well.
  FireCycle longFrames = cycle;
  longFrames.Reset();
  EXPECT_EQ(Held(longFrames, {0.01f, 0.333f, 0.333f}), (std::vector<int>{1, 2, 3}));
}

TEST(FireCycleTest, AnEmptyMagazineEndsABurstAndFiresNothingUntilRoundsComeBack) {
  FireCycle cycle;
  cycle.mode = FireMode::Burst;
  cycle.rate = 20;
  EXPECT_EQ(cycle.Advance(0.01f, true, true, 2), 1);
  EXPECT_TRUE(cycle.midBurst());
  EXPECT_EQ(cycle.Advance(0.2f, true, false, 1), 1) << "the last round: two of the three";
  EXPECT_FALSE(cycle.midBurst());
  EXPECT_EQ(cycle.Advance(3.0f, true, false, 0), 0);
  EXPECT_EQ(cycle.Advance(0.01f, true, false, 30), 1) << "reloaded: the held trigger fires at once, once";
}

TEST(MagazineTest, AReloadCompletesAfterItsTimeAndTakesOnlyWhatIsCarried) {
  Magazine mag;
  mag.size = 10;
  mag.carried = 14;
  mag.reloadTime = 1.5f;
  mag.Fill();
  EXPECT_FALSE(mag.StartReload()) << "full";
  mag.Spend(7);
  ASSERT_TRUE(mag.StartReload());
  EXPECT_EQ(mag.available(), 0) << "nothing fires while reloading";
  EXPECT_FALSE(mag.StartReload()) << "one at a time";
  EXPECT_FALSE(mag.Advance(0.75f));
  EXPECT_NEAR(mag.reloadProgress(), 0.5f, 1e-5f);
  EXPECT_EQ(mag.rounds(), 3) << "nothing moves before the end";
  EXPECT_TRUE(mag.Advance(0.8f));
  EXPECT_EQ(mag.rounds(), 10);
  EXPECT_EQ(mag.carriedLeft(), 7);

  mag.Spend(10);
  ASSERT_TRUE(mag.StartReload());
  mag.Advance(2);
  EXPECT_EQ(mag.rounds(), 7) << "the last seven carried";
  EXPECT_EQ(mag.carriedLeft(), 0);
  mag.Spend(1);
  EXPECT_FALSE(mag.StartReload()) << "nothing left to reload from";
}

TEST(MagazineTest, ACancelledReloadMovesNothingAndEndlessOrNoMagazinesBehave) {
  Magazine mag;
  mag.size = 4;
  mag.carried = 8;
  mag.reloadTime = 1;
  mag.Fill();
  mag.Spend(3);
  ASSERT_TRUE(mag.StartReload());
  mag.Advance(0.9f);
  mag.CancelReload();
  EXPECT_FALSE(mag.reloading());
  EXPECT_EQ(mag.rounds(), 1);
  EXPECT_EQ(mag.carriedLeft(), 8);
  EXPECT_EQ(mag.available(), 1);

  Magazine endless;
  endless.size = 5;
  endless.carried = -1;
  endless.Fill();
  for (int i = 0; i < 3; ++i) {
    endless.Spend(5);
    ASSERT_TRUE(endless.StartReload());
    endless.Advance(10);
    EXPECT_EQ(endless.rounds(), 5) << "carried without end";
  }

  Magazine none;
  none.size = 0;
  none.Fill();
  none.Spend(100);
  EXPECT_GT(none.available(), 1000) << "no magazine never runs dry";
  EXPECT_FALSE(none.StartReload());
}

TEST(SpreadTest, ItGrowsWithEachShotUpToItsMostAndShrinksBackAtItsRate) {
  Spread spread;
  spread.min = 0.5f;
  spread.max = 3;
  spread.perShot = 1;
  spread.recovery = 4;
  spread.Reset();
  EXPECT_FLOAT_EQ(spread.angle(), 0.5f);
  spread.Grow();
  spread.Grow();
  EXPECT_FLOAT_EQ(spread.angle(), 2.5f);
  spread.Grow();
  EXPECT_FLOAT_EQ(spread.angle(), 3) << "no further than its most";
  spread.Recover(0.25f);
  EXPECT_FLOAT_EQ(spread.angle(), 2);
  spread.Recover(10);
  EXPECT_FLOAT_EQ(spread.angle(), 0.5f) << "back to rest, no further";

  // Scattered shots stay inside the cone and fill it.
  Random random(3);
  spread.Grow();  // 1.5 degrees
  const Vec3 aim = glm::normalize(Vec3(0.3f, 0.1f, 1));
  float widest = 0;
  for (int i = 0; i < 2000; ++i) {
    const Vec3 shot = spread.Scatter(aim, random);
    EXPECT_NEAR(glm::length(shot), 1, 1e-5f);
    widest = std::max(widest, glm::degrees(std::acos(std::min(1.0f, glm::dot(shot, aim)))));
  }
  EXPECT_LE(widest, 1.5f + 1e-3f);
  EXPECT_GT(widest, 1.3f);
}

TEST(HeatTest, ABeamHeatsWhileItBurnsOverheatsAtTheTopAndFiresAgainOnlyOnceCooled) {
  Heat heat;
  heat.risePerSecond = 0.5f;
  heat.coolPerSecond = 0.25f;
  heat.resumeAt = 0.2f;
  EXPECT_FALSE(heat.Advance(1.0f, true));
  EXPECT_FLOAT_EQ(heat.level(), 0.5f);
  EXPECT_FALSE(heat.Advance(0.5f, false)) << "resting cools";
  EXPECT_FLOAT_EQ(heat.level(), 0.375f);
  EXPECT_FALSE(heat.Advance(1.0f, true));
  EXPECT_TRUE(heat.Advance(0.5f, true)) << "the frame it reaches the top";
  EXPECT_TRUE(heat.overheated());
  EXPECT_FLOAT_EQ(heat.level(), 1);
  // Held on while overheated: it cools as if resting and stays locked until it is down to 0.2.
  for (int i = 0; i < 25; ++i) heat.Advance(0.125f, true);
  EXPECT_TRUE(heat.overheated());
  EXPECT_FLOAT_EQ(heat.level(), 0.21875f);
  heat.Advance(0.125f, true);
  EXPECT_FALSE(heat.overheated());
  EXPECT_FALSE(heat.Advance(0.125f, true));
  EXPECT_FLOAT_EQ(heat.level(), 0.25f) << "firing again";
}

}  // namespace
}  // namespace ih::test
