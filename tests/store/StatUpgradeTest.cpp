// Stepping, paying and committing stats of the shown character, and the panels that show them.
#include <gtest/gtest.h>

#include "StoreFixture.h"

namespace game::test {
namespace {

using namespace ih;

// Each constant is a stat's position both in the panel array and among the store's selection
// buttons, so it serves panels[k] and Press(k) alike. It is also the middle part of a payment key:
// "400_0_1" is price 400, stat 0, character 1.
constexpr int kSpeed = 0;
constexpr int kLean = 4;

// Committed stats live in the stats asset behind playerIap, apart from the values on show in
// store->Players. The result is a reference, so a test can seed an earlier visit through it before
// Open() as well as read what a press committed.
IAPItem& CommittedOf(InAppPurchase& store, int character) {
  return store.playerIap->mPlayer[character];
}

struct PriceCase {
  int cash;
  bool buys;
};

class UpgradePriceTest : public StoreTest, public ::testing::WithParamInterface<PriceCase> {};

// Stepping up doubles the price, so 200 becomes 400 on the second character. The two cases sit on
// either side of the limit: 401 buys and leaves 1, while 400 is refused because the balance must
// exceed the price.
TEST_P(UpgradePriceTest, OnlyABalanceAboveThePriceBuysAStep) {
  const PriceCase& c = GetParam();
  store->Players[1].speedPrice = 200;
  SetCash(c.cash);
  Open();
  store->Next();
  store->SetSpeed(true);  // 55 at 400
  Press(kSpeed);
  EXPECT_EQ(c.buys ? c.cash - 400 : c.cash, Cash());
  EXPECT_EQ(c.buys ? 400 : 0, settings.GetInt("400_0_1"));
  EXPECT_EQ(c.buys ? 1 : 0, settings.GetInt("hasPurchasedOnce"));
  EXPECT_EQ(!c.buys, notEnough->activeSelf());
  if (!c.buys) {
    EXPECT_EQ("This upgrade costs 400 cash: you need 1 more.", store->shortfall->text);
  }
  EXPECT_EQ(50.0f, CommittedOf(*store, 1).speed) << "paying does not commit";
}

INSTANTIATE_TEST_SUITE_P(Store, UpgradePriceTest,
                         ::testing::Values(PriceCase{400, false}, PriceCase{401, true}),
                         [](const auto& tp) { return "Cash" + std::to_string(tp.param.cash); });

TEST_F(StoreTest, APanelGoesFromUnlockToSelectToSelectedAsItsStepIsPaidAndCommitted) {
  SetCash(1000);
  Open();
  const StatPanel& p = panels[kSpeed];
  store->SetSpeed(true);  // 55 at 200
  Frame();
  EXPECT_EQ("Unlock", p.caption->text);
  EXPECT_TRUE(p.firstMarker->activeSelf());
  EXPECT_TRUE(p.secondMarker->activeSelf());
  store->SaveValue(kSpeed);
  EXPECT_EQ(50.0f, CommittedOf(*store, 0).speed) << "a locked panel commits nothing";

  // The same button pays first and commits second: this press takes 200 from 1000, and the next
  // one writes 55 to the stats asset without charging.
  Press(kSpeed);
  EXPECT_EQ(800, Cash());
  EXPECT_EQ("800", store->Text_Cash->text);
  Frame();
  EXPECT_EQ("Select", p.caption->text);
  EXPECT_FALSE(p.firstMarker->activeSelf());
  EXPECT_FALSE(p.secondMarker->activeSelf());

  Press(kSpeed);
  EXPECT_EQ(55.0f, CommittedOf(*store, 0).speed);
  Frame();
  EXPECT_EQ("Selected", p.caption->text);
  EXPECT_FLOAT_EQ(0.55f, p.fill->fillAmount());

  Press(kSpeed);
  EXPECT_EQ(800, Cash()) << "a paid step is paid once";
}

TEST_F(StoreTest, AStepPricedZeroCountsAsPaidFromTheStart) {
  // Doubling zero gives zero, so the step from 3 to 4 is free as well and one press commits it.
  store->Players[0].leanSpeedPrice = 0;
  SetCash(50);
  Open();
  store->SetleanSpeed(true);
  Frame();
  EXPECT_EQ("Select", panels[kLean].caption->text);
  Press(kLean);
  EXPECT_EQ(4.0f, CommittedOf(*store, 0).leanSpeed);
  EXPECT_EQ(50, Cash());
}

TEST_F(StoreTest, TheStepAMechComesWithIsNeverChargedAndStaysItsOwn) {
  SetCash(1000);
  Open();
  EXPECT_EQ("Selected", panels[kSpeed].caption->text);
  Press(kSpeed);
  EXPECT_EQ(1000, Cash()) << "the mech came with it";

  store->SetSpeed(true);  // 55 at 200: paid and fitted
  Press(kSpeed);
  Press(kSpeed);
  ASSERT_EQ(55.0f, CommittedOf(*store, 0).speed);
  // Stepping down halves 200 to 100, the price of the mech's own step. One press fits it again,
  // and no payment is recorded for it: "100_0_0" stays 0.
  store->SetSpeed(false);  // back to the mech's own 50 at 100
  Frame();
  EXPECT_EQ("Select", panels[kSpeed].caption->text);
  EXPECT_FALSE(panels[kSpeed].firstMarker->activeSelf());
  Press(kSpeed);
  EXPECT_EQ(50.0f, CommittedOf(*store, 0).speed);
  EXPECT_EQ(800, Cash());
  EXPECT_EQ(0, settings.GetInt("100_0_0"));
}

// The price on show is rebuilt from the distance to the editor's value, doubling once a step:
// speed 50 to 60 is two steps, so 100 becomes 400, and lean speed 3 to 5 gives 400 too. The seeds
// go in before Open() because the store takes them up as it opens.
TEST_F(StoreTest, TheStoreOpensOnTheCommittedStatsAtThePricesOfTheirSteps) {
  CommittedOf(*store, 0).speed = 60;  // fitted on an earlier visit: two steps above the editor's 50
  settings.SetInt("400_0_0", 400);
  CommittedOf(*store, 0).leanSpeed = 5;  // fitted, its steps never paid
  CommittedOf(*store, 1).weight = 52;    // not a step of the range: the editor's step stays on show
  Open();
  EXPECT_EQ(60.0f, store->Players[0].speed);
  EXPECT_EQ(400, store->Players[0].speedPrice);
  EXPECT_EQ("60", store->Text_speed->text);
  EXPECT_EQ("Selected", panels[kSpeed].caption->text);
  EXPECT_FALSE(panels[kSpeed].firstMarker->activeSelf());
  EXPECT_EQ(5.0f, store->Players[0].leanSpeed);
  EXPECT_EQ(400, store->Players[0].leanSpeedPrice);
  EXPECT_EQ("Selected", panels[kLean].caption->text);
  EXPECT_EQ(50.0f, store->Players[1].groundWeightFactor);
  EXPECT_EQ(100, store->Players[1].groundWeightFactorPrice);
}

// Integer halving drops the remainder: 250 gives 125, then 62, and doubling 62 gives 124. The
// payment was recorded under "125_0_0", so the step at 124 finds none and reads Unlock although
// its value is 55 again.
TEST_F(StoreTest, SteppingDownHalvesThePriceInWholeNumbersSoStepsBackUpMissEarlierPayments) {
  store->Players[0].speed = 55;
  store->Players[0].speedPrice = 125;
  CommittedOf(*store, 0).speed = 60;  // the store opens on 60 at 250
  settings.SetInt("125_0_0", 125);
  Open();
  store->SetSpeed(false);
  EXPECT_EQ(55.0f, store->Players[0].speed);
  EXPECT_EQ(125, store->Players[0].speedPrice);
  store->SetSpeed(false);
  EXPECT_EQ(50.0f, store->Players[0].speed);
  EXPECT_EQ(62, store->Players[0].speedPrice);
  EXPECT_EQ("50", store->Text_speed->text);
  EXPECT_EQ("62", store->Text_speedPrice->text);
  store->SetSpeed(true);
  EXPECT_EQ(55.0f, store->Players[0].speed);
  EXPECT_EQ(124, store->Players[0].speedPrice);
  Frame();
  EXPECT_EQ("Unlock", panels[kSpeed].caption->text);
}

struct StepCase {
  int stat;
  float from;
  bool up;
  float to;
  int price;  // from 100
  std::string label;
  bool decreaseShown, increaseShown;
};

class StepTest : public StoreTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, StepsStayInTheirRangeAndTheControlsHideAtItsEnds) {
  const StepCase& c = GetParam();
  float IAP::*value = c.stat == kLean ? &IAP::leanSpeed : &IAP::speed;
  int IAP::*price = c.stat == kLean ? &IAP::leanSpeedPrice : &IAP::speedPrice;
  // The committed value is seeded with the same number as the editor's, so opening leaves the
  // price at 100. The one step under test then decides it: 200 after a step up, 50 after a step
  // down, 100 when nothing moves.
  store->Players[0].*value = c.from;
  (c.stat == kLean ? CommittedOf(*store, 0).leanSpeed : CommittedOf(*store, 0).speed) = c.from;
  Open();
  if (c.stat == kLean)
    store->SetleanSpeed(c.up);
  else
    store->SetSpeed(c.up);
  EXPECT_EQ(c.to, store->Players[0].*value);
  EXPECT_EQ(c.price, store->Players[0].*price);
  EXPECT_EQ(c.label, (c.stat == kLean ? store->Text_leanSpeed : store->Text_speed)->text);
  Frame();
  EXPECT_EQ(c.decreaseShown, panels[c.stat].decrease->activeSelf());
  EXPECT_EQ(c.increaseShown, panels[c.stat].increase->activeSelf());
}

// Speed runs from 50 to 75 by 5 and lean speed from 3 to 7 by 1. Reaching an end hides the control
// that would go past it; values already outside, 80 and 2, neither move nor hide a control.
INSTANTIATE_TEST_SUITE_P(Store, StepTest,
                         ::testing::Values(StepCase{kSpeed, 70, true, 75, 200, "75", true, false},
                                           StepCase{kSpeed, 55, false, 50, 50, "50", false, true},
                                           StepCase{kLean, 4, false, 3, 50, "30", false, true},
                                           StepCase{kLean, 6, true, 7, 200, "70", true, false},
                                           StepCase{kLean, 3.5f, true, 4.5f, 200, "45", true, true},
                                           StepCase{kSpeed, 80, true, 80, 100, "80", true, true},
                                           StepCase{kLean, 2, false, 2, 100, "20", true, true}),
                         [](const auto& tp) {
                           const StepCase& c = tp.param;
                           // A test name cannot hold a decimal point, so 3.5 becomes Lean3_5Up:
                           // the whole part, then _5 when a fraction is left.
                           const int whole = static_cast<int>(c.from);
                           return std::string(c.stat == kLean ? "Lean" : "Speed") + std::to_string(whole) +
                                  (c.from != whole ? "_5" : "") + (c.up ? "Up" : "Down");
                         });

TEST_F(StoreTest, FillBarsShowTheCommittedValuesOfTheShownCharacterOnOneScale) {
  CommittedOf(*store, 1).leanSpeed = 7;
  CommittedOf(*store, 1).speed = 60;
  Open();
  // Fill is the committed value over 100, with lean speed multiplied by ten first: 3 gives 0.30
  // and 7 gives 0.70.
  EXPECT_FLOAT_EQ(0.30f, panels[kLean].fill->fillAmount());
  EXPECT_EQ("30", store->Text_leanSpeed->text) << "lean speed reads on the others' scale";
  EXPECT_FLOAT_EQ(0.50f, panels[kSpeed].fill->fillAmount());
  store->Next();
  Frame();
  EXPECT_FLOAT_EQ(0.70f, panels[kLean].fill->fillAmount());
  EXPECT_EQ("70", store->Text_leanSpeed->text);
  EXPECT_FLOAT_EQ(0.60f, panels[kSpeed].fill->fillAmount());
}

TEST_F(StoreTest, CommittingLeanSpeedLeavesSpeedAlone) {
  store->Players[0].leanSpeedPrice = 0;
  Open();
  // Three steps take lean speed from 3 to 6, each free at price 0, so a single press commits the
  // last of them. Speed is 55 on show but stays 50 in the stats asset, because a press commits
  // just its own stat.
  for (int i = 0; i < 3; ++i) store->SetleanSpeed(true);
  store->SetSpeed(true);
  Press(kLean);
  EXPECT_EQ(6.0f, CommittedOf(*store, 0).leanSpeed);
  EXPECT_EQ(50.0f, CommittedOf(*store, 0).speed);
  Frame();
  EXPECT_FLOAT_EQ(0.6f, panels[kLean].fill->fillAmount());
}

}  // namespace
}  // namespace game::test
