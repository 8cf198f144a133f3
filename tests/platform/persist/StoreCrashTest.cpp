// Writes killed just before each of their file-changing system calls: the store then opens healthy and
// holds the old value or the new one, never a mix, and nothing else it held is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/persist/Transaction.h"
#include "support/KillBeforeWrite.h"
#include "support/TempFolder.h"

namespace ih {
namespace {

struct Stores {
  explicit Stores(const std::string& folder)
      : database(std::make_shared<Database>(folder)), settings(database), currency(database) {}
  std::shared_ptr<Database> database;
  SettingsStore settings;
  CurrencyStore currency;
};

// What a reopened store holds: the old state, the new one, or something else.
enum class Found { Old, New, Other };

struct Write {
  const char* name;
  std::function<bool(Stores&)> write;  // changes the old state into the new one
  std::function<Found(Stores&)> look;
};

Found Either(bool isOld, bool isNew) {
  return isOld ? Found::Old : isNew ? Found::New : Found::Other;
}

const Write kWrites[] = {
    {"SetInt", [](Stores& s) { return s.settings.SetInt("TotalScore", 250); },
     [](Stores& s) {
       const int v = s.settings.GetInt("TotalScore");
       return Either(v == 100, v == 250);
     }},
    {"SetFloat", [](Stores& s) { return s.settings.SetFloat("Sensitivity", 0.25f); },
     [](Stores& s) {
       const float v = s.settings.GetFloat("Sensitivity");
       return Either(v == 0.5f, v == 0.25f);
     }},
    {"SetString", [](Stores& s) { return s.settings.SetString("ID_0", "unit-new"); },
     [](Stores& s) {
       const std::string v = s.settings.GetString("ID_0");
       return Either(v == "unit-old", v == "unit-new");
     }},
    {"DeleteKey", [](Stores& s) { return s.settings.DeleteKey("TotalScore"); },
     [](Stores& s) {
       const bool has = s.settings.HasKey("TotalScore");
       return Either(has && s.settings.GetInt("TotalScore") == 100, !has);
     }},
    {"SetBalance", [](Stores& s) { return s.currency.SetBalance("cash", 700); },
     [](Stores& s) {
       const int v = s.currency.GetBalance("cash");
       return Either(v == 1000, v == 700);
     }},
    // A purchase: the balance and the ownership flag in one transaction.
    {"BalanceAndFlagInOneTransaction",
     [](Stores& s) {
       Transaction purchase(s.settings.database());
       return s.currency.SetBalance("cash", 700) && s.settings.SetInt("Mech2", 1) && purchase.Commit();
     },
     [](Stores& s) {
       const int cash = s.currency.GetBalance("cash"), owned = s.settings.GetInt("Mech2");
       return Either(cash == 1000 && owned == 0, cash == 700 && owned == 1);
     }},
};

class StoreCrashTest : public ::testing::TestWithParam<Write> {};

// The old state, written again before each run so that every kill lands on the same change.
void WriteOldState(const std::string& folder) {
  Stores s(folder);
  ASSERT_TRUE(s.settings.SetInt("TotalScore", 100) && s.settings.SetFloat("Sensitivity", 0.5f) &&
              s.settings.SetString("ID_0", "unit-old") && s.currency.SetBalance("cash", 1000) &&
              s.settings.DeleteKey("Mech2") && s.settings.SetInt("sentinel", 42));
}

TEST_P(StoreCrashTest, KilledBeforeAnyWriteLeavesTheOldOrTheNewValue) {
  test::TempFolder folder;
  LogCapture quiet;
  ASSERT_NO_FATAL_FAILURE(WriteOldState(folder.Path()));
  const Write& write = GetParam();
  int oldSeen = 0, newSeen = 0;
  const int kills = test::KillBeforeEachWrite(
      [&] {
        Stores s(folder.Path());
        return write.write(s);
      },
      [&](int n) {
        {
          Stores s(folder.Path());
          const Found found = write.look(s);
          ASSERT_NE(found, Found::Other) << "killed before write " << n;
          ASSERT_EQ(s.settings.GetInt("sentinel"), 42) << "killed before write " << n;
          oldSeen += found == Found::Old;
          newSeen += found == Found::New;
        }
        ASSERT_FALSE(quiet.Contains("damaged")) << "killed before write " << n << ": " << quiet.lines.back();
        WriteOldState(folder.Path());
      });
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0) << "no kill came after the commit";
  RecordProperty("kills", kills);
  EXPECT_EQ(kills, oldSeen + newSeen);
  Stores s(folder.Path());
  EXPECT_EQ(write.look(s), Found::New);
}

// A fresh folder: the store is made from nothing, killed at every step of that.
TEST(StoreCrashTest, KilledWhileMakingAFreshStoreLeavesAUsableOne) {
  test::TempFolder folder;
  LogCapture quiet;
  const int kills = test::KillBeforeEachWrite(
      [&] {
        Stores s(folder.Path());
        return !s.database->InMemory() && s.currency.SetBalance("cash", 1000);
      },
      [&](int n) {
        {
          Stores s(folder.Path());
          ASSERT_FALSE(s.database->InMemory()) << "killed before write " << n;
          ASSERT_FALSE(quiet.Contains("damaged")) << "killed before write " << n;
          const int cash = s.currency.GetBalance("cash");
          ASSERT_TRUE(cash == 0 || cash == 1000) << "killed before write " << n;
          ASSERT_TRUE(s.settings.SetInt("Policy", 2)) << "killed before write " << n;
        }
        for (const char* suffix : {"", "-wal", "-shm"})
          std::remove(folder.File(std::string(Database::kFileName) + suffix).c_str());
      });
  RecordProperty("kills", kills);
  EXPECT_GT(kills, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreCrashTest, ::testing::ValuesIn(kWrites),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace ih
