// The game's level scene, assets/scenes/MainScene.json, as the game loads it: the game manager's wiring,
// the buttons on the panels of their actions, ten levels that can be won, the characters' death and rampage
// hooks, the controls that show and hide the scene's own panels, and the explosion template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "frontend/StoredSettings.h"
#include "frontend/privacy.h"
#include "level/EnemyKillReport.h"
#include "level/HUD.h"
#include "level/MyGameManager.h"
#include "level/RampageBlast.h"
#include "level/RampageHit.h"
#include "level/SetTargets.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/MeleeInput.h"
#include "platform/kit/MiniMap.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/weapons/BulletHoles.h"
#include "player/AllAttacks.h"
#include "player/BikeCamera.h"
#include "player/BikeControls.h"
#include "player/CameraRayCaster.h"
#include "player/HitSounds.h"
#include "player/ProjectileMoveScript.h"
#include "player/StaticGunShooting.h"
#include "support/TestRuntime.h"
#include "world/AiCarController.h"
#include "world/HeliAI.h"

namespace game::test {
namespace {

using namespace ih;

constexpr float kStep = 1.0f / 60;
constexpr int kLevels = 10;
constexpr int kCharacters = 4;
constexpr int kPanelButtons = 20;
// The least a single explosion scores. Level targets are checked against this worst case, so a
// level can be won whatever the random scores turn out to be.
constexpr int kLowestRampageScore = 5;

// Every type the scene and its templates name, as the program registers them.
void RegisterSceneTypes() {
  static const bool once = [] {
    RegisterAllTypes();
    return true;
  }();
  (void)once;
}

// Collects the paths of the fields of a component that are left empty: references to nothing, empty texts,
// template names and arrays.
class EmptyFields : public FieldVisitor {
 public:
  // Full paths, so that a failure names the exact spot: an empty reference in the fourth level
  // entry reads like "playerData[3].Level".
  std::vector<std::string> found;

  void Visit(const char* name, std::string& value) override {
    if (value.empty()) found.push_back(Path(name));
  }
  void VisitRef(const char* name, RefBase& ref, const RefTarget&) override {
    if (!ref.GetObject()) found.push_back(Path(name));
  }
  void VisitTemplate(const char* name, TemplateRef& value) override {
    if (!value) found.push_back(Path(name));
  }
  // The path is pushed for an empty array too, because EndArray pops without a check and the two
  // must stay paired. The name is resolved before the push, while the enclosing path is still on
  // top.
  bool BeginArray(const char* name, size_t& count) override {
    if (count == 0) found.push_back(Path(name));
    path_.push_back(Path(name));
    return true;
  }
  // One index is enough for nested arrays: a record pushes its path with the index already written
  // into it, so an inner array may overwrite the value without harming the outer path.
  void BeginElement(size_t index) override { element_ = index; }
  void EndArray() override { path_.pop_back(); }
  bool BeginRecord(const char* name) override {
    path_.push_back(Path(name));
    return true;
  }
  void EndRecord() override { path_.pop_back(); }

  // Zero, false and the like can be proper values for these kinds, so none of them is reported as
  // empty.
  void Visit(const char*, int&) override {}
  void Visit(const char*, float&) override {}
  void Visit(const char*, bool&) override {}
  void Visit(const char*, Vec2&) override {}
  void Visit(const char*, Vec3&) override {}
  void Visit(const char*, Vec4&) override {}
  void Visit(const char*, Color&) override {}
  void Visit(const char*, Quat&) override {}
  void VisitEnum(const char*, int&, std::span<const EnumName>) override {}
  void VisitBindings(const char*, std::vector<Binding>&) override {}

 private:
  // A null name stands for an array element and gives "base[index]"; a named field gives
  // "base.name", or just the name at the top level. The index used is that of the latest
  // BeginElement.
  std::string Path(const char* name) const {
    const std::string base = path_.empty() ? "" : path_.back();
    return name ? (base.empty() ? name : base + "." + name) : base + "[" + std::to_string(element_) + "]";
  }
  std::vector<std::string> path_;
  size_t element_ = 0;
};

// Climbs the parents from the object itself, so an object counts as below itself. Reaching the
// root without a match gives false.
bool IsBelow(const GameObject& obj, const GameObject& ancestor) {
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// The first object named `name` at or below `root`, or null.
GameObject* FindBelow(GameObject& root, const std::string& name) {
  // The search goes depth first with the parent ahead of its children, so of several objects with
  // the same name the first in that order wins. Activity is not looked at, so controls on hidden
  // panels are found too.
  if (root.name() == name) return &root;
  for (Transform* child : root.transform().children())
    if (GameObject* found = FindBelow(child->gameObject(), name)) return found;
  return nullptr;
}

// Counts the root as well as its descendants, each object at most once. Inactive objects are
// included, which the level checks need because only the chosen level is active while all ten are
// counted.
template <class Pred>
int CountBelow(const GameObject& root, Pred pred) {
  int count = pred(root) ? 1 : 0;
  for (const Transform* child : root.transform().children()) count += CountBelow(child->gameObject(), pred);
  return count;
}

class MainSceneTest : public ::testing::Test {
 protected:
  // As in the level fixture, the comma expression registers the types before any service is added
  // or scene loaded.
  MainSceneTest()
      : settings((RegisterSceneTypes(),
                  t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>(""))))) {
    t->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
  }

  // The choices are stored before loading because the scene starts from them, and one frame is run
  // so that its components have started. A test may load several times; each load brings a new
  // manager, so references from an earlier one must not be used afterwards.
  MyGameManager& Load(int level = 1, int character = 0) {
    settings.SetInt(keys::Policy, privacy::kAgreed);  // a level is reached past the privacy notice
    settings.SetInt("CurrentLevel", level);
    settings.SetInt("PlayerIndex", character);
    EXPECT_TRUE(t->LoadSceneNow("MainScene")) << (t.log().lines.empty() ? "" : t.log().lines.back());
    t.Frames(1, kStep);
    return *MyGameManager::instance;
  }

  // Clicks the button named `name` on `panel`, as a press on it would.
  void Click(GameObject& panel, const std::string& name) {
    GameObject* found = FindBelow(panel, name);
    ih::Button* button = found ? found->GetComponent<ih::Button>() : nullptr;
    // A fatal assertion in a helper leaves only the helper: the failure is recorded, the click is
    // skipped and the calling test carries on.
    ASSERT_NE(nullptr, button) << "no button " << name << " on " << panel.name();
    button->Click();
  }

  ih::test::TestRuntime t{""};
  SettingsStore& settings;
};

TEST_F(MainSceneTest, LoadsWithEveryManagerFieldSet) {
  MyGameManager& m = Load();
  EmptyFields empty;
  m.Fields(empty);
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(empty.found.empty()) << "first empty field: " << empty.found.front();
  EXPECT_EQ(kLevels, static_cast<int>(m.playerData.size()));
  EXPECT_EQ(kCharacters, static_cast<int>(m.Player.size()));
  EXPECT_EQ(kPanelButtons, static_cast<int>(m.PanelButtons.size()));
  EXPECT_EQ(5u, m.clips.size());
  EXPECT_EQ(3u, m.StarsImage.size());
  EXPECT_FALSE(t.log().Contains("is not set")) << "a scene reference the manager needs is missing";
}

TEST_F(MainSceneTest, EachNumberedButtonSitsOnThePanelOfItsAction) {
  MyGameManager& m = Load();
  // Ties a button's number to the panel it must be on. The numbers 12, 13 and 15 have no entry and
  // are not checked here.
  struct Case {
    int button;
    GameObject* panel;  // null: the in-level display, outside every panel of the switchboard
  };
  const Case cases[] = {{0, m.LevelUpPanel.get()},
                        {1, m.LevelUpPanel.get()},
                        {2, m.LevelFailPanel.get()},
                        {3, m.LevelUpPanel.get()},
                        {4, m.LevelUpPanel.get()},
                        {5, m.LevelPausePanel.get()},
                        {6, m.LevelFailPanel.get()},
                        {7, m.LevelPausePanel.get()},
                        {8, m.SettingPanel.get()},
                        {9, m.SettingPanel.get()},
                        {10, m.SettingPanel.get()},
                        {11, m.RevivePanel.get()},
                        {14, m.RevivePanel.get()},
                        {16, nullptr},
                        {17, nullptr},
                        {18, nullptr},
                        {19, m.InstructionPanel.get()}};
  const GameObject* switchboard[] = {m.LevelUpPanel.get(), m.LevelFailPanel.get(), m.LevelPausePanel.get(),
                                     m.RevivePanel.get(),  m.SettingPanel.get(),   m.InstructionPanel.get()};
  for (const Case& c : cases) {
    const GameObject& button = m.PanelButtons[c.button]->gameObject();
    if (c.panel) {
      EXPECT_TRUE(IsBelow(button, *c.panel)) << "button " << c.button << " is not on " << c.panel->name();
    } else {
      // A button of the in-level display has to be outside all six panels, since being below any
      // of them would hide it together with that panel.
      for (const GameObject* panel : switchboard)
        EXPECT_FALSE(IsBelow(button, *panel)) << "button " << c.button << " hides with " << panel->name();
    }
  }
}

TEST_F(MainSceneTest, EveryLevelHoldsEnoughEnemiesAndObjectsToSmashForItsTargets) {
  MyGameManager& m = Load();
  // Starting at 0 makes the first level's target positive; from then on each target must be
  // strictly above the one before.
  int lastScore = 0;
  for (int i = 0; i < kLevels; ++i) {
    const PlayerData& level = m.playerData[i];
    SCOPED_TRACE(level.Name);
    // Stops the test here when a reference is missing, because both are dereferenced below.
    ASSERT_TRUE(level.Level && level.LevelStartPosition);
    EXPECT_FALSE(level.Instruction.empty());
    EXPECT_TRUE(IsBelow(*level.LevelStartPosition, *level.Level)) << "the start belongs to its level";
    EXPECT_GT(level.totalScoreToDo, lastScore) << "the targets grow level by level";
    lastScore = level.totalScoreToDo;

    // Only fighters that report their death, and do not fall as a ragdoll alone, count as kills; every gun,
    // car and helicopter does.
    const int countedEnemies = CountBelow(*level.Level, [](const GameObject& obj) {
      const EnemyAI* enemy = obj.GetComponent<EnemyAI>();
      return (enemy && obj.GetComponent<EnemyKillReport>() && enemy->deathMode != DeathMode::Ragdoll) ||
             obj.GetComponent<StaticGunShooting>() || obj.GetComponent<AiCarController>() ||
             obj.GetComponent<HeliAI>();
    });
    EXPECT_GE(countedEnemies, level.totalEnemiesToKill);
    // An object to smash needs the tag that the rampage hit looks for, a body that can be pushed
    // and a collider on itself or a child, active or not, so that it can be touched.
    const int toSmash = CountBelow(*level.Level, [](const GameObject& obj) {
      return obj.CompareTag(RampageBlast::kTag) && obj.GetComponent<Rigidbody>() &&
             obj.GetComponentInChildren<Collider>(true);
    });
    // Every object is taken to give the lowest score. A target of 50, for example, would need at
    // least 10 objects, since 10 × 5 = 50.
    EXPECT_GE(toSmash * kLowestRampageScore, level.totalScoreToDo);
  }
}

TEST_F(MainSceneTest, OnlyTheChosenLevelIsShownAndTheChosenCharacterWaitsAtItsStart) {
  for (const int chosen : {1, 7, 10}) {
    SCOPED_TRACE("level " + std::to_string(chosen));
    // The remainder by 4 varies the character along with the level: levels 1, 7 and 10 are loaded
    // with characters 1, 3 and 2.
    MyGameManager& m = Load(chosen, chosen % kCharacters);
    // Stored levels count from 1 and the array from 0, hence `chosen - 1`. The characters, the
    // chosen one included, all stay inactive because OK has not been pressed.
    for (int i = 0; i < kLevels; ++i) EXPECT_EQ(i == chosen - 1, m.playerData[i].Level->activeSelf());
    for (int i = 0; i < kCharacters; ++i) EXPECT_FALSE(m.Player[i]->activeSelf()) << "character " << i;
    const Vec3 start = m.playerData[chosen - 1].LevelStartPosition->transform().position();
    EXPECT_NEAR(0.0f, glm::length(start - m.ActivePlayer()->transform().position()), 1e-4f);
  }
}

TEST_F(MainSceneTest, EachCharacterTakesRampageHitsAndItsDeathOpensTheReviveOffer) {
  MyGameManager& m = Load();
  for (int i = 0; i < kCharacters; ++i) {
    GameObject& character = *m.Player[i];
    SCOPED_TRACE(character.name());
    EXPECT_TRUE(character.CompareTag("Player"));
    EXPECT_NE(nullptr, character.GetComponent<RampageHit>());
    EXPECT_NE(nullptr, character.GetComponent<MeleeInput>());
    EXPECT_EQ(1, CountBelow(character, [](const GameObject& obj) { return obj.CompareTag("mPlayer"); }))
        << "the ally anchor rides with the character";
    ThirdPersonController* controller = character.GetComponent<ThirdPersonController>();
    ASSERT_NE(nullptr, controller);

    m.OK();
    // The event is raised directly, so no fight is needed. Character 0 is the chosen one
    // throughout; the others are inactive, and this shows that each has the hook wired in the
    // scene.
    controller->onDead.Invoke();
    EXPECT_TRUE(m.RevivePanel->activeSelf());
    EXPECT_FALSE(m.SettingPanel->activeSelf());
    EXPECT_FALSE(m.InstructionPanel->activeSelf());
  }
}

TEST_F(MainSceneTest, TheScenesOwnControlsShowAndHideTheirPanels) {
  MyGameManager& m = Load(1, 2);
  ASSERT_TRUE(m.tutorialPanel->activeSelf()) << "a first play shows the tutorial";
  Click(*m.tutorialPanel, "GotItButton");
  EXPECT_FALSE(m.tutorialPanel->activeSelf());
  // The click must also store that the tutorial was seen, not just close the panel, or the next
  // play would show it again.
  EXPECT_EQ(1, settings.GetInt("gameTutorial", 0));

  // OK starts play: the mini-map appears and follows the chosen character from its first frame.
  Click(*m.InstructionPanel, "OKButton");
  // The map is looked up only after a frame of play, and its target is compared in that same
  // frame.
  t.Frames(1, kStep);
  MiniMap* map = t->FindObjectOfType<MiniMap>();
  ASSERT_NE(nullptr, map);
  EXPECT_EQ(m.ActivePlayer(), map->target());

  m.RateUs();
  Click(*m.CustomRate, "NotNowButton");
  EXPECT_FALSE(m.CustomRate->activeSelf());

  m.ReviveSession();
  Click(*m.RevivePanel, "GiveUpButton");
  EXPECT_TRUE(m.LevelFailPanel->activeSelf());
  EXPECT_TRUE(m.nativePnl->activeSelf()) << "giving up is the level's failure";

  m.Setting();
  Click(*m.SettingPanel, "BackButton");
  EXPECT_FALSE(m.SettingPanel->activeSelf());
  EXPECT_TRUE(m.PanelButtons[16]->gameObject().activeSelf()) << "back to play";
}

TEST_F(MainSceneTest, ALinkControlWhoseAddressIsStoredEmptyIsHiddenWhereverItStands) {
  struct Case {
    const char* setting;
    // A pointer to member, because the table outlives the managers: each load makes a new one, and
    // the panel is read from whichever is current.
    Ref<GameObject> MyGameManager::*panel;
    const char* control;
  };
  const Case cases[] = {{"RatingPageUrl", &MyGameManager::LevelUpPanel, "RateButton"},
                        {"RatingPageUrl", &MyGameManager::LevelFailPanel, "RateButton"},
                        {"RatingPageUrl", &MyGameManager::CustomRate, "RateNowButton"},
                        {"DeveloperPageUrl", &MyGameManager::LevelPausePanel, "MoreButton"},
                        {"GamePageUrl", &MyGameManager::LevelUpPanel, "ShareButton"},
                        {"GamePageUrl", &MyGameManager::LevelFailPanel, "ShareButton"}};
  // The pass with the defaults has to come first. Empty strings stay in the settings once written,
  // so the opposite order would leave no default to test.
  for (const bool stored : {true, false}) {  // the default addresses, then each stored empty
    if (!stored)
      for (const Case& c : cases) settings.SetString(c.setting, "");
    MyGameManager& m = Load();
    for (const Case& c : cases) {
      GameObject& panel = *(m.*c.panel);
      SCOPED_TRACE(std::string(c.control) + " on " + panel.name());
      // The panel is shown before the control is read and hidden again afterwards. `activeSelf`
      // reads the control's own flag, so the control must have been switched off itself and not
      // merely be under a hidden parent.
      panel.SetActive(true);
      EXPECT_EQ(stored, FindBelow(panel, c.control)->activeSelf());
      panel.SetActive(false);
    }
  }
}

TEST_F(MainSceneTest, TheStoredLookSensitivityIsOnTheCameraFromTheStartAndTheSliderKeepsIt) {
  settings.SetFloat("LookSensitivity", 12);
  MyGameManager& m = Load();
  // A reference to the live state and not a copy, so the check after the slider has moved sees the
  // new value without fetching the camera again.
  const CameraState& camera = m.FightCamera->GetComponent<ThirdPersonCamera>()->state;
  EXPECT_EQ(12.0f, camera.xMouseSensitivity);
  EXPECT_EQ(12.0f, camera.yMouseSensitivity);
  m.Setting();
  Slider* slider = FindBelow(*m.SettingPanel, "SensitivitySlider")->GetComponent<Slider>();
  EXPECT_EQ(12.0f, slider->value);
  // One change of the slider must reach two places: the camera, for the play going on, and the
  // settings, for the next load.
  slider->SetValue(3);
  EXPECT_EQ(3.0f, camera.xMouseSensitivity);
  EXPECT_EQ(3.0f, settings.GetFloat("LookSensitivity", 0));
}

TEST_F(MainSceneTest, TheExplosionFlashesBrieflyAndTheAllyStandsWithItsAura) {
  Load();
  GameObject* explosion = t->Instantiate(TemplateRef{"Explosion"}, Vec3(0, 1, 0), kIdentity);
  ASSERT_NE(nullptr, explosion);
  GameObject* flash = FindBelow(*explosion, "Flash");
  ASSERT_NE(nullptr, flash);
  ASSERT_NE(nullptr, flash->GetComponent<Light>());
  // Six frames of 1/60 s make 0.1 s, and the 18 that follow bring the total to 24 frames, or 0.4
  // s. The flash has to go out between the two.
  t.Frames(6, kStep);
  EXPECT_TRUE(flash->activeSelf()) << "still flashing at 0.1 s";
  t.Frames(18, kStep);
  EXPECT_FALSE(flash->activeSelf()) << "out by 0.4 s";

  EXPECT_NE(nullptr, t->Instantiate(TemplateRef{"Ally"}, Vec3(0, 0, 5), kIdentity));
  EXPECT_FALSE(t.log().Contains("no component offers"));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// How many objects below `root` carry a T, all of them tagged "Enemy".
template <class T>
int Machines(const GameObject& root) {
  // A machine without the "Enemy" tag is left out of the count, so a forgotten tag shows up as a
  // missing machine in the test below.
  return CountBelow(root,
                    [](const GameObject& obj) { return obj.GetComponent<T>() && obj.CompareTag("Enemy"); });
}

TEST_F(MainSceneTest, MachinesComeInFromLevelTwoAndEveryLaterLevelHoldsEachKind) {
  MyGameManager& m = Load();
  for (int i = 0; i < kLevels; ++i) {
    const GameObject& level = *m.playerData[i].Level;
    SCOPED_TRACE(level.name());
    const int guns = Machines<StaticGunShooting>(level), cars = Machines<AiCarController>(level),
              helis = Machines<HeliAI>(level);
    if (i == 0) {
      EXPECT_EQ(guns + cars + helis, 0) << "the first level is fought hand to hand";
    } else {
      EXPECT_TRUE(guns >= 1 && cars >= 1 && helis >= 1);
    }
    // The last level passes through the check for at least one of each kind as well, and then has
    // to hold three of each.
    if (i == kLevels - 1) {
      EXPECT_TRUE(guns >= 3 && cars >= 3 && helis >= 3);
    }
  }
}

TEST_F(MainSceneTest, TheCameraAimsTheShotAndTheCharactersCarryTheirAttacksAndSounds) {
  MyGameManager& m = Load(1, 2);
  const GameObject* cameraObject = t->Find("FightCamera");
  ASSERT_NE(cameraObject, nullptr);
  const GameObject& camera = *cameraObject;
  const auto* caster = camera.GetComponent<CameraRayCaster>();
  ASSERT_NE(caster, nullptr);
  EXPECT_TRUE(caster->crosshair && caster->Bullet && caster->attackClip);
  // The shot is created from the camera's own template reference, so the tag is checked on what
  // would really be fired.
  GameObject* shot = t->Instantiate(caster->Bullet, Vec3(0, 50, 0), kIdentity);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetComponent<ProjectileMoveScript>()->thisTag, "Player");
  EXPECT_NE(camera.GetComponent<BulletHoles>(), nullptr);

  const auto* attacks = m.gameObject().GetComponent<AllAttacks>();
  ASSERT_NE(attacks, nullptr);
  ASSERT_GE(attacks->pAttacks.size(), 4u);
  // The index serves two separate lists, and attack `i` does not have to belong to character `i`:
  // entry 3 hangs on character 2, as the check after the loop shows.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(attacks->pAttacks[i].attackpoint && attacks->pAttacks[i].attackPrefab) << i;
    EXPECT_NE(m.Player[i]->GetComponent<HitSounds>(), nullptr) << i;
  }
  EXPECT_TRUE(IsBelow(*attacks->pAttacks[3].attackpoint, *m.Player[2])) << "entry 3 is character 2's special";

  // SPECIAL moves character 2 into its special state.
  m.OK();
  GameObject* special = t->Find("SpecialButton");
  ASSERT_NE(special, nullptr);
  special->GetComponent<Button>()->Click();
  // The click only asks for the state; the animator needs a frame to enter it. Character 2 was
  // chosen at loading, so its animator is the one to answer.
  t.Frames(1, kStep);
  EXPECT_EQ(m.Player[2]->GetComponent<Animator>()->CurrentStateName(), attacks->pAttacks[3].animationName);
}

// ALLY, RIDE and SPECIAL come as play begins, so no ride begins before OK. A ride puts the bike where the
// mech stood, under its own chase camera and touch controls, with the mini-map on the bike; EXIT brings the
// mech and its controls back; a level won on the bike stops it and leaves nothing to step off or ride with.
TEST_F(MainSceneTest, TheHoverBikeRidesOnlyOnceThePlayBeginsAndAWinOnItStopsIt) {
  MyGameManager& m = Load(1, 0);
  GameObject& ride = m.forSitButton->gameObject();
  GameObject& exit = m.forExitButton->gameObject();
  const Button* playButtons[] = {m.forSitButton.get(), m.callAllyButton.get(), m.attackButton.get()};
  // `activeInHierarchy` takes the parents into account, so a button whose own flag is on but whose
  // group is hidden counts as not shown.
  for (const Button* button : playButtons)
    EXPECT_FALSE(button->gameObject().activeInHierarchy()) << button->gameObject().name() << " before OK";
  ASSERT_NE(nullptr, m.BikeCamera->GetComponent<BikeCamera>());
  EXPECT_EQ(m.Bike.get(), m.BikeCamera->GetComponent<BikeCamera>()->target.get());
  EXPECT_EQ(nullptr, m.BikeCamera->transform().parent()) << "a chase camera rides under nothing";
  ASSERT_NE(nullptr, m.BikeControls->GetComponent<BikeControls>());

  Click(*m.InstructionPanel, "OKButton");
  t.Frames(1, kStep);
  for (const Button* button : playButtons) EXPECT_TRUE(button->gameObject().activeInHierarchy());
  GameObject& mech = *m.ActivePlayer();
  // Copied before the switch, so that the comparison does not depend on where the mech's transform
  // is afterwards.
  const Vec3 stood = mech.transform().position();
  m.PlayerSwitch(1);
  // The swap comes 1.2 s after the call. Waiting 1.3 s leaves a margin for steps of 1/60 s, which
  // do not add up exactly, and stays well before the end of the fade at 3.0 s.
  t.Seconds(1.3f, kStep);
  EXPECT_FALSE(mech.activeSelf());
  EXPECT_TRUE(m.Bike->activeInHierarchy());
  // The tolerance is wider than elsewhere because the bike has been active for about 0.1 s by now
  // and may have moved or settled a little.
  EXPECT_NEAR(0.0f, glm::length(stood - m.Bike->transform().position()), 0.1f)
      << "the bike took the mech's place";
  EXPECT_EQ(m.BikeCamera.get(), &Camera::main()->gameObject());
  EXPECT_TRUE(m.BikeControls->activeInHierarchy());
  EXPECT_TRUE(exit.activeInHierarchy());
  EXPECT_FALSE(ride.activeInHierarchy());
  EXPECT_FALSE(m.attackButton->gameObject().activeInHierarchy()) << "the special move is the mech's";
  MiniMap* map = t->FindObjectOfType<MiniMap>();
  ASSERT_NE(nullptr, map);
  ASSERT_NE(nullptr, map->target());
  // The target is a marker on the bike and not necessarily the bike itself, so being below it is
  // what counts.
  EXPECT_TRUE(IsBelow(*map->target(), *m.Bike)) << "the mini-map follows the bike";

  m.PlayerSwitch(0);
  t.Seconds(1.3f, kStep);
  EXPECT_TRUE(mech.activeSelf());
  EXPECT_TRUE(ride.activeInHierarchy());
  EXPECT_TRUE(m.attackButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(exit.activeInHierarchy());
  EXPECT_EQ(&mech, map->target());
  EXPECT_EQ(m.FightCamera.get(), &Camera::main()->gameObject());

  // This switch starts 1.3 s after the previous one, while that fade is still running, so a swap
  // must also work when it begins under an earlier fade.
  m.PlayerSwitch(1);
  t.Seconds(1.3f, kStep);
  m.LevelUp();
  EXPECT_FALSE(m.BikeControls->activeSelf()) << "the bike stops under the won panel";
  EXPECT_FALSE(exit.activeSelf());
  for (const Button* button : playButtons) EXPECT_FALSE(button->gameObject().activeInHierarchy());
}

TEST_F(MainSceneTest, TheCornerMapWaitsOutTheSwapsFadeAndStillFollowsWhatIsRidden) {
  MyGameManager& m = Load(1, 0);
  Click(*m.InstructionPanel, "OKButton");
  t.Frames(1, kStep);
  MiniMap* map = t->FindObjectOfType<MiniMap>();
  ASSERT_NE(nullptr, map);
  ASSERT_TRUE(map->enabled());
  m.PlayerSwitch(1);
  t.Seconds(1.3f, kStep);  // swapped, still black
  // Only the component is disabled during the fade. Its target has already moved to the bike, so
  // the map shows the right thing as soon as it is back.
  EXPECT_FALSE(map->enabled());
  ASSERT_NE(nullptr, map->target());
  EXPECT_TRUE(IsBelow(*map->target(), *m.Bike));
  // By now 1.3 + 2.0 = 3.3 s have passed since the switch, beyond the fade's end at 3.0 s.
  t.Seconds(2.0f, kStep);  // the fade is gone
  EXPECT_TRUE(map->enabled());
  EXPECT_FALSE(m.FadePanel->activeSelf());
}

TEST_F(MainSceneTest, AStepOffThatLandsAfterTheWinKeepsThePlayingControlsAway) {
  MyGameManager& m = Load(1, 0);
  Click(*m.InstructionPanel, "OKButton");
  t.Frames(1, kStep);
  GameObject& mech = *m.ActivePlayer();
  m.PlayerSwitch(1);
  t.Seconds(1.3f, kStep);
  m.PlayerSwitch(0);
  t.Seconds(0.5f, kStep);
  m.LevelUp();  // the swap is still 0.7 s away
  // The wait ends 1.5 s after the step off began, so the swap at 1.2 s takes place with the level
  // already won. It still brings the mech back, but must not switch on the controls it would show
  // during play.
  t.Seconds(1.0f, kStep);
  EXPECT_TRUE(mech.activeSelf()) << "the mech stepped off";
  EXPECT_FALSE(m.MainControls->activeSelf());
  EXPECT_FALSE(m.forExitButton->gameObject().activeInHierarchy());
  for (const Button* button : {m.forSitButton.get(), m.callAllyButton.get(), m.attackButton.get()})
    EXPECT_FALSE(button->gameObject().activeInHierarchy()) << button->gameObject().name();
}

}  // namespace
}  // namespace game::test
