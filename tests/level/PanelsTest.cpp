// The panel switchboard, the click table, starting play, stars and the failure panels.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "frontend/LevelManger.h"
#include "frontend/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

using namespace ih;

// Sets one flag at a time, so two swapped or shared objects would show up as a '1' in the wrong
// place.
TEST_F(LevelTest, SwitchboardAppliesEachOfItsNineFlagsToItsOwnObject) {
  MyGameManager& m = LoadLevel();
  for (int position = 0; position < 9; ++position) {
    bool flags[9] = {};
    flags[position] = true;
    m.PanelActivation(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6], flags[7],
                      flags[8]);
    std::string expected(9, '0');
    expected[position] = '1';
    EXPECT_EQ(expected, Board()) << "flag " << position + 1;
  }
  // Starting from all nine active makes sure that ShowLessStartMessage really switches each of
  // them off.
  m.PanelActivation(true, true, true, true, true, true, true, true, true);
  EXPECT_EQ("111111111", Board());
  m.ShowLessStartMessage();
  EXPECT_EQ("000000000", Board());
}

TEST_F(LevelTest, FailurePanels) {
  MyGameManager& m = LoadLevel();
  m.LevelFailed();
  EXPECT_EQ("010000000", Board());
  EXPECT_TRUE(m.nativePnl->activeSelf());
  EXPECT_FALSE(m.AdmobNativepnl->activeSelf());
  EXPECT_FALSE(Named("Main Camera").GetComponent("CameraRayCaster")->enabled());
  m.MostPreLevelFailed();
  EXPECT_EQ("000010000", Board());
  m.ReviveSession();
  // The board stays the same: ReviveSession leaves the panel opened by the call before it in
  // place.
  EXPECT_EQ("000010000", Board());
}

TEST_F(LevelTest, BeforeThePrivacyNoticeIsAgreedToNoNativePanelOpens) {
  // Must be stored before LoadLevel, which writes the agreement only when the key is absent.
  settings.SetInt(keys::Policy, 1);
  MyGameManager& m = LoadLevel();
  m.LevelPause();
  m.LevelFailed();
  EXPECT_FALSE(m.AdmobNativepnl->activeSelf());
  EXPECT_FALSE(m.nativePnl->activeSelf());
}

// None of these levels has been given a leave dialog, so the buttons act at once. Both native
// panels are opened first, which makes closing them visible.
TEST_F(LevelTest, ButtonsThatLeaveTheLevelLoadTheirSceneAndSomeCloseTheNativeAds) {
  struct Case {
    int button;
    const char* scene;
    bool closesNativeAds;
  };
  const Case cases[] = {{1, "LevelSelection", true}, {3, "Level", true}, {6, "Level", true},
                        {4, "Menu", true},           {5, "Menu", true},  {10, "Menu", false},
                        {17, "Store", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    // Each case needs a new level, since the one before has left its own.
    MyGameManager& m = LoadLevel();
    m.nativePnl->SetActive(true);
    m.AdmobNativepnl->SetActive(true);
    m.AllButtonClickHandler(c.button);
    EXPECT_EQ(!c.closesNativeAds, m.nativePnl->activeSelf());
    EXPECT_EQ(!c.closesNativeAds, m.AdmobNativepnl->activeSelf());
    t.Frames(1, kStep);
    EXPECT_EQ(c.scene, t->activeScene());
    // Buttons 3 and 6 load "Level" again, so the scene's name alone can't tell a reload from doing
    // nothing; the changed manager can.
    EXPECT_NE(&m, MyGameManager::instance.get()) << "the level was not left";
  }
}

TEST_F(LevelTest, MenuAndStoreAskBeforeTheyLeaveALevelInPlayAndTheGameWaitsMeanwhile) {
  for (const int button : {5, 10, 17}) {
    SCOPED_TRACE("button " + std::to_string(button));
    MyGameManager& m = LoadLevel();
    // Giving the manager a dialog is what makes the same buttons ask first; it starts hidden so
    // that its opening can be seen.
    GameObject* dialog = t->CreateObject("LeaveDialog");
    dialog->SetActive(false);
    m.LeaveDialog = dialog;
    m.AllButtonClickHandler(button);
    EXPECT_TRUE(dialog->activeSelf());
    // Time stands still while the question is open, and CancelLeave lets it run at 1 again.
    EXPECT_FLOAT_EQ(0, t->time().timeScale);
    t.Frames(1, kStep);
    EXPECT_EQ(&m, MyGameManager::instance.get()) << "still in the level";
    m.CancelLeave();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FLOAT_EQ(1, t->time().timeScale);
    // The second click opens the question anew, and this time it is confirmed.
    m.AllButtonClickHandler(button);
    m.ConfirmLeave();
    t.Frames(1, kStep);
    EXPECT_EQ(button == 17 ? "Store" : "Menu", t->activeScene());
  }
  MyGameManager& won = LoadLevel();
  GameObject* dialog = t->CreateObject("LeaveDialog");
  dialog->SetActive(false);
  won.LeaveDialog = dialog;
  won.PostLevelUp();
  // Marks the level as won by hand, so that the button finds it over without waiting for the win
  // to play out.
  won.lUp = true;
  won.AllButtonClickHandler(4);
  EXPECT_FALSE(dialog->activeSelf()) << "a level that is over is left at once";
  t.Frames(1, kStep);
  EXPECT_EQ("Menu", t->activeScene());
}

TEST_F(LevelTest, ButtonsThatStayInTheLevel) {
  struct Case {
    int button;
    const char* board;   // the switchboard afterwards
    float timeScale;     // it is 0.5 before the click
    bool nativeAdsOpen;  // both are open before the click
    const char* shown;   // an object the button shows, or null
  };
  // Resume sets the speed to 1 and pause to 0; the other rows keep the 0.5 they started with.
  // Buttons 7, 14 and 19 end on the same board, "000001110", the one for play.
  const Case cases[] = {
      {0, "000000001", 0.5f, false, "CustomRate"},  // rate us
      {2, "000000001", 0.5f, false, "CustomRate"},
      {7, "000001110", 1.0f, false, nullptr},  // resume
      {11, "010000000", 0.5f, true, nullptr},
      {14, "000001110", 0.5f, true, nullptr},  // revive: back to play
      {16, "001000000", 0.0f, true, nullptr},  // pause
      {18, "000010000", 0.5f, true, nullptr},  // settings
      {19, "000001110", 0.5f, true, "Mech0"},  // OK
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    MyGameManager& m = LoadLevel();
    t->SetTimeScale(0.5f);
    m.nativePnl->SetActive(true);
    m.AdmobNativepnl->SetActive(true);
    m.AllButtonClickHandler(c.button);
    EXPECT_EQ(c.board, Board());
    EXPECT_FLOAT_EQ(c.timeScale, t->time().timeScale);
    // The two checks together require both panels to be in the same state: with one open and one
    // closed, "and" gives false and "or" gives true, so one of them fails.
    EXPECT_EQ(c.nativeAdsOpen, m.nativePnl->activeSelf() && m.AdmobNativepnl->activeSelf());
    EXPECT_EQ(c.nativeAdsOpen, m.nativePnl->activeSelf() || m.AdmobNativepnl->activeSelf());
    if (c.shown) {
      EXPECT_TRUE(Named(c.shown).activeSelf());
    }
    // The revive image starts at 0.25, and button 14 alone fills it.
    EXPECT_FLOAT_EQ(c.button == 14 ? 1.0f : 0.25f, m.reviveImg->fillAmount());
    t.Frames(1, kStep);
    EXPECT_EQ(&m, MyGameManager::instance.get()) << "the level was left";
  }
}

TEST_F(LevelTest, UnlistedButtonNumbersDoNothing) {
  // Takes the gaps between the listed numbers as well as values below and above the range.
  for (int button : {8, 9, 12, 13, 15, 20, 99, -1}) {
    SCOPED_TRACE("button " + std::to_string(button));
    MyGameManager& m = LoadLevel();
    m.nativePnl->SetActive(true);
    // Compared with the board as loaded, so the test holds whatever panels the scene starts with.
    const std::string before = Board();
    m.AllButtonClickHandler(button);
    EXPECT_EQ(before, Board());
    EXPECT_TRUE(m.nativePnl->activeSelf());
    EXPECT_FALSE(m.CustomRate->activeSelf());
    // An unchanged fill shows that no number fell through to the revive branch.
    EXPECT_FLOAT_EQ(0.25f, m.reviveImg->fillAmount());
    EXPECT_FLOAT_EQ(1.0f, t->time().timeScale);
    t.Frames(1, kStep);
    EXPECT_EQ(&m, MyGameManager::instance.get());
  }
}

TEST_F(LevelTest, TheWinRecordsThreeStarsAsItPaysAndNextGoesToTheLevelSelection) {
  GameObject* selection = t->CreateObject("LevelSelection");
  // Kept inactive while the component is added, so TotalLevels is set before the manager comes to
  // life.
  selection->SetActive(false);
  auto* manager = selection->AddComponent<LevelManger>();
  manager->TotalLevels = 3;
  selection->SetActive(true);  // becomes LevelManger::ins
  // Level 1 is the one being completed, so the win fills Stars[0] and unlocks Levels[1].
  settings.SetInt("Complete", 1);

  MyGameManager& m = LoadLevel();
  m.PostLevelUp();
  // Checked before Next is called: the win itself records the stars. The manager was made before
  // the level was loaded, so it also has to outlive that load.
  EXPECT_EQ(3, LevelManger::ins->Stars[0]) << "whichever button leaves the won panel";
  EXPECT_TRUE(LevelManger::ins->Levels[1]);
  m.Next();
  t.Frames(1, kStep);
  EXPECT_EQ("LevelSelection", t->activeScene());
}

// No manager is created here, so the win has nowhere to record its stars; it logs this and the way
// to the selection stays open.
TEST_F(LevelTest, AWinWithoutALevelSelectionSaysSoAndNextStillGoesThere) {
  MyGameManager& m = LoadLevel();
  m.PostLevelUp();
  EXPECT_TRUE(t.log().Contains("no level selection manager"));
  m.Next();
  t.Frames(1, kStep);
  EXPECT_EQ("LevelSelection", t->activeScene());
}

TEST_F(LevelTest, OKMakesTheAttackButtonUsableOnlyForCharactersThatAttack) {
  struct Case {
    int character;
    bool before, after;
  };
  // Characters 0 to 3 start with the opposite of the expected state, so OK has to change the
  // button. Character 4 appears twice because the button keeps whichever state it had.
  const Case cases[] = {{0, false, true}, {1, true, false}, {2, false, true},
                        {3, true, false}, {4, true, true},  {4, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("character " + std::to_string(c.character));
    MyGameManager& m = LoadLevel(1, c.character);
    m.attackButton->SetInteractable(c.before);
    m.OK();
    EXPECT_EQ(c.after, m.attackButton->interactable);
    EXPECT_TRUE(Named("Mech" + std::to_string(c.character)).activeSelf());
    EXPECT_TRUE(m.MainControls->activeSelf());
  }
}

TEST_F(LevelTest, SetStarsShowsTheFirstStarsOnly) {
  struct Case {
    int stars;
    const char* shown;
  };
  // -1 and 7 lie outside the three stars: the first shows none and the second shows all three.
  for (const Case& c : {Case{0, "000"}, Case{-1, "000"}, Case{2, "110"}, Case{3, "111"}, Case{7, "111"}}) {
    SCOPED_TRACE("stars " + std::to_string(c.stars));
    MyGameManager& m = LoadLevel();
    m.SetStars(c.stars);
    std::string shown;
    for (const Ref<Image>& star : m.StarsImage) shown += star->gameObject().activeSelf() ? '1' : '0';
    EXPECT_EQ(c.shown, shown);
    // The log gets the number as it was passed, so 7 is logged as "7" though three stars are
    // shown.
    EXPECT_EQ(std::to_string(c.stars), t.log().lines.back());
  }
}

}  // namespace
}  // namespace game::test
