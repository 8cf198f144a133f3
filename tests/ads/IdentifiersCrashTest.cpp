// The fifteen stored identifiers of a new configuration are written as one: a game killed at any moment
// of the write keeps the old list or the new one, never a mix.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsSequence.h"
#include "ads/AdsTypes.h"
#include "platform/core/Log.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "support/KillBeforeWrite.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace game::test {
namespace {

// With "old-" this gives "old-0" to "old-14"; the number is also the one in the entry's key, ID_0
// to ID_14.
std::vector<std::string> List(const std::string& prefix) {
  std::vector<std::string> list;
  for (int i = 0; i < 15; ++i) list.push_back(prefix + std::to_string(i));
  return list;
}

// What the store holds: 0 entries of `list` ... 15.
int EntriesOf(ih::SettingsStore& settings, const std::vector<std::string>& list) {
  // An entry counts when it matches at its own position, so the right values in the wrong order do
  // not add up to 15.
  int same = 0;
  for (int i = 0; i < 15; ++i) same += settings.GetString("ID_" + std::to_string(i)) == list[i];
  return same;
}

TEST(IdentifiersCrashTest, AKilledWriteKeepsTheOldListOrTheNew) {
  ih::SetLogToStderr(false);
  ih::test::TempFolder folder;
  const std::vector<std::string> before = List("old-"), after = List("new-");
  // The store lives just as long as the call, so it is closed before the write under test opens
  // the same folder.
  auto writeOldList = [&] {
    ih::SettingsStore settings(std::make_shared<ih::Database>(folder.Path()));
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(settings.SetString("ID_" + std::to_string(i), before[i]));
  };
  // A failed ASSERT inside the lambda returns from the lambda alone; this check stops the test
  // itself.
  ASSERT_NO_FATAL_FAILURE(writeOldList());

  int oldSeen = 0, newSeen = 0, torn = 0;
  const int kills = ih::test::KillBeforeEachWrite(
      [&] {
        RegisterAdsTypes();
        ih::test::TestRuntime t("ads");
        auto& settings =
            t->AddService(std::make_unique<ih::SettingsStore>(std::make_shared<ih::Database>(folder.Path())));
        AdsSequence* ads = t->CreateObject("Ads")->AddComponent<AdsSequence>();
        // This is the write under test. The action then reports success when all fifteen new
        // identifiers can be read back.
        ads->AdsIdsInit(after);
        return EntriesOf(settings, after) == 15;
      },
      [&](int n) {
        {
          // A new store over the folder shows what reached the disk, not what the killed run held
          // in memory. The inner block closes it before writeOldList opens its own.
          ih::SettingsStore settings(std::make_shared<ih::Database>(folder.Path()));
          // The two lists share no value. With 7 new and 8 old entries neither count reaches 15,
          // so both flags are false and the kill counts as torn.
          const bool isOld = EntriesOf(settings, before) == 15, isNew = EntriesOf(settings, after) == 15;
          EXPECT_TRUE(isOld || isNew) << "killed before write " << n << ": " << EntriesOf(settings, after)
                                      << " of 15 identifiers are new";
          oldSeen += isOld;
          newSeen += isNew;
          torn += !isOld && !isNew;
        }
        // Puts the old list back for the next kill; otherwise, after a completed write, a kill
        // that changed nothing would be counted as new.
        writeOldList();
      });
  ih::SetLogToStderr(true);
  EXPECT_EQ(torn, 0);
  // Both outcomes must turn up, or the kills did not fall on both sides of the commit and zero
  // torn lists would prove little.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0) << "no kill came after the commit";
  RecordProperty("kills", kills);
  RecordProperty("torn", torn);
}

}  // namespace
}  // namespace game::test
