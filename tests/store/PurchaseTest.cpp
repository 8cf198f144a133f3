// Paying and granting as one step: a purchase stores the lowered balance and what was bought together or
// not at all, when a write is refused and when the game is killed at any moment of it; and the player is
// told when a purchase could not be stored.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "StoreFixture.h"
#include "platform/core/Log.h"
#include "platform/persist/Transaction.h"
#include "store/Purchase.h"
#include "support/KillBeforeWrite.h"
#include "support/TempFolder.h"

namespace game::test {
namespace {

using namespace ih;

struct PurchaseCase {
  const char* name;
  bool score;  // pays from "TotalScore" instead of "cash"
  int balance;
  bool grantRefused;
  Purchase::Outcome outcome;
  int balanceAfter;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) {
  *os << c.name;
}

class PurchaseTest : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseTest, PaysAndGrantsTogetherOrNotAtAll) {
  const PurchaseCase& c = GetParam();
  LogCapture log;
  auto database = std::make_shared<Database>("");
  SettingsStore settings(database);
  CurrencyStore currency(database);
  const Balance balance = c.score ? Balance::Score(settings) : Balance::Cash(currency);
  ASSERT_TRUE(balance.Write(c.balance));
  bool granted = false;
  const Purchase::Receipt receipt = Purchase::Make(balance, settings, 200, "the item", [&] {
    granted = true;
    return settings.SetInt("Item", 1) && (!c.grantRefused || settings.SetFloat("Speed", std::nanf("")));
  });
  EXPECT_EQ(c.outcome, receipt.outcome);
  EXPECT_EQ(c.balanceAfter, receipt.balance);
  EXPECT_EQ(c.balanceAfter, balance.Read());
  EXPECT_EQ(c.outcome == Purchase::Outcome::Stored ? 1 : 0, settings.GetInt("Item"));
  EXPECT_EQ(c.outcome != Purchase::Outcome::Short, granted) << "a short balance grants nothing";
  EXPECT_EQ(c.outcome == Purchase::Outcome::Failed,
            log.Contains("Store: the purchase of the item could not be stored; nothing was paid"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, PurchaseTest,
    ::testing::Values(PurchaseCase{"Cash", false, 500, false, Purchase::Outcome::Stored, 300},
                      PurchaseCase{"ScoreExactlyThePrice", true, 200, false, Purchase::Outcome::Stored, 0},
                      PurchaseCase{"Short", false, 199, false, Purchase::Outcome::Short, 199},
                      PurchaseCase{"GrantRefused", false, 500, true, Purchase::Outcome::Failed, 500},
                      PurchaseCase{"ScoreGrantRefused", true, 500, true, Purchase::Outcome::Failed, 500}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(PurchaseTest, ABalanceKeptApartFromTheSettingsIsNeverPaidFrom) {
  LogCapture log;
  SettingsStore settings(std::make_shared<Database>(""));
  CurrencyStore currency(std::make_shared<Database>(""));
  currency.SetBalance("cash", 500);
  const Purchase::Receipt receipt = Purchase::Make(Balance::Cash(currency), settings, 200, "the item",
                                                   [&] { return settings.SetInt("Item", 1); });
  EXPECT_EQ(Purchase::Outcome::Failed, receipt.outcome);
  EXPECT_EQ(500, currency.GetBalance("cash"));
  EXPECT_EQ(0, settings.GetInt("Item"));
  EXPECT_TRUE(log.Contains("are kept apart"));
}

// ---- the hangar's purchases ----

// One purchase on the hangar's screen (prices of the fixture: character 500, upgrade step 100, paint 200),
// from a balance that just pays for it (an upgrade needs more cash than its price).
struct HangarPurchase {
  const char* name;
  int price;
  int cash;
  std::function<void(InAppPurchase&)> choose;  // once the screen is open
  std::function<void(InAppPurchase&)> buy;
  // What the purchase grants, as stored in `settings`: all of it, or nothing of it.
  std::function<bool(SettingsStore&)> granted;
  std::function<bool(SettingsStore&)> nothingGranted;
};

const HangarPurchase kPurchases[] = {
    {"Character", 500, 500, [](InAppPurchase&) {},
     [](InAppPurchase& s) {
       s.Buy();
       s.Buy_Yes();
     },
     [](SettingsStore& s) { return s.GetInt("Howler") == 1; },
     [](SettingsStore& s) { return !s.HasKey("Howler"); }},
    {"Upgrade", 200, 201, [](InAppPurchase& s) { s.SetSpeed(true); },
     [](InAppPurchase& s) { s.selecltionButton[0]->Click(); },
     [](SettingsStore& s) { return s.GetInt("200_0_0") == 200 && s.GetInt("hasPurchasedOnce") == 1; },
     [](SettingsStore& s) { return !s.HasKey("200_0_0") && !s.HasKey("hasPurchasedOnce"); }},
    {"PaintJob", 200, 200, [](InAppPurchase& s) { s.NextPaintJob(); },
     [](InAppPurchase& s) { s.selecltionButton[InAppPurchase::kPaintJobButton]->Click(); },
     [](SettingsStore& s) {
       return s.GetInt("PaintJob.Howler.stripes") == 1 && s.GetString("PaintJob.Howler") == "stripes";
     },
     [](SettingsStore& s) { return !s.HasKey("PaintJob.Howler.stripes") && !s.HasKey("PaintJob.Howler"); }},
};

void PrintTo(const HangarPurchase& p, std::ostream* os) {
  *os << p.name;
}

class HangarPurchaseTest : public StoreTest, public ::testing::WithParamInterface<HangarPurchase> {};

TEST_P(HangarPurchaseTest, APurchaseThatCannotBeStoredTakesNoCashAndTellsThePlayer) {
  const HangarPurchase& p = GetParam();
  SetCash(1000);
  Open();
  p.choose(*store);
  {
    // Another write of the same moment failed: the whole of it, the purchase too, is rolled back.
    Transaction failing(settings.database());
    settings.SetFloat("Sensitivity", std::nanf(""));
    p.buy(*store);
  }
  EXPECT_TRUE(purchaseFailed->activeSelf());
  EXPECT_EQ(1000, Cash());
  EXPECT_EQ("1000", store->Text_Cash->text) << "the screen shows the balance kept";
  EXPECT_TRUE(p.nothingGranted(settings));
  EXPECT_TRUE(t.log().Contains("could not be stored; nothing was paid"));

  purchaseFailed->SetActive(false);
  Frame();
  p.buy(*store);
  EXPECT_EQ(1000 - p.price, Cash()) << "it goes through once the store takes writes again";
  EXPECT_TRUE(p.granted(settings));
  EXPECT_FALSE(purchaseFailed->activeSelf());
}

// Killed before each of its file-changing calls, a purchase leaves the old state or the new one.
TEST_P(HangarPurchaseTest, KilledAtAnyMomentAPurchaseLeavesTheOldStateOrTheNew) {
  const HangarPurchase& p = GetParam();
  ih::test::TempFolder folder;
  ih::SetLogToStderr(false);
  auto writeOldState = [&] {
    auto stored = std::make_shared<Database>(folder.Path());
    SettingsStore s(stored);
    CurrencyStore c(stored);
    for (const char* key :
         {"Howler", "200_0_0", "hasPurchasedOnce", "PaintJob.Howler", "PaintJob.Howler.stripes"})
      s.DeleteKey(key);
    ASSERT_TRUE(s.SetInt("StartingCashGranted", 1) && c.SetBalance("cash", p.cash));
  };
  ASSERT_NO_FATAL_FAILURE(writeOldState());
  int oldSeen = 0, newSeen = 0;
  const int kills = ih::test::KillBeforeEachWrite(
      [&] {
        Stores stores = UseFolder(folder.Path());
        Open();
        p.choose(*store);
        p.buy(*store);
        return p.granted(stores.settings);
      },
      [&](int n) {
        {
          auto stored = std::make_shared<Database>(folder.Path());
          SettingsStore s(stored);
          CurrencyStore c(stored);
          const int cash = c.GetBalance("cash");
          const bool isOld = p.nothingGranted(s) && cash == p.cash;
          const bool isNew = p.granted(s) && cash == p.cash - p.price;
          ASSERT_TRUE(isOld || isNew) << "killed before write " << n << ": cash " << cash;
          oldSeen += isOld;
          newSeen += isNew;
        }
        writeOldState();
      });
  ih::SetLogToStderr(true);
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0) << "no kill came after the commit";
  RecordProperty("kills", kills);
}

INSTANTIATE_TEST_SUITE_P(Store, HangarPurchaseTest, ::testing::ValuesIn(kPurchases),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace game::test
