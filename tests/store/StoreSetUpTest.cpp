// What the store does with the installation's cash and with a stats asset or scene it cannot use.
#include <gtest/gtest.h>

#include <optional>

#include "StoreFixture.h"
#include "store/StartingCash.h"

namespace game::test {
namespace {

using namespace ih;

// startingCashSetting is empty where the setting is not written at all; balanceAfter is the
// balance after the first grant.
struct GrantCase {
  const char* what;
  std::optional<int> startingCashSetting;
  bool alreadyGranted;
  int balanceBefore;
  int balanceAfter;
};

TEST(StartingCashTest, AFreshInstallationIsPaidTheStartingCashOnceAndNoOneElseIs) {
  // The default is 1000. Neither a recorded grant nor cash already held is topped up, so 0 stays 0
  // in the third case and 300 stays 300 in the fourth.
  const GrantCase cases[] = {
      {"fresh installation", std::nullopt, false, 0, 1000},
      {"configured amount", 2500, false, 0, 2500},
      {"spent down to nothing", std::nullopt, true, 0, 0},
      {"cash held before the grant existed", std::nullopt, false, 300, 300},
  };
  for (const GrantCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto database = std::make_shared<Database>("");
    SettingsStore settings(database);
    CurrencyStore currency(database);
    if (c.startingCashSetting) settings.SetInt(kStartingCashKey, *c.startingCashSetting);
    if (c.alreadyGranted) settings.SetInt(kStartingCashGrantedKey, 1);
    currency.SetBalance("cash", c.balanceBefore);
    GrantStartingCash(settings, currency);
    EXPECT_EQ(c.balanceAfter, currency.GetBalance("cash"));
    // Emptied so that held cash cannot be what stops the second grant. In the fourth case this
    // shows that the first call records the grant even though it pays nothing.
    currency.SetBalance("cash", 0);
    GrantStartingCash(settings, currency);
    EXPECT_EQ(0, currency.GetBalance("cash")) << "granted a second time";
  }
}

class StatsAssetTest : public StoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StatsAssetTest, AStatsAssetThatCannotServeEveryCharacterIsReportedAndTheStoreGoesOn) {
  // Character 2 gets a speed of its own, 55, at no price, so one press can commit it. Prev from
  // character 0 wraps round to it.
  store->playerIap.asset = GetParam();
  store->Players[2].speed = 55;
  store->Players[2].speedPrice = 0;
  Open();
  EXPECT_TRUE(t.log().Contains(GetParam())) << "the message names the asset";
  store->Prev();
  Frame();
  Press(0);
  Frame();
  EXPECT_EQ(55.0f, store->playerIap->mPlayer[2].speed);
  EXPECT_EQ("Selected", panels[0].caption->text);
  EXPECT_FLOAT_EQ(0.55f, panels[0].fill->fillAmount());
}

INSTANTIATE_TEST_SUITE_P(Store, StatsAssetTest,
                         ::testing::Values("NoSuchStats", "TruncatedStats", "MistypedStats", "ShortStats"));

TEST_F(StoreTest, AShortStatsAssetKeepsTheEntriesItHas) {
  store->playerIap.asset = "ShortStats";
  Open();
  // 0.60 has to come from the asset, since the fixture's characters have a speed of 50, which
  // would fill 0.50.
  EXPECT_FLOAT_EQ(0.60f, panels[0].fill->fillAmount());
}

TEST_F(StoreTest, AStoreWithoutCharactersSaysSoAndIgnoresItsControls) {
  store->Players.clear();
  // Enough for the fixture's prices, so an unchanged 1000 at the end does not come from a lack of
  // cash.
  SetCash(1000);
  Open();
  EXPECT_TRUE(t.log().Contains("no characters"));
  store->Next();
  store->Buy();
  store->Buy_Yes();
  Press(0);
  store->SetSpeed(true);
  store->PlayLevel();
  Frame();
  EXPECT_EQ(1000, Cash());
  EXPECT_FALSE(buyCanvas->activeSelf());
  EXPECT_EQ("", t->activeScene());
}

}  // namespace
}  // namespace game::test
