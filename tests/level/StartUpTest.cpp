// Starting a level: the chosen level and character, the mission panel, the typed mission text.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using namespace ih;

// Follows a level from loading to the moment play begins. The tests write the stored level and
// character through LoadLevel, then read the manager's ids, the objects it switched on and the
// labels it filled. The typed mission text is followed by advancing game time in fixed steps, and
// the last test goes through real button clicks. Positions are compared per axis with a small
// tolerance, since they pass through float transforms.
void ExpectNear(Vec3 expected, Vec3 actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-4f);
  EXPECT_NEAR(expected.y, actual.y, 1e-4f);
  EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

TEST_F(LevelTest, StartShowsTheLevelPlacesTheCharacterAndOpensOnlyTheMissionPanel) {
  t->SetTimeScale(0);  // left over from a paused level
  MyGameManager& m = LoadLevel(1, 2);
  EXPECT_EQ(0, m.LevelId);
  EXPECT_EQ(2, m.PlayerId);
  EXPECT_TRUE(Named("Level1").activeSelf());
  EXPECT_FALSE(Named("Level2").activeSelf());

  GameObject& character = Named("Mech2");
  EXPECT_FALSE(character.activeSelf()) << "the character waits for OK";
  ExpectNear(Named("Start1").transform().position(), character.transform().position());
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(1.0f,
              std::abs(glm::dot(Named("Start1").transform().rotation(), character.transform().rotation())),
              1e-5f);

  EXPECT_EQ("000000001", Board());
  // The labels show what level 1 demands for a win: a score of 10 and 2 kills.
  EXPECT_EQ("10", m.totalScoreTxt->text);
  EXPECT_EQ("2", m.totalEnemiesTxt->text);
  EXPECT_FALSE(m.nativePnl->activeSelf());
  EXPECT_FALSE(m.AdmobNativepnl->activeSelf());
  EXPECT_FLOAT_EQ(1.0f, t->time().timeScale);
  EXPECT_TRUE(m.tutorialPanel->activeSelf());
}

TEST_F(LevelTest, StoredLevelOrCharacterOutsideTheSceneFallsBackToTheFirst) {
  struct Case {
    int storedLevel, storedPlayer;
    int levelId, playerId;
    const char* logged;  // null: nothing to say
  };
  // The stored level counts from 1 and LevelId from 0, so a stored 2 becomes id 1; characters
  // count from 0 in both. Only the value out of range is replaced: {2, 5} keeps level id 1 and
  // falls back to character 0.
  const Case cases[] = {
      {0, 1, 0, 1, "stored CurrentLevel 0 is not a level of this scene (1 to 3); playing level 1"},
      {4, 1, 0, 1, "stored CurrentLevel 4"},
      {-3, 1, 0, 1, "stored CurrentLevel -3"},
      {2, 5, 1, 0, "stored PlayerIndex 5 is not a character of this scene (0 to 4); playing character 0"},
      {2, -1, 1, 0, "stored PlayerIndex -1"},
      {3, 4, 2, 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("CurrentLevel " + std::to_string(c.storedLevel) + ", PlayerIndex " +
                 std::to_string(c.storedPlayer));
    // Messages of the row before would otherwise satisfy this row's search, or spoil the last row,
    // which expects none.
    t.log().lines.clear();
    MyGameManager& m = LoadLevel(c.storedLevel, c.storedPlayer);
    EXPECT_EQ(c.levelId, m.LevelId);
    EXPECT_EQ(c.playerId, m.PlayerId);
    EXPECT_EQ(&Named("Mech" + std::to_string(c.playerId)), m.ActivePlayer());
    EXPECT_TRUE(Named("Level" + std::to_string(c.levelId + 1)).activeSelf());
    EXPECT_TRUE(c.logged ? t.log().Contains(c.logged) : !t.log().Contains("is not a"));
  }
}

TEST_F(LevelTest, MissionTextIsAppendedOneCharacterPerWait) {
  struct Case {
    int level;
    std::vector<std::string> steps;  // the label after each wait of stringShowTime (0.5 s)
  };
  // The final label is repeated to show that typing stops at the end of the text. In UTF-8 the
  // last letter of the third text takes two bytes, so appending byte by byte would show half a
  // letter for one wait.
  const Case cases[] = {
      {1, {"Mission: S", "Mission: Sm", "Mission: Sma", "Mission: Smas", "Mission: Smash", "Mission: Smash"}},
      {2, {"Mission: ", "Mission: "}},                                               // no text: unchanged
      {3, {"Mission: Z", "Mission: Zo", "Mission: Zo\u00eb", "Mission: Zo\u00eb"}},  // whole characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MyGameManager& m = LoadLevel(c.level);  // the first frame is 1/8 s into the first wait
    // Loading has used 0.125 s, so this reads the label at 0.375 s, before the first wait ends at
    // 0.5 s. The later reads at 0.875 s, 1.375 s and so on also fall between two waits, away from
    // the moment of change.
    Seconds(0.25f);
    EXPECT_EQ("Mission: ", m.instructionText->text);
    for (const std::string& expected : c.steps) {
      Seconds(0.5f);
      EXPECT_EQ(expected, m.instructionText->text);
    }
  }
}

TEST_F(LevelTest, TutorialMarkedDoneHidesTheTutorialFromTheNextStart) {
  LoadLevel().SetTutorial(1);
  EXPECT_EQ(1, settings.GetInt("gameTutorial"));
  // The mark is kept in the settings, which outlive the level, so the second load finds it.
  EXPECT_FALSE(LoadLevel().tutorialPanel->activeSelf());
}

TEST_F(LevelTest, PanelButtonsReachTheClickTableWithTheirNumber) {
  MyGameManager& m = LoadLevel(1, 0);
  // The index in PanelButtons is also the click number, so this checks the binding that direct
  // calls to AllButtonClickHandler bypass.
  m.PanelButtons[19]->Click();  // OK
  EXPECT_TRUE(Named("Mech0").activeSelf());
  EXPECT_EQ("000001110", Board());
  m.PanelButtons[16]->Click();  // pause
  EXPECT_EQ("001000000", Board());
  EXPECT_FLOAT_EQ(0.0f, t->time().timeScale);
}

}  // namespace
}  // namespace game::test
