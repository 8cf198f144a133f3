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
#include "support/KillBeforeWrite.h"

namespace game::test {
namespace {

// Every field carries the round, so any mix of two rounds' records would show.
LevelData RoundRecord(int32_t round) {
  LevelData data;
  data.Stars.assign(20, round);
  data.highScore = round;
  data.Levels.assign(20, round % 2 == 0);
  data.Levels[0] = true;  // a record without a playable level would be mended as it is read
  data.IsGameStartedFirstTime = round % 3 == 0;
  return data;
}

TEST(LevelDataCrashTest, SaveKilledMidWriteLeavesTheOldOrTheNewRecord) {
  ih::SetLogToStderr(false);
  LevelDataTestFolder folder;
  const LevelDataFile file(folder.path());
  ASSERT_TRUE(file.Save(RoundRecord(0)));

  // The fixed seed repeats the same draws from run to run; where in a save each kill lands still
  // depends on the machine's timing.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> killAfterMicros(0, 5000);
  int32_t previous = 0;
  int newRecordsSeen = 0;
  for (int32_t round = 1; round <= 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves until it is killed and never leaves this loop, so it cannot run the rest
      // of the test or the folder's destructor, which would delete the files the parent is
      // checking.
      for (;;) file.Save(RoundRecord(round));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child makes sure it is gone before the file is read, and leaves no zombie
    // behind after each of the 200 rounds.
    ASSERT_EQ(child, ::waitpid(child, &status, 0));

    const std::optional<LevelData> loaded = file.Load();
    ASSERT_TRUE(loaded) << "no record after kill " << round;
    const int32_t found = loaded->highScore;
    ASSERT_TRUE(found == previous || found == round) << "round " << round << " found " << found;
    ASSERT_EQ(RoundRecord(found), *loaded);
    newRecordsSeen += found == round;
    // The old record need not be from the round just before: if round 5 is killed before its first
    // save takes effect, record 4 stays, and round 6 may then find 4 or 6.
    previous = found;
  }
  EXPECT_GT(newRecordsSeen, 0);  // the kills did land while saves were going on
  ih::SetLogToStderr(true);
}

TEST(LevelDataCrashTest, SaveKilledBeforeEachFileChangeLeavesTheOldOrTheNewRecord) {
  ih::SetLogToStderr(false);
  LevelDataTestFolder folder;
  const LevelDataFile file(folder.path());
  ASSERT_TRUE(file.Save(RoundRecord(1)));
  int oldSeen = 0, newSeen = 0;
  const int kills = ih::test::KillBeforeEachWrite([&] { return file.Save(RoundRecord(2)); },
                                                  [&](int n) {
                                                    // A failed ASSERT in here returns from the lambda
                                                    // alone, not from the test.
                                                    const std::optional<LevelData> loaded = file.Load();
                                                    ASSERT_TRUE(loaded) << "no record after kill " << n;
                                                    const int32_t found = loaded->highScore;
                                                    ASSERT_TRUE(found == 1 || found == 2) << "kill " << n;
                                                    ASSERT_EQ(RoundRecord(found), *loaded) << "kill " << n;
                                                    oldSeen += found == 1;
                                                    newSeen += found == 2;
                                                    // Puts record 1 back, so that the next kill again
                                                    // has an old record to tell from the new one.
                                                    ASSERT_TRUE(file.Save(RoundRecord(1)));
                                                  });
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0) << "no kill came after the rename";
  RecordProperty("kills", kills);
  // Each check that gets through adds one to exactly one of the two counters, so a check that
  // stopped early shows up as a difference here.
  EXPECT_EQ(kills, oldSeen + newSeen);
  // The check after each kill ends by saving record 1, so finding record 2 means that a save ran
  // to its end after the last check.
  EXPECT_EQ(RoundRecord(2), file.Load());
  ih::SetLogToStderr(true);
}

}  // namespace

}  // namespace game::test
