/*
 * Runs the level selection screen in whole simulated runs and compares two results: what its icons
 * show and what progress is saved. Expected progress is written as digit strings that Progress
 * turns into LevelData, while Looks boils the icons down to a line such as "3 C L". A save that
 * matters is written before the scene is entered, because a manager already alive goes on using
 * the progress it holds in memory. Scene changes take effect as frames run, so the tests advance a
 * frame or two before they look at the new scene.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontend/FrontendFixture.h"
#include "frontend/LevelDataFile.h"
#include "frontend/LevelManger.h"
#include "frontend/Levels.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Progress written as one character per level: stars "3200", unlocked "1100".
LevelData Progress(const std::string& stars, const std::string& unlocked, bool startAfresh = false) {
  LevelData data;
  // '3' - '0' gives 3, so each character must be a single digit. The two strings set their lengths
  // independently: "32100" with "11110" describes a save of five levels.
  for (char c : stars) data.Stars.push_back(c - '0');
  // A character other than '1' counts as locked.
  for (char c : unlocked) data.Levels.push_back(c == '1');
  data.IsGameStartedFirstTime = startAfresh;
  return data;
}

// How an icon looks: "L" locked (lock shown, number hidden, button off), "C" unlocked with the current
// marker, a digit: unlocked showing that many stars; "?" when its parts disagree.
std::string Look(const Levels& icon) {
  int stars = 0;
  // Adds one for each active star object, whichever they are: the first and third alone would also
  // count as 2.
  for (const auto& star : icon.Stars) stars += star->activeSelf();
  const bool lock = icon.LockIcon->activeSelf();
  // The text must equal the object's name, so an icon named "4" that reads "5" ends up as "?".
  const bool number =
      icon.LevelNo->gameObject().activeSelf() && icon.LevelNo->text == icon.gameObject().name();
  const bool pressable = icon.btn->interactable;
  const bool current = icon.CurrentLevel->activeSelf();
  // Asks whether the number is hidden, not merely !number: that is also true of a visible but
  // wrong number, which must not pass as a proper locked icon.
  if (lock && !icon.LevelNo->gameObject().activeSelf() && !pressable && !current && stars == 0) return "L";
  // A lock that gets this far contradicts some other part of the icon, so it is reported as "?" as
  // well.
  if (lock || !number || !pressable) return "?";
  // The marker belongs to a level not yet completed; together with a star it counts as a
  // contradiction.
  if (current) return stars == 0 ? "C" : "?";
  return std::to_string(stars);
}

// Keeps the order in which children() lists them, so a comparison with a list checks the order as
// well as the names.
std::vector<std::string> ChildNames(const ih::GameObject& parent) {
  std::vector<std::string> names;
  for (const ih::Transform* child : parent.transform().children())
    names.push_back(child->gameObject().name());
  return names;
}

class LevelSelectionTest : public FrontendTest {
 protected:
  // Looks icons up by name from "1" upwards. An absent object, or one without a Levels component,
  // gives "-", so the line has one entry per requested level and a gap shows at its own place.
  std::string Looks(int levels) {
    std::string out;
    for (int n = 1; n <= levels; ++n) {
      const ih::GameObject* obj = run->t->Find(std::to_string(n));
      const Levels* icon = obj ? obj->GetComponent<Levels>() : nullptr;
      if (n > 1) out += ' ';
      out += icon ? Look(*icon) : std::string("-");
    }
    return out;
  }
  // ASSERT_TRUE needs a function returning void; when it fails it leaves this helper, not the
  // calling test.
  void SaveProgress(const LevelData& data) { ASSERT_TRUE(LevelDataFile(folder()).Save(data)); }
  // Reads the file anew, so it shows what was saved and not what the manager holds. An empty
  // result compares unequal to any expected LevelData.
  std::optional<LevelData> SavedProgress() { return LevelDataFile(folder()).Load(); }
  int Managers() {
    int count = 0;
    // Adds 1 for an object that has the component and 0 for another.
    for (const ih::GameObject* obj : run->t->objects()) count += obj->GetComponent<LevelManger>() != nullptr;
    return count;
  }
};

// Nothing is saved beforehand, so entering the scene has to create the starting progress and also
// store it.
TEST_F(LevelSelectionTest, AFreshInstallationUnlocksOnlyTheFirstLevel) {
  run->Enter("LevelSelection");
  EXPECT_EQ("C L L L L L L L L L", Looks(10));
  EXPECT_EQ(1, LevelManger::ins->currentLevel);
  EXPECT_EQ(Progress("0000000000", "1000000000"), SavedProgress());
}

TEST_F(LevelSelectionTest, ACompletedLevelShowsItsStarsOnTheNextVisitAndTheMarkerMovesOn) {
  run->Enter("LevelSelection");
  run->Click("1");
  run->t.Frames(1);
  EXPECT_EQ("Loading", run->t->activeScene());
  // Both keys name the chosen level by the time Loading is active: "CurrentLevel" is what a level
  // is loaded by, "Complete" is the level that a later completion is credited to.
  EXPECT_EQ(1, run->settings.GetInt("CurrentLevel"));
  EXPECT_EQ(1, run->settings.GetInt("Complete"));
  // Slightly more than three seconds, so that a wait of three whole seconds has run out despite
  // rounding of the frame times.
  run->t.Seconds(3.05f);
  ASSERT_EQ("MainScene", run->t->activeScene());

  // The won level records the completion, then Next asks for the level selection.
  LevelManger::ins->RecordChosenLevel(3);
  run->t->LoadScene("LevelSelection");
  run->t.Frames(2);  // loaded at the end of the first, the icons set up in the second
  ASSERT_EQ("LevelSelection", run->t->activeScene());
  EXPECT_EQ("3 C L L L L L L L L", Looks(10)) << "no restart needed";
  // Level 1 gets its three stars and level 2 its unlocked flag in the same save.
  EXPECT_EQ(Progress("3000000000", "1100000000"), SavedProgress());

  // A new run starts without the old manager, so the same icons now prove that the file was enough
  // to restore them.
  Restart().Enter("LevelSelection");
  EXPECT_EQ("3 C L L L L L L L L", Looks(10));
}

// One row of the completion table: the progress before, the call to make and the progress expected
// after. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct CompletionCase {
  const char* name;
  LevelData before;
  int complete;         // stored "Complete"; 0 leaves it unset
  bool ofCurrentLevel;  // Completed (of currentLevel) instead of LevelCompleted (of "Complete")
  int star;
  LevelData after;
};

// Inherits the screen helpers from one base and GetParam from the other.
class CompletionTest : public LevelSelectionTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, RecordsTheLevelSavesAndReloads) {
  const CompletionCase& c = GetParam();
  SaveProgress(c.before);
  // Stored before the scene is entered, as a player's choice would be.
  if (c.complete) run->settings.SetInt("Complete", c.complete);
  run->Enter("LevelSelection");
  // A Ref turns false once its object is destroyed, which is how the check below tells a reloaded
  // screen from one updated in place.
  const ih::Ref<ih::GameObject> oldIcon = run->t->Find("1");

  if (c.ofCurrentLevel)
    LevelManger::ins->Completed(c.star);
  else
    LevelManger::ins->LevelCompleted(c.star);
  // No frame has run since the call, so both the memory and the file must be up to date as soon as
  // it returns.
  EXPECT_EQ(c.after.Stars, LevelManger::ins->Stars);
  EXPECT_EQ(c.after.Levels, LevelManger::ins->Levels);
  EXPECT_EQ(c.after, SavedProgress());

  // One frame carries out the reload, which is expected even in the rows where the progress stays
  // the same.
  run->t.Frames(1);
  EXPECT_FALSE(oldIcon) << "the screen is loaded again";
  EXPECT_EQ("LevelSelection", run->t->activeScene());
}

// In the first row "Complete" is 2 and two stars are won: the second digit turns from 0 to 2 and
// level 3 is unlocked. For level 10 there is no next level, and its star digit stays 0 as well.
// The row with "1110000000" has level 3 as its current one, so Completed(2) sets the third digit
// and unlocks level 4.
INSTANTIATE_TEST_SUITE_P(
    Levels, CompletionTest,
    ::testing::Values(CompletionCase{"UnlocksTheNextLevel", Progress("3000000000", "1100000000"), 2, false, 2,
                                     Progress("3200000000", "1110000000")},
                      CompletionCase{"ReplayingAnEarlierLevelSetsItsStarsAgain",
                                     Progress("2100000000", "1110000000"), 1, false, 3,
                                     Progress("3100000000", "1110000000")},
                      CompletionCase{"TheLastLevelChangesNothing", Progress("3333333330", "1111111111"), 10,
                                     false, 3, Progress("3333333330", "1111111111")},
                      CompletionCase{"NoChosenLevelChangesNothing", Progress("0000000000", "1000000000"), 0,
                                     false, 3, Progress("0000000000", "1000000000")},
                      CompletionCase{"CompletedRecordsTheCurrentLevel", Progress("3300000000", "1110000000"),
                                     0, true, 2, Progress("3320000000", "1111000000")},
                      CompletionCase{"CompletedOnTheLastLevelChangesNothing",
                                     Progress("3333333330", "1111111111"), 0, true, 3,
                                     Progress("3333333330", "1111111111")}),
    [](const ::testing::TestParamInfo<CompletionCase>& tp) { return std::string(tp.param.name); });

TEST_F(LevelSelectionTest, ResetLeavesOnlyTheFirstLevelAndTheNextStartSavesItAfresh) {
  SaveProgress(Progress("3323000000", "1111100000"));
  run->Enter("LevelSelection");
  // Level 5 is unlocked without stars and so carries the marker; levels 6 to 10 are locked.
  EXPECT_EQ("3 3 2 3 C L L L L L", Looks(10));

  LevelManger::ins->Reset();
  EXPECT_EQ(1, LevelManger::ins->currentLevel);
  // Reset writes at once, with the start-afresh flag set. The check comes before any frame,
  // because the reloaded screen saves again without that flag.
  EXPECT_EQ(Progress("0000000000", "1000000000", true), SavedProgress());
  run->t.Frames(2);
  EXPECT_EQ("C L L L L L L L L L", Looks(10));
  EXPECT_EQ(Progress("0000000000", "1000000000"), SavedProgress());
}

TEST_F(LevelSelectionTest, TheFirstManagerSurvivesAndALaterOneBuildsTheIconsFromItsProgress) {
  run->Enter("LevelSelection");
  // Kept as a bare address, just to compare identity after the second visit.
  const LevelManger* first = LevelManger::ins.get();
  // A file changed behind the run's back: the icons keep showing the progress held in memory.
  SaveProgress(Progress("3333333333", "1111111111"));

  run->Enter("LevelSelection");
  EXPECT_EQ(first, LevelManger::ins.get());
  EXPECT_EQ(1, Managers()) << "the later manager is removed at the end of its first frame";
  // Had the file been read again, all ten icons would show 3.
  EXPECT_EQ("C L L L L L L L L L", Looks(10));
}

// The containers split the levels by parity, yet Looks finds the icons by name and so still
// reports them in level order.
TEST_F(LevelSelectionTest, ZigzagBuildsOddLevelsIntoTheFirstContainerAndEvenOnesIntoTheSecond) {
  run->Enter("Zigzag5");
  const ih::GameObject& first = *run->Object("First");
  const ih::GameObject& second = *run->Object("Second");
  EXPECT_EQ((std::vector<std::string>{"1", "3", "5"}), ChildNames(first));
  EXPECT_EQ((std::vector<std::string>{"2", "4"}), ChildNames(second));
  for (const ih::GameObject* parent : {&first, &second})
    for (const ih::Transform* icon : parent->transform().children())
      EXPECT_EQ(ih::Vec3(0.7f), icon->localScale());
  EXPECT_EQ("C L L L L", Looks(5));

  // The grid centres each icon in its cell, at the cell's size times the icon's scale.
  const ih::RectLayout& third = *run->t->Find("3")->GetComponent<ih::RectLayout>();
  // Level 3 is the second child of its container. A width of 140 at scale 0.7 means a cell of 200,
  // so the first centre lies at 100 and the next at 100 + 200 + 10 = 310, the 10 being the gap
  // between cells.
  EXPECT_EQ(ih::Vec2(310, 100), third.anchoredPosition);
  EXPECT_EQ(ih::Vec2(140, 140), third.sizeDelta);
}

TEST_F(LevelSelectionTest, TheIconsLayoutGivesEachIconItsPicture) {
  run->Enter("Pictures3");
  EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), ChildNames(*run->Object("First")));
  // Unlike the zigzag scene, this one puts every icon into the first container.
  EXPECT_TRUE(ChildNames(*run->Object("Second")).empty());
  const char* pictures[] = {"level-one", "level-two", "level-three"};
  for (int n = 1; n <= 3; ++n) {
    const ih::GameObject& icon = *run->t->Find(std::to_string(n));
    EXPECT_EQ(ih::Vec3(1), icon.transform().localScale());
    // The array counts from 0 and the levels from 1: level 3 takes pictures[2].
    EXPECT_EQ(pictures[n - 1], icon.GetComponent<Levels>()->btn->picture.asset);
  }
  EXPECT_EQ("C L L", Looks(3));
}

TEST_F(LevelSelectionTest, ADamagedSaveIsKeptAsideBeforeFreshProgressIsWritten) {
  const std::string garbage = "IHLD but not a record";
  // Binary mode on writing and reading keeps the bytes unchanged, so the copy can be compared
  // exactly.
  std::ofstream(SaveFile(), std::ios::binary) << garbage;
  run->Enter("LevelSelection");

  EXPECT_EQ("C L L L L L L L L L", Looks(10));
  EXPECT_EQ(Progress("0000000000", "1000000000"), SavedProgress());
  std::string aside;
  // The end of the kept file's name isn't known here, so it is found by its prefix. If none
  // matches, the stream below reads nothing and the comparison fails.
  for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path()))
    if (entry.path().filename().string().starts_with("LevelData.dat.damaged-")) aside = entry.path().string();
  std::ifstream kept(aside, std::ios::binary);
  EXPECT_EQ(garbage, std::string(std::istreambuf_iterator<char>(kept), {}));
  EXPECT_TRUE(run->t.log().Contains("kept as"));
}

// A save that is read well but locks level 1 would leave nothing to start until RESET PROGRESS.
TEST_F(LevelSelectionTest, ASaveWithLevelOneLockedStillOffersLevelOne) {
  SaveProgress(Progress("0200000000", "0100000000"));
  run->Enter("LevelSelection");
  // Level 1 is opened with its saved 0 stars, but the marker stays on level 2, the highest
  // unlocked one. Level 2 shows the marker in place of its two saved stars.
  EXPECT_EQ("0 C L L L L L L L L", Looks(10));
  EXPECT_TRUE(run->t.log().Contains("level 1 is playable again"));
}

TEST_F(LevelSelectionTest, ASaveWithFewerLevelsThanTheScreenLeavesTheNewOnesLocked) {
  SaveProgress(Progress("32100", "11110"));
  run->Enter("LevelSelection");
  // Level 4 is the last one unlocked in the five-level save and gets the marker; levels 6 to 10
  // have no entry in it and must come out locked like level 5.
  EXPECT_EQ("3 2 1 C L L L L L L", Looks(10));
}

}  // namespace
}  // namespace game::test
