// A won level is paid into "TotalScore" and recorded in the save file as two writes to two files. A game
// killed at any moment of the win keeps each file whole, and never pays a win it did not record: the
// completion is saved first, so a kill between the two keeps the stars and the unlock and loses at most
// that one reward.
#include <gtest/gtest.h>

#include <memory>

#include "LevelFixture.h"
#include "frontend/LevelDataFile.h"
#include "frontend/LevelManger.h"
#include "frontend/StoredSettings.h"
#include "frontend/privacy.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/persist/Database.h"
#include "support/KillBeforeWrite.h"
#include "support/TempFolder.h"

namespace game::test {
namespace {

using namespace ih;

constexpr int kBalanceBefore = 1000;

// The progress before the win: level 1 chosen on its icon and playable, nothing completed yet.
void StoreProgressBeforeTheWin(const std::string& folder) {
  LevelData data;
  data.Stars.assign(3, 0);
  data.Levels = {true, false, false};
  data.IsGameStartedFirstTime = false;
  ASSERT_TRUE(LevelDataFile(folder).Save(data));
  SettingsStore settings(std::make_shared<Database>(folder));
  ASSERT_TRUE(settings.SetInt(keys::Policy, privacy::kAgreed));
  ASSERT_TRUE(settings.SetInt("CurrentLevel", 1));
  ASSERT_TRUE(settings.SetInt("Complete", 1));
  ASSERT_TRUE(settings.SetInt("PlayerIndex", 0));
  ASSERT_TRUE(settings.SetInt("TotalScore", kBalanceBefore));
}

// In the child: the level selection's manager of the run, then level 1 won and paid.
bool WinLevelOne(const std::string& folder) {
  RegisterLevelTestTypes();
  ih::test::TestRuntime t("level");
  t->AddService(std::make_unique<DataFolder>(folder));
  t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>(folder)));
  t->AddService(std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
  GameObject* selection = t->CreateObject("LevelSelection");
  selection->SetActive(false);
  selection->AddComponent<LevelManger>()->TotalLevels = 3;
  selection->SetActive(true);
  if (!t->LoadSceneNow("Level")) return false;
  t.Frames(1, 0.125f);
  MyGameManager::instance->PostLevelUp();
  return true;
}

TEST(WinCrashTest, AKilledWinKeepsBothFilesWholeAndPaysOnlyARecordedWin) {
  SetLogToStderr(false);
  ih::test::TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(StoreProgressBeforeTheWin(folder.Path()));

  int untouched = 0, recordedOnly = 0, recordedAndPaid = 0;
  const int kills = ih::test::KillBeforeEachWrite(
      [&] { return WinLevelOne(folder.Path()); },
      [&](int n) {
        const std::optional<LevelData> saved = LevelDataFile(folder.Path()).Load();
        ASSERT_TRUE(saved) << "killed before write " << n << ": the save file cannot be read";
        const bool recorded = saved->Stars[0] == 3 && saved->Levels[1];
        EXPECT_TRUE(recorded || (saved->Stars[0] == 0 && !saved->Levels[1])) << "write " << n;
        const int balance = SettingsStore(std::make_shared<Database>(folder.Path())).GetInt("TotalScore");
        const bool paid = balance != kBalanceBefore;
        EXPECT_TRUE(!paid || recorded) << "killed before write " << n << ": paid " << balance
                                       << " for a win the save file does not hold";
        untouched += !recorded && !paid;
        recordedOnly += recorded && !paid;
        recordedAndPaid += recorded && paid;
        ASSERT_NO_FATAL_FAILURE(StoreProgressBeforeTheWin(folder.Path()));
      });
  SetLogToStderr(true);
  EXPECT_GT(untouched, 0);
  EXPECT_GT(recordedAndPaid + recordedOnly, 0) << "no kill came after the save";
  RecordProperty("kills", kills);
}

}  // namespace
}  // namespace game::test
