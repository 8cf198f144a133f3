// Saves killed at random moments must leave a complete record behind: the one before or the one being
// written, never an empty or half-written file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "frontend/LevelDataFile.h"
#include "frontend/LevelDataTestFolder.h"
#include "platform/core/Log.h"

namespace game::test {
namespace {

// Every field carries the round, so any mix of two rounds' records would show.
LevelData RoundRecord(int32_t round) {
  LevelData data;
  data.Stars.assign(20, round);
  data.highScore = round;
  data.Levels.assign(20, round % 2 == 0);
  data.IsGameStartedFirstTime = round % 3 == 0;
  return data;
}

TEST(LevelDataCrashTest, SaveKilledMidWriteLeavesTheOldOrTheNewRecord) {
  ih::SetLogToStderr(false);
  LevelDataTestFolder folder;
  const LevelDataFile file(folder.path());
  ASSERT_TRUE(file.Save(RoundRecord(0)));

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> killAfterMicros(0, 5000);
  int32_t previous = 0;
  int newRecordsSeen = 0;
  for (int32_t round = 1; round <= 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) file.Save(RoundRecord(round));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));

    const std::optional<LevelData> loaded = file.Load();
    ASSERT_TRUE(loaded) << "no record after kill " << round;
    const int32_t found = loaded->highScore;
    ASSERT_TRUE(found == previous || found == round) << "round " << round << " found " << found;
    ASSERT_EQ(RoundRecord(found), *loaded);
    newRecordsSeen += found == round;
    previous = found;
  }
  EXPECT_GT(newRecordsSeen, 0);  // the kills did land while saves were going on
  ih::SetLogToStderr(true);
}

}  // namespace

}  // namespace game::test
