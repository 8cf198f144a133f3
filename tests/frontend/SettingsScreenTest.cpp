// The settings screen, worked as a player works it (scripted pointer and keys, clicks by path): a dragged
// slider applies every step and commits once; toggles and steppers apply and store; rebinding awaits a key,
// cancels, clears, asks before a swap and resets; the stored settings hold after a restart and a damaged
// binding falls back to its defaults with a message.
#include <sqlite3.h>

#include <algorithm>
#include <sstream>

#include "frontend/FrontendFixture.h"
#include "frontend/PlayerSettings.h"
#include "frontend/StoredBindings.h"
#include "frontend/StoredVolumes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keys.h"
#include "platform/kit/KitPlayerTypes.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/persist/Database.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game::test {
namespace {

using ih::Action;
using ih::InputDevice;

// Rows are addressed with their page, because the gamepad page has rows of the same names.
constexpr const char* kKeyRows = "SettingsScreen/Window/Keyboard/";

// Counts the commits other connections make to the store, by SQLite's data version, read once a frame.
class CommitCounter {
 public:
  // Opens a second, read-only connection and takes the present version as the starting point, so
  // commits made while the screen was set up aren't counted. The connection stays open throughout,
  // since data_version values can be compared only within one connection.
  explicit CommitCounter(const std::filesystem::path& folder) {
    sqlite3_open_v2((folder / ih::Database::kFileName).c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    last_ = Version();
  }
  ~CommitCounter() { sqlite3_close(db_); }
  // Call once a frame: a commit in between counts once.
  void Look() {
    // Two commits between two calls also count as one, hence a call after every single frame.
    const int64_t now = Version();
    if (now != last_) ++commits;
    last_ = now;
  }
  int commits = 0;

 private:
  // Gives -1 when the version can't be read. If that happens throughout, no change is seen and a
  // test expecting a commit fails.
  int64_t Version() {
    sqlite3_stmt* stmt = nullptr;
    int64_t version = -1;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      version = sqlite3_column_int64(stmt, 0);
    // Runs on every path: finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    return version;
  }
  sqlite3* db_ = nullptr;
  int64_t last_ = -1;
};

// Gives each test an open settings screen in a run with input, plus helpers that press keys, find
// widgets and read captions. The pointers below belong to the current run, so after a restart they
// must be fetched again, which Start does.
class SettingsScreenTest : public FrontendTest {
 protected:
  // The order matters: the kit's types must be registered before Start adds a camera, and
  // withInput must be set before the run is created. The ASSERT sits in Start because a
  // constructor can't contain one.
  SettingsScreenTest() {
    ih::RegisterKitPlayerTypes();
    withInput = true;
    RestartWithScreen();
  }

  // A run with input (as the program has), a third-person camera and the settings screen, open.
  void Start() {
    input = run->input;
    // Applied before the screen exists, so what a test sees after a restart comes from the store
    // and not from opening the screen.
    ApplyStoredSettings();
    camera = run->t->CreateObject("Camera")->AddComponent<ih::ThirdPersonCamera>();
    screen = run->t->Instantiate(ih::TemplateRef{"SettingsScreen"});
    ASSERT_TRUE(screen) << run->t.log().lines.back();
    run->t.Frames(1);
  }
  void RestartWithScreen() {
    Restart();
    Start();
  }
  // Plays script lines whose frames count from the next frame.
  void Play(const std::string& lines) {
    // Each line is a frame offset, a space and a command. With the input at frame 100, "0 down r"
    // becomes "101 down r" and "1 up r" becomes "102 up r".
    std::string text, error;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
      const auto space = line.find(' ');
      text +=
          std::to_string(input->frame() + 1 + std::stoll(line.substr(0, space))) + line.substr(space) + "\n";
    }
    auto script = ih::InputScript::Parse(text, "test", error);
    ASSERT_TRUE(script) << error;
    // Installs the script for the frames to come; the caller still has to run them.
    input->SetScript(std::move(*script));
  }
  void Press(const char* key) {
    Play(std::string("0 down ") + key + "\n1 up " + key);
    // Two frames play both the press and the release, so the key is up again before the next step.
    run->t.Frames(2);
  }
  template <class T>
  T* Find(const std::string& path) {
    // Just the last part of the path is searched for. Without a slash rfind gives npos, and npos +
    // 1 wraps to 0, which keeps the whole string.
    ih::Transform* found = screen->transform().FindDescendant(path.substr(path.rfind('/') + 1));
    return found ? found->gameObject().GetComponent<T>() : nullptr;
  }
  // The object must exist and carry a Text.
  std::string Label(const std::string& object) { return Find<ih::Text>(object)->text; }
  // Finds the page first and the row inside it, because an action such as HeavyStrike can have a
  // row on more than one page.
  ih::Transform* Row(const char* action, const char* page) {
    return screen->transform().FindDescendant(page)->FindDescendant(action);
  }
  // Walks from the row to the cell and on to its Caption; each step must find its object.
  std::string Cell(const char* action, const char* cell, const char* page = "Keyboard") {
    return Row(action, page)
        ->FindDescendant(cell)
        ->FindDescendant("Caption")
        ->gameObject()
        .GetComponent<ih::Text>()
        ->text;
  }
  bool Shown(const char* name) {
    // Takes the parents into account: an active object inside a hidden panel isn't shown.
    return screen->transform().FindDescendant(name)->gameObject().activeInHierarchy();
  }
  // Index 0 is the column called First on the screen, 1 is Second.
  int Key(Action action, int index = 0) {
    return input->bindings().Key({action, InputDevice::KeyboardMouse, index});
  }

  ih::InputSystem* input = nullptr;
  ih::ThirdPersonCamera* camera = nullptr;
  ih::GameObject* screen = nullptr;
};

TEST_F(SettingsScreenTest, ADraggedSliderAppliesEveryStepButCommitsOnceAsItIsLetGo) {
  // Created before the drag, so that its starting version already includes the set-up.
  CommitCounter counter(folder());
  Play("0 drag 508 252 416 252 60");
  float heard = 1;
  int steps = 0;
  for (int frame = 0; frame < 62; ++frame) {
    run->t.Frames(1);
    counter.Look();
    const float now = run->audio.groupVolume(ih::SoundGroup::Music);
    // Counts the frames in which the volume fell below that of the frame before. A single jump
    // from 1 to 0.5 would count once, so more than 50 shows a gradual change.
    steps += now < heard;
    heard = now;
  }
  EXPECT_GT(steps, 50) << "the music follows the handle";
  EXPECT_FLOAT_EQ(0.5f, heard);
  // Over 50 applied values against one commit: the store is written when the drag ends, not at
  // each step.
  EXPECT_EQ(1, counter.commits) << "one commit for the whole drag";
  EXPECT_FLOAT_EQ(0.5f, run->settings.GetFloat("MusicVolume"));
  EXPECT_EQ("50%", Label("MusicVolumeValue"));
}

TEST_F(SettingsScreenTest, TogglesSteppersAndSlidersApplyAtOnceAndHoldAfterARestart) {
  std::string why;
  // Click returns false when the object can't be clicked and puts the reason in why.
  ASSERT_TRUE(run->ui.Click("InvertLook", why)) << why;
  ASSERT_TRUE(run->ui.Click("PerfOverlay", why)) << why;
  ASSERT_TRUE(run->ui.Click("SettingsScreen/Window/General/ShadowQualityUp", why)) << why;
  ASSERT_TRUE(run->ui.Click("SettingsScreen/Window/General/WindowSizeUp", why)) << why;
  Find<ih::Slider>("LookSensitivity")->SetValue(12);
  Find<ih::Slider>("EffectsVolume")->SetValue(0.25f);
  EXPECT_TRUE(input->state().invertLook());
  EXPECT_TRUE(run->ui.perfOverlay().visible());
  // One slider drives both axes of the camera.
  EXPECT_EQ(12.0f, camera->state.xMouseSensitivity);
  EXPECT_EQ(12.0f, camera->state.yMouseSensitivity);
  EXPECT_FLOAT_EQ(0.25f, run->audio.groupVolume(ih::SoundGroup::Effects));
  EXPECT_EQ("HIGH (2048)", Label("ShadowQualityValue"));
  EXPECT_EQ("1366x768", Label("WindowSizeValue"));

  // From here each value has to come from the store, and is checked where it takes effect, through
  // its reader or on the reopened screen.
  RestartWithScreen();
  EXPECT_TRUE(input->state().invertLook()) << "applied at start-up";
  EXPECT_TRUE(run->ui.perfOverlay().visible());
  EXPECT_FLOAT_EQ(0.25f, run->audio.groupVolume(ih::SoundGroup::Effects));
  EXPECT_EQ(2048, StoredShadowMapSize());
  EXPECT_EQ((WindowSize{1366, 768}), StoredWindowSize());
  EXPECT_TRUE(Find<ih::Toggle>("InvertLook")->isOn);
  EXPECT_EQ(12.0f, Find<ih::Slider>("LookSensitivity")->value);
  EXPECT_EQ("12.0", Label("LookSensitivityValue"));
  EXPECT_EQ("25%", Label("EffectsVolumeValue"));
  EXPECT_EQ("HIGH (2048)", Label("ShadowQualityValue"));
}

// Two kinds of bad value are told apart. Text that is no size gives the default size and a log
// line quoting it, while a number out of range is held to the nearest limit: 400 reads as
// kMaxLookSensitivity.
TEST_F(SettingsScreenTest, ADamagedStoredSettingReadsAsItsDefault) {
  run->settings.SetString("WindowSize", "huge");
  run->settings.SetFloat("LookSensitivity", 400);
  EXPECT_EQ(WindowSize{}, StoredWindowSize());
  EXPECT_NE(std::string::npos, run->t.log().lines.back().find("Stored window size 'huge'"));
  EXPECT_EQ(kMaxLookSensitivity, StoredLookSensitivity());
}

TEST_F(SettingsScreenTest, AClickedInputAwaitsItsKeyWhichEscCancelsAndDeleteClears) {
  std::string why;
  ASSERT_TRUE(run->ui.Click("KEYBOARD & MOUSE", why)) << why;
  ASSERT_TRUE(run->ui.Click(std::string(kKeyRows) + "Ride/First", why)) << why;
  EXPECT_TRUE(Shown("Prompt"));
  EXPECT_EQ("for RIDE / STEP OFF, its first key", Label("For"));
  Press("escape");
  EXPECT_FALSE(Shown("Prompt"));
  EXPECT_TRUE(screen->activeSelf()) << "Esc answered the prompt, not the screen";
  // The cancelled prompt has left the former key in place.
  EXPECT_EQ(ih::KeyIndex("v"), Key(Action::Ride));

  ASSERT_TRUE(run->ui.Click(std::string(kKeyRows) + "Ride/First", why)) << why;
  Press("pad_a");  // not a keyboard input: still waiting
  EXPECT_TRUE(Shown("Prompt"));
  Press("r");
  EXPECT_FALSE(Shown("Prompt"));
  EXPECT_EQ(ih::KeyIndex("r"), Key(Action::Ride));
  EXPECT_EQ("R", Cell("Ride", "First"));
  // The keyboard's inputs come first and the gamepad's after them, with "-" for an empty place.
  // Rebinding the first key leaves the gamepad part as it was.
  EXPECT_EQ("r - pad_lstick -", run->settings.GetString("Binding.Ride"));

  ASSERT_TRUE(run->ui.Click(std::string(kKeyRows) + "Aim/Second", why)) << why;
  Press("delete");
  // Clearing empties the second place alone, and the cell then shows a dash.
  EXPECT_EQ(ih::InputBindings::kNone, Key(Action::Aim, 1));
  EXPECT_EQ("—", Cell("Aim", "Second"));

  EXPECT_FALSE(run->ui.Click(std::string(kKeyRows) + "Pause/First", why)) << "Esc's place is fixed";
  EXPECT_NE(std::string::npos, why.find("not interactable")) << why;
}

TEST_F(SettingsScreenTest, AKeyInUseIsNamedAndSwappedOnlyWhenThePlayerSaysSo) {
  std::string why;
  ASSERT_TRUE(run->ui.Click("KEYBOARD & MOUSE", why)) << why;
  ASSERT_TRUE(run->ui.Click(std::string(kKeyRows) + "LightStrike/First", why)) << why;
  Press("f3");  // the frame stats' key: while awaited it works nothing else
  EXPECT_FALSE(run->ui.perfOverlay().visible());
  ASSERT_TRUE(Shown("Conflict"));
  // The message names the present owner of the key and what that action would get in exchange,
  // here the mouse button that Light Strike gives up.
  EXPECT_EQ("F3 already works FRAME STATS.\nSwap them, and FRAME STATS takes Left Mouse instead.",
            Label("Text"));
  Press("escape");  // Cancel answers Esc
  EXPECT_FALSE(Shown("Conflict"));
  // Cancelling must change neither side of the conflict.
  EXPECT_EQ(ih::keys::kMouse0, Key(Action::LightStrike));

  ASSERT_TRUE(run->ui.Click(std::string(kKeyRows) + "LightStrike/First", why)) << why;
  Press("c");
  ASSERT_TRUE(run->ui.Click("SWAP", why)) << why;
  // The two actions trade keys, so neither ends up without one. The stored text of Crouch shows
  // that its gamepad button took no part in the swap.
  EXPECT_EQ(ih::KeyIndex("c"), Key(Action::LightStrike));
  EXPECT_EQ(ih::keys::kMouse0, Key(Action::Crouch));
  EXPECT_EQ("mouse0 - pad_b -", run->settings.GetString("Binding.Crouch"));

  // On a gamepad every button works something: binding one to an empty input leaves its action without it.
  ASSERT_TRUE(run->ui.Click("GAMEPAD", why)) << why;
  ASSERT_TRUE(run->ui.Click("SettingsScreen/Window/Gamepad/MapZoomIn/First", why)) << why;
  Press("k");  // a key is no gamepad input: still waiting
  Press("pad_y");
  // MapZoomIn has no button to give in return, so the message warns of the loss instead of naming
  // a replacement.
  EXPECT_EQ("Y already works HEAVY STRIKE.\nSwap them, and HEAVY STRIKE is left without it.", Label("Text"));
  ASSERT_TRUE(run->ui.Click("SWAP", why)) << why;
  EXPECT_EQ("Y", Cell("MapZoomIn", "First", "Gamepad"));
  EXPECT_EQ("—", Cell("HeavyStrike", "First", "Gamepad"));
  // The colours are compared with each other, so the test doesn't depend on their exact values.
  const ih::Color warned =
      Row("HeavyStrike", "Gamepad")->FindDescendant("Action")->gameObject().GetComponent<ih::Text>()->color;
  const ih::Color fine =
      Row("MapZoomIn", "Gamepad")->FindDescendant("Action")->gameObject().GetComponent<ih::Text>()->color;
  EXPECT_NE(warned, fine) << "an action left without an input is shown in the warning colour";

  RestartWithScreen();
  EXPECT_EQ(ih::KeyIndex("c"), Key(Action::LightStrike)) << "the swap holds after a restart";
  ASSERT_TRUE(run->ui.Click("KEYBOARD & MOUSE", why)) << why;
  ASSERT_TRUE(run->ui.Click("RESET TO DEFAULTS", why)) << why;
  // A default-constructed InputBindings holds the default keys, so this compares every binding at
  // once.
  EXPECT_EQ(ih::InputBindings(), input->bindings());
  // The reset removes the stored entry rather than writing the default keys into it.
  EXPECT_FALSE(run->settings.HasKey("Binding.Crouch")) << "defaults are not stored";
  EXPECT_EQ("Left Mouse", Cell("LightStrike", "First"));
}

// Covers a misspelt key name, a sound entry and an entry of the wrong type. Each action is judged
// by itself, so the sound one for Crouch still applies between two damaged ones.
TEST_F(SettingsScreenTest, ADamagedStoredBindingFallsBackToItsDefaultsWithAMessage) {
  run->settings.SetString("Binding.Jump", "spaec - pad_a -");
  run->settings.SetString("Binding.Crouch", "k - pad_b -");
  run->settings.SetInt("Binding.Fire", 7);
  // The fixture applied the stored bindings before these entries were written, so they have to be
  // applied again.
  ApplyStoredBindings();
  EXPECT_EQ(ih::KeyIndex("space"), Key(Action::Jump));
  EXPECT_EQ(ih::KeyIndex("k"), Key(Action::Crouch));
  EXPECT_EQ(ih::KeyIndex("e"), Key(Action::Fire));
  const auto& lines = run->t.log().lines;
  // Searches the whole log, because each damaged binding adds a message and the last line shows
  // just one of them.
  const auto said = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != l.npos; });
  };
  EXPECT_TRUE(said("Key bindings: The stored keys of Jump are damaged (unknown key 'spaec')"));
  EXPECT_TRUE(said("The stored keys of Fire are damaged"));
  EXPECT_EQ("spaec - pad_a -", run->settings.GetString("Binding.Jump"))
      << "nothing stored is lost by reading";
}

}  // namespace
}  // namespace game::test
