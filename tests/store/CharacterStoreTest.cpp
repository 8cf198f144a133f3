// Browsing, buying and playing characters, the video bonus, and the store's first screen.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "StoreFixture.h"
#include "ads/AdsSequence.h"
#include "ads/FakeAdapters.h"

namespace game::test {
namespace {

using namespace ih;

TEST_F(StoreTest, AFreshInstallationOwnsNoCharacterAndStartsWithTheStartingCash) {
  Open();
  EXPECT_EQ(1000, Cash());
  EXPECT_EQ("1000", store->Text_Cash->text);
  EXPECT_TRUE(characters[0]->activeSelf());
  EXPECT_FALSE(characters[1]->activeSelf());
  // Three steps forward visit each of the three characters once; all of them cost 500 and none is
  // owned.
  for (int shown = 0; shown < 3; ++shown) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(0, store->PlayerPurchased);
    EXPECT_TRUE(buyButton->activeSelf());
    EXPECT_FALSE(playButton->activeSelf());
    EXPECT_EQ("500", store->Text_Price->text);
    store->Next();
    // The price and the buttons follow the character on show once a frame has run, so each check
    // comes after one.
    Frame();
  }
}

// The boundary of the price check: 500 cash against a price of 500 passes and leaves 500 - 500 =
// 0.
TEST_F(StoreTest, ExactlyEnoughCashBuysTheCharacterAndLeavesNothing) {
  SetCash(500);
  Open();
  EXPECT_EQ("Howler", store->Text_Name->text);
  store->Buy();
  EXPECT_TRUE(buyCanvas->activeSelf());
  EXPECT_EQ("The Howler costs 500 cash. You have 500.", store->buyQuestion->text);
  EXPECT_FALSE(notEnough->activeSelf());
  EXPECT_FALSE(buyButton->activeSelf());

  store->Buy_Yes();
  // The balance lives in three places that must agree after a purchase: the stored cash, the
  // store's own copy and the label.
  EXPECT_EQ(0, Cash());
  EXPECT_EQ(0, store->totalScore);
  EXPECT_EQ("0", store->Text_Cash->text);
  EXPECT_EQ(1, settings.GetInt("Howler"));
  EXPECT_FALSE(buyCanvas->activeSelf());

  // Ownership reaches the price label and the buttons with the next frame, not within Buy_Yes
  // itself.
  Frame();
  EXPECT_EQ("Owned", store->Text_Price->text);
  EXPECT_TRUE(playButton->activeSelf());
  EXPECT_FALSE(buyButton->activeSelf());
}

TEST_F(StoreTest, ShortCashOpensTheNotEnoughPanelAndBuysNothing) {
  SetCash(499);
  Open();
  store->Buy();
  EXPECT_TRUE(notEnough->activeSelf());
  // The panel names the difference: 500 - 499 = 1.
  EXPECT_EQ("The Howler costs 500 cash: you need 1 more.", store->shortfall->text);
  EXPECT_FALSE(buyCanvas->activeSelf());
  Frame();
  EXPECT_TRUE(buyButton->activeSelf()) << "the buy control returns while the character is not owned";

  store->WatchVideo_Cancel();
  EXPECT_FALSE(notEnough->activeSelf());
  EXPECT_EQ(499, Cash());
  EXPECT_EQ(0, settings.GetInt("Howler"));
}

// Buy_Yes cannot rely on the check made by Buy, because the balance may change while the question
// is open. With 100 left of 500 it must charge nothing, grant nothing and switch to the not-enough
// panel.
TEST_F(StoreTest, ConfirmingChargesNeitherMoreThanThePlayerHasNorTwice) {
  SetCash(500);
  Open();
  store->Buy();
  currency.SetBalance("cash", 100);  // spent meanwhile
  store->Buy_Yes();
  EXPECT_EQ(100, Cash());
  EXPECT_EQ(0, settings.GetInt("Howler"));
  EXPECT_FALSE(buyCanvas->activeSelf());
  EXPECT_TRUE(notEnough->activeSelf());

  currency.SetBalance("cash", 1000);
  // The first call pays 1000 - 500 = 500. The second finds the character owned and must leave the
  // balance alone; a double charge would end at 0.
  store->Buy_Yes();
  store->Buy_Yes();
  EXPECT_EQ(500, Cash());
  EXPECT_EQ(1, settings.GetInt("Howler"));
}

// Ownership is stored under the object's name, so two characters with one name share one setting.
// Prev wraps from index 0 to 2, the renamed character, which shows as owned although only index 0
// was bought.
TEST_F(StoreTest, CharactersWithTheSameObjectNameShareOwnership) {
  characters[2]->SetName("Howler");
  SetCash(500);
  Open();
  store->Buy();
  store->Buy_Yes();
  store->Prev();
  Frame();
  EXPECT_EQ(2, store->PlayerIndex);
  EXPECT_EQ("Owned", store->Text_Price->text);
  EXPECT_TRUE(playButton->activeSelf());
}

// One browsing run: how many characters the store has, the buttons pressed in order, and the index
// that must be on show at the end.
struct BrowseCase {
  int characters;
  std::string presses;  // n = Next, p = Prev
  int shown;
};

// StoreTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BrowseTest : public StoreTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseTest, BrowsingWrapsAroundAndShowsOnlyTheCharacterOnShow) {
  const BrowseCase& c = GetParam();
  // Shortens the store's list only. The fixture's own array keeps its length, so the last loop
  // stops at the case's count.
  store->Players.resize(c.characters);
  Open();
  for (char press : c.presses) press == 'n' ? store->Next() : store->Prev();
  Frame();
  EXPECT_EQ(c.shown, store->PlayerIndex);
  for (int i = 0; i < c.characters; ++i) EXPECT_EQ(i == c.shown, characters[i]->activeSelf()) << i;
}

// With three characters "nnn" goes 0, 1, 2, 0 and "pnp" goes 0, 2, 0, 2. With a single character
// both directions must stay at 0.
INSTANTIATE_TEST_SUITE_P(Store, BrowseTest,
                         ::testing::Values(BrowseCase{3, "n", 1}, BrowseCase{3, "nnn", 0},
                                           BrowseCase{3, "p", 2}, BrowseCase{3, "pnp", 2},
                                           BrowseCase{1, "n", 0}, BrowseCase{1, "p", 0}),
                         [](const auto& tp) {
                           // Gives names such as 3Characters_pnp. gtest needs them unique and made
                           // of letters, digits and underscores, so two cases may not share both
                           // the count and the presses.
                           return std::to_string(tp.param.characters) + "Characters_" + tp.param.presses;
                         });

// The bonus is 500. Added to the current 300 it gives 800; added to the 100 the store read on
// opening it would give 600 and lose the change made in between.
TEST_F(StoreTest, TheVideoBonusIsAddedToTheBalanceOfTheMomentNotTheStoresCopy) {
  SetCash(100);
  Open();
  currency.SetBalance("cash", 300);  // changed behind the store's back
  // Opened by hand, so that its closing below can be seen to come from the bonus.
  notEnough->SetActive(true);
  store->ifVideoWatched();
  EXPECT_EQ(800, Cash());
  EXPECT_EQ(800, store->totalScore);
  EXPECT_EQ("800", store->Text_Cash->text);
  EXPECT_FALSE(notEnough->activeSelf());
}

// The hangar with an ad sequencer whose rewarded networks answer as the journal says.
class StoreVideoTest : public StoreTest {
 protected:
  // The tests start with 100 cash and the not-enough panel already open, as if a purchase had just
  // fallen short. One paid video therefore shows as 100 + 500 = 600.
  StoreVideoTest() {
    sequencer = t->CreateObject("AdsSequence")->AddComponent<AdsSequence>();
    t.Frames(1);
    InstallFakes(*sequencer, journal);
    sequencer->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
    SetCash(100);
    Open();
    notEnough->SetActive(true);
  }
  // A network reports from its own thread; the store hears of it on the next frame.
  void FromANetwork(void (*raise)()) {
    // Joining first makes sure the event has been raised before the frame that hands it to the
    // store.
    std::thread(raise).join();
    Frame();
  }
  // Static, so that they can be passed as the plain function pointers FromANetwork takes.
  static void Completed() { AdsSequence::onRewardedVideoAdCompleted(); }
  static void Closed() { AdsSequence::onRewardedVideoAdClosed(); }

  AdsSequence* sequencer = nullptr;
  AdJournal journal;
};

// A payment needs a request that is still open: WatchVideo_Yes opens it and the first completion
// uses it up. Completions before the request or after the payment change nothing.
TEST_F(StoreVideoTest, AVideoTheStoreAskedForPaysOnceWhenWatchedToTheEndAndClosesThePanel) {
  FromANetwork(&Completed);
  EXPECT_EQ(100, Cash()) << "a video the store did not ask for pays nothing";

  store->WatchVideo_Yes();
  EXPECT_EQ(std::vector<std::string>{"AdMobRewarded"}, journal.calls);
  EXPECT_EQ(100, Cash()) << "nothing is paid before the video's end";
  FromANetwork(&Completed);
  EXPECT_EQ(600, Cash());
  EXPECT_EQ("600", store->Text_Cash->text);
  EXPECT_FALSE(notEnough->activeSelf());
  // A close that follows a completion is the normal end of a view, so it must not bring up the
  // message for a skipped video.
  FromANetwork(&Closed);
  FromANetwork(&Completed);
  EXPECT_EQ(600, Cash()) << "once per view";
  EXPECT_EQ("Watch a video for cash.", store->videoMessage->text);
}

TEST_F(StoreVideoTest, AVideoThatCouldNotBeShownOrWasClosedEarlyPaysNothingAndSaysSo) {
  // Makes the fake networks answer that they could not show the video, so the request fails at
  // once.
  journal.otherwise = false;
  store->WatchVideo_Yes();
  EXPECT_EQ(InAppPurchase::kNoVideo, store->videoMessage->text);
  // The failed request must not stay open, or this completion would be paid.
  FromANetwork(&Completed);
  EXPECT_EQ(100, Cash());

  journal.otherwise = true;
  store->WatchVideo_Yes();
  // A new request that succeeds replaces the message left by the failed one.
  EXPECT_EQ("Watch a video for cash.", store->videoMessage->text);
  // Closed with no completion before it means the video was skipped. That ends the request, so the
  // late completion below pays nothing, while the panel stays open.
  FromANetwork(&Closed);
  EXPECT_EQ(InAppPurchase::kVideoSkipped, store->videoMessage->text);
  EXPECT_TRUE(notEnough->activeSelf());
  FromANetwork(&Completed);
  EXPECT_EQ(100, Cash());
}

// The events are static and do not go away with the store, so it must take its handlers off when
// disabled and put them back when enabled.
TEST_F(StoreVideoTest, TheStoreListensForVideosOnlyWhileItIsEnabled) {
  EXPECT_EQ(1u, AdsSequence::onRewardedVideoAdCompletedEvent.HandlerCount());
  store->WatchVideo_Yes();
  store->gameObject().SetActive(false);
  EXPECT_EQ(0u, AdsSequence::onRewardedVideoAdCompletedEvent.HandlerCount());
  EXPECT_EQ(0u, AdsSequence::onRewardedVideoAdClosedEvent.HandlerCount());
  // Raised with a request open but no handler attached; enabling the store again must not pay for
  // it afterwards.
  FromANetwork(&Completed);
  store->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(100, Cash()) << "a video completed while the store was away pays nothing";
}

TEST_F(StoreTest, PlayerIndexIsStoredOnlyWhenPlayIsPressed) {
  settings.SetInt("PlayerIndex", 1);  // from an earlier visit
  Open();
  // Browsing starts at index 0 despite the stored 1, so two steps reach 2. The setting must still
  // hold 1 until PlayLevel writes the index on show.
  store->Next();
  store->Next();
  Frame();
  EXPECT_EQ(1, settings.GetInt("PlayerIndex"));

  store->PlayLevel();
  EXPECT_EQ(2, settings.GetInt("PlayerIndex"));
  Frame();
  EXPECT_EQ("Arena", t->activeScene());
}

TEST_F(StoreTest, ControlPressesPlayTheTouchSoundAtTheMainCamera) {
  Open();
  using Press = std::function<void(InAppPurchase&)>;
  const std::vector<std::pair<const char*, Press>> sounding = {
      {"Next", [](InAppPurchase& s) { s.Next(); }},
      {"Prev", [](InAppPurchase& s) { s.Prev(); }},
      {"Buy", [](InAppPurchase& s) { s.Buy(); }},
      {"Buy_Yes", [](InAppPurchase& s) { s.Buy_Yes(); }},
      {"Buy_No", [](InAppPurchase& s) { s.Buy_No(); }},
      {"WatchVideo_Yes", [](InAppPurchase& s) { s.WatchVideo_Yes(); }},
      {"WatchVideo_Cancel", [](InAppPurchase& s) { s.WatchVideo_Cancel(); }},
      {"HomeButton", [](InAppPurchase& s) { s.HomeButton(); }},
      {"PlayLevel", [](InAppPurchase& s) { s.PlayLevel(); }}};
  // These are called by other code or make no sound of their own, so the device must stay empty
  // after each.
  const std::vector<std::pair<const char*, Press>> silent = {
      {"ifVideoWatched", [](InAppPurchase& s) { s.ifVideoWatched(); }},
      {"ifVideoNotWatched", [](InAppPurchase& s) { s.ifVideoNotWatched(); }},
      {"Rate", [](InAppPurchase& s) { s.Rate(); }},
      {"SetTutorial", [](InAppPurchase& s) { s.SetTutorial(1); }},
      {"TryMine", [](InAppPurchase& s) { s.TryMine("Arena"); }}};
  NullAudioDevice& device = *audio.nullDevice();
  for (const auto& [name, press] : sounding) {
    // Cleared before each press, so that the count below belongs to this control alone.
    device.ClearPlayed();
    press(*store);
    ASSERT_EQ(1u, device.played().size()) << name;
    EXPECT_EQ("click", device.played()[0].clip);
    // A sound played without a position falls back to (99, 99, 99) and fails the comparison, where
    // reading an empty optional would be undefined.
    EXPECT_EQ(camera->transform().position(), device.played()[0].position.value_or(Vec3(99))) << name;
  }
  for (const auto& [name, press] : silent) {
    device.ClearPlayed();
    press(*store);
    EXPECT_TRUE(device.played().empty()) << name;
  }
}

// The two stored steps and the ownership of a mech go in; the panels and the message expected on
// the first screen come out.
struct FirstScreenCase {
  int tutorialDone;  // "tutorial1"
  int ins;           // "Ins"
  bool ownsAMech;
  bool tutorialShown;
  bool instructionShown;
  std::string message;
};

class FirstScreenTest : public StoreTest, public ::testing::WithParamInterface<FirstScreenCase> {};

TEST_P(FirstScreenTest, TheTutorialAndTheInstructionFollowTheStoredSteps) {
  const FirstScreenCase& c = GetParam();
  settings.SetInt("tutorial1", c.tutorialDone);
  settings.SetInt("Ins", c.ins);
  if (c.ownsAMech) settings.SetInt("Stalker", 1);
  instructionPanel->SetActive(c.ins == 2);  // "Ins" 2 closes a panel the scene left open
  Open();
  EXPECT_EQ(c.tutorialShown, tutorial->activeSelf());
  EXPECT_EQ(c.instructionShown, instructionPanel->activeSelf());
  EXPECT_EQ(c.message, store->messagetext->text);
  // The inner message is hidden in one combination only: tutorial done, "Ins" at 0 and no mech
  // owned, which is the case that shows kNoBike.
  EXPECT_EQ(!(c.ins == 0 && c.tutorialDone == 1 && !c.ownsAMech),
            store->innerMsgText->gameObject().activeSelf());

  // TryMine depends on "Ins": at 0 it enters the scene, at 1 it closes the instruction and moves
  // the step on to 2 without entering, and at 2 it enters nothing.
  store->TryMine("Arena");
  Frame();
  EXPECT_EQ(c.ins == 0 ? "Arena" : "", t->activeScene());
  if (c.ins == 1) {
    EXPECT_FALSE(instructionPanel->activeSelf());
    EXPECT_EQ(2, settings.GetInt("Ins"));
  }
}

// Compared letter by letter with the text on screen, so a change of wording in the store must be
// made here too.
const char kNoBike[] = "It seems you don't have your own bike to rock on track";
const char kEnoughCash[] = "you have Enough Cash to unlock bike";
// At "Ins" 0 the instruction waits for the tutorial and is left out for an owner; at 1 it shows
// either way, even together with the tutorial.
INSTANTIATE_TEST_SUITE_P(Store, FirstScreenTest,
                         ::testing::Values(FirstScreenCase{0, 0, false, true, false, ""},
                                           FirstScreenCase{1, 0, false, false, true, kNoBike},
                                           FirstScreenCase{1, 0, true, false, false, ""},
                                           FirstScreenCase{0, 1, false, true, true, kEnoughCash},
                                           FirstScreenCase{1, 1, false, false, true, kEnoughCash},
                                           FirstScreenCase{1, 2, false, false, false, ""}),
                         [](const auto& tp) {
                           // The owner suffix is needed because two cases share tutorial 1 and
                           // "Ins" 0; without it both would be named Tutorial1_Ins0, and gtest
                           // refuses duplicates.
                           return "Tutorial" + std::to_string(tp.param.tutorialDone) + "_Ins" +
                                  std::to_string(tp.param.ins) + (tp.param.ownsAMech ? "_Owner" : "");
                         });

}  // namespace
}  // namespace game::test
