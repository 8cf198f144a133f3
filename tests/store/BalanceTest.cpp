// A balance stored as something it cannot be read from is kept aside before a reward or a payment writes
// over it, and the log says so once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "store/Balance.h"
#include "support/TempFolder.h"

namespace game::test {
namespace {

// Writes through SQLite directly, so a column can hold a value that an int setter could not put
// there. The ASSERT macros need a void function, and a failure returns from this helper only, not
// from the test that called it.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Both stores work on one database. It is declared first because members are built in declaration
// order and the two stores take it.
struct Stores {
  explicit Stores(const std::string& folder)
      : database(std::make_shared<ih::Database>(folder)), settings(database), currency(database) {}
  std::shared_ptr<ih::Database> database;
  ih::SettingsStore settings;
  ih::CurrencyStore currency;
};

TEST(BalanceTest, AnUnreadableBalanceIsKeptAsideBeforeARewardWritesOverIt) {
  struct Case {
    const char* what;
    bool score;
    const char* sql;  // puts the unreadable value in place
    const char* kept;
  };
  // An int ends at 2147483647 and -2147483648, so 5000000000 and -9000000000 both fall outside it.
  const Case cases[] = {
      {"score as text", true, "UPDATE settings SET value = 'lots' WHERE key = 'TotalScore'", "lots"},
      {"score beyond an int", true, "UPDATE settings SET value = 5000000000 WHERE key = 'TotalScore'",
       "5000000000"},
      {"score as a fraction", true, "UPDATE settings SET value = 2.5 WHERE key = 'TotalScore'", "2.5"},
      {"cash as text", false, "UPDATE currency SET balance = 'plenty' WHERE name = 'cash'", "plenty"},
      {"cash beyond an int", false, "UPDATE currency SET balance = -9000000000 WHERE name = 'cash'",
       "-9000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ih::test::TempFolder folder;
    {
      // UPDATE changes only rows that exist, so both balances are stored first. The block closes
      // this database before the SQL runs on its file.
      Stores stores(folder.Path());
      stores.settings.SetInt("TotalScore", 1);
      stores.currency.SetBalance("cash", 1);
    }
    RunSql(folder.File(ih::Database::kFileName), c.sql);

    Stores stores(folder.Path());
    ih::LogCapture log;
    KeepUnreadableBalancesAside(stores.settings, stores.currency);
    const Balance balance = c.score ? Balance::Score(stores.settings) : Balance::Cash(stores.currency);
    // An unreadable balance counts as 0, so the sum is 0 + 100, and the write replaces the bad
    // value.
    EXPECT_EQ(balance.Add(100), 100);  // the next reward
    // The balance now reads as 100, so this second call must add no line to the log.
    KeepUnreadableBalancesAside(stores.settings, stores.currency);

    ASSERT_EQ(log.Count("kept as the stored setting"), 1) << testing::PrintToString(log.lines);
    const std::string line = log.lines[0];
    // The full key is known only from the log: it starts with the balance's name and ends before
    // the closing quote.
    const std::string key = line.substr(line.find(balance.name() + ".unreadable-"));
    const std::string keyName = key.substr(0, key.find('"'));
    EXPECT_EQ(stores.settings.GetString(keyName), c.kept);
  }
}

TEST(BalanceTest, AReadableBalanceIsLeftAsItIs) {
  Stores stores("");
  stores.settings.SetInt("TotalScore", 250);
  ih::LogCapture log;
  KeepUnreadableBalancesAside(stores.settings, stores.currency);  // cash was never stored
  EXPECT_EQ(Balance::Score(stores.settings).Read(), 250);
  // A balance that was never stored reads as 0 and does not count as unreadable.
  EXPECT_EQ(Balance::Cash(stores.currency).Read(), 0);
  EXPECT_TRUE(log.lines.empty()) << testing::PrintToString(log.lines);
}

}  // namespace
}  // namespace game::test
