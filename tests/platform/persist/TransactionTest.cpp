/*
 * Checks that writes made through two stores over one Database are kept together or dropped
 * together. Each table row runs the same purchase under a different arrangement of Transaction
 * scopes, and the parameterised test compares the run's result, the log and what a second set of
 * stores reads from the same folder. The first set must be destroyed before the folder is opened
 * again, so that the later reads come from stored data and not from live objects. A separate test
 * does a rollback and then a commit on a single set of stores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/persist/Transaction.h"
#include "support/TempFolder.h"

namespace ih {
namespace {

// A purchase as the store makes it: the balance goes down and the item is marked owned.
struct Stores {
  explicit Stores(const std::string& folder)
      : database(std::make_shared<Database>(folder)), settings(database), currency(database) {}
  bool Pay() { return currency.SetBalance("cash", 700); }
  bool Grant() { return settings.SetInt("Mech2", 1); }
  bool Paid() { return currency.GetBalance("cash") == 700; }
  bool Granted() { return settings.GetInt("Mech2") == 1; }

  // Declared first because members are built in this order and both stores are constructed from
  // it. Sharing one Database is what lets a single Transaction cover both.
  std::shared_ptr<Database> database;
  SettingsStore settings;
  CurrencyStore currency;
};

struct Scope {
  const char* name;
  // Runs the purchase in some arrangement of scopes; returns what the outermost Commit said.
  std::function<bool(Stores&)> run;
  // The result expected from run, and also whether both writes are found after reopening. A
  // rollback must be logged exactly when this is false.
  bool stored;
};

const Scope kScopes[] = {
    {"Committed",
     [](Stores& s) {
       Transaction t(s.settings.database());
       return s.Pay() && s.Grant() && t.Commit();
     },
     true},
    {"EndedWithoutCommit",
     [](Stores& s) {
       {
         Transaction t(s.settings.database());
         s.Pay();
         s.Grant();
       }
       return false;
     },
     false},
    {"RefusedWriteInside",
     [](Stores& s) {
       Transaction t(s.currency.database());
       s.Pay();
       // NaN is refused, and the result is not looked at here: the scope itself must remember the
       // failure, so that Grant fails and Commit returns false.
       s.settings.SetFloat("speed", std::nanf(""));
       EXPECT_FALSE(s.Grant()) << "a write after the failure was made";
       return t.Commit();
     },
     false},
    {"NestedBothCommitted",
     [](Stores& s) {
       Transaction outer(s.settings.database());
       s.Pay();
       {
         Transaction inner(s.settings.database());
         EXPECT_TRUE(s.Grant() && inner.Commit());
       }
       return outer.Commit();
     },
     true},
    {"NestedInnerEndedWithoutCommit",
     [](Stores& s) {
       Transaction outer(s.settings.database());
       s.Pay();
       {
         Transaction inner(s.settings.database());
         s.Grant();
       }
       return outer.Commit();
     },
     false},
    {"NestedOuterEndedWithoutCommit",
     [](Stores& s) {
       {
         Transaction outer(s.settings.database());
         s.Pay();
         // Declared after outer in the same block, so it is destroyed first. Its successful Commit
         // must still be undone when outer ends uncommitted.
         Transaction inner(s.settings.database());
         EXPECT_TRUE(s.Grant() && inner.Commit());
       }
       return false;
     },
     false},
};

class TransactionScopeTest : public ::testing::TestWithParam<Scope> {};

TEST_P(TransactionScopeTest, StoresAllOrNothing) {
  test::TempFolder folder;
  LogCapture log;
  {
    Stores stores(folder.Path());
    // Committed before the scope opens, so a rollback has 1000 to return to.
    ASSERT_TRUE(stores.currency.SetBalance("cash", 1000));
    EXPECT_EQ(GetParam().run(stores), GetParam().stored);
    EXPECT_EQ(log.Contains("Database: a transaction was rolled back"), !GetParam().stored);
    // The scope is over: writes commit one by one again.
    EXPECT_TRUE(stores.settings.SetInt("after", 1));
  }
  Stores reopened(folder.Path());
  EXPECT_EQ(reopened.Paid(), GetParam().stored);
  EXPECT_EQ(reopened.Granted(), GetParam().stored);
  EXPECT_EQ(reopened.currency.GetBalance("cash"), GetParam().stored ? 700 : 1000);
  EXPECT_EQ(reopened.settings.GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransactionScopeTest, ::testing::ValuesIn(kScopes),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(TransactionTest, WorksOnAStoreInMemory) {
  Stores stores("");
  {
    Transaction t(stores.settings.database());
    stores.Pay();
    stores.Grant();
  }
  EXPECT_FALSE(stores.Paid() || stores.Granted());
  Transaction t(stores.settings.database());
  EXPECT_TRUE(stores.Pay() && stores.Grant() && t.Commit());
  EXPECT_TRUE(stores.Paid() && stores.Granted());
  EXPECT_FALSE(t.Commit()) << "a scope commits once";
}

}  // namespace
}  // namespace ih
