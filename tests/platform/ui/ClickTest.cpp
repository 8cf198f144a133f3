// The pointer and scripted clicks reaching buttons: what lies on top takes the click, covered and
// non-interactable buttons take none, and scene bindings outlive run-time listeners. Esc goes to the
// topmost shown EscapeKey, and a captured mouse works no control.
#include "platform/ui/Button.h"
#include "platform/ui/EscapeKey.h"
#include "platform/ui/UIFixture.h"

namespace ih::test {
namespace {

class ClickTest : public UIFixture {};

// A tap presses on its own frame and releases on the next: the first frame leaves the hits empty
// and the second brings the click. The later tap at frame 5 lands beside the buttons and must add
// nothing.
TEST_F(ClickTest, TapClicksTheButtonUnderItOnRelease) {
  Play("0 tap 640 260\n5 tap 640 150\n");
  t.Frames(1);
  EXPECT_TRUE(hits().empty()) << "the press alone does not click";
  t.Frames(1);
  EXPECT_EQ((std::vector<std::string>{"play"}), hits())
      << "the caption over the button does not take the tap";
  t.Frames(6);
  EXPECT_EQ(1u, hits().size()) << "a tap on empty canvas clicks nothing";
}

// The press is on Play and the release on Confirm, two live buttons, so neither end of the gesture
// may count as a click by itself.
TEST_F(ClickTest, PressingOneButtonAndReleasingElsewhereClicksNothing) {
  Play("0 move 640 260\n0 down mouse0\n1 move 640 460\n2 up mouse0\n");
  t.Frames(3);
  EXPECT_TRUE(hits().empty());
}

TEST_F(ClickTest, OpenPanelTakesClicksMeantForTheButtonBehindIt) {
  struct Case {
    bool dialogOpen;
    const char* expected;
  };
  for (const Case c : {Case{true, "dialog ok"}, Case{false, "confirm behind"}}) {
    SCOPED_TRACE(c.dialogOpen ? "dialog open" : "dialog closed");
    Obj("Dialog").SetActive(c.dialogOpen);
    hits().clear();
    // The tap lands where Confirm is; the script asks for a button captioned "OK" (both have it).
    const int64_t f = input.frame() + 1;
    Play(std::to_string(f) + " tap 640 460\n" + std::to_string(f + 2) + " click OK\n");
    t.Frames(3);
    const std::vector<std::string> tapped =
        c.dialogOpen ? std::vector<std::string>{} : std::vector<std::string>{"confirm behind"};
    // The scripted click lands in both rounds, hence the one added. With the dialog open the tap
    // is swallowed and one hit remains; closed, both reach Confirm and there are two.
    EXPECT_EQ(tapped.size() + 1, hits().size());
    EXPECT_EQ(c.expected, hits().back());
    EXPECT_EQ(0, t->failedSteps());
  }
}

TEST_F(ClickTest, HigherSortOrderCanvasIsOnTopWhateverTheFileOrder) {
  Obj("Shade").SetActive(true);
  Play("0 tap 640 260\n2 click Play Game\n");
  t.Frames(3);
  EXPECT_TRUE(hits().empty());
  // Only the scripted click counts as failed. A tap that meets a cover is ordinary pointer input
  // and fails no step.
  EXPECT_EQ(1, t->failedSteps());
  EXPECT_TRUE(t.log().Contains("click 'Play Game': 'Canvas/Play' is covered by 'Top/Shade'"));
}

TEST_F(ClickTest, NonInteractableButtonIgnoresClicks) {
  Play("0 tap 240 360\n2 click Locked\n");
  t.Frames(3);
  EXPECT_TRUE(hits().empty());
  EXPECT_TRUE(t.log().Contains("click 'Locked': 'Canvas/Locked' is not interactable"));

  // Written to the field directly, with no setter and no frame in between, so Click must read it
  // at the moment of the click.
  Get<Button>("Locked").interactable = true;
  std::string why;
  EXPECT_TRUE(ui.Click("Locked", why)) << why;
  EXPECT_EQ((std::vector<std::string>{"locked"}), hits());
}

TEST_F(ClickTest, ScriptedClickFindsButtonsByPathNameOrCaption) {
  for (const char* name : {"Canvas/Play", "Play", "Play Game"}) {
    hits().clear();
    std::string why;
    EXPECT_TRUE(ui.Click(name, why)) << name << ": " << why;
    EXPECT_EQ((std::vector<std::string>{"play"}), hits()) << name;
  }
  std::string why;
  EXPECT_FALSE(ui.Click("Canvas/Dialog/Accept", why)) << "inactive objects have no buttons to click";
  EXPECT_EQ("no active button with that path, name or caption", why);
  Obj("Dialog").SetActive(true);
  EXPECT_TRUE(ui.Click("Canvas/Dialog/Accept", why)) << why;
  // The label does sit under Play, but its path starts at Canvas, so a partial path finds nothing.
  EXPECT_FALSE(ui.Click("Play/Label", why)) << "a path is taken whole, from the root";
}

TEST_F(ClickTest, ClickOnAMissingButtonIsAFailedStep) {
  Play("3 click Nowhere\n");
  t.Frames(4);
  EXPECT_EQ(1, t->failedSteps());
  EXPECT_TRUE(t.log().Contains("test.txt:1 (frame 3): click 'Nowhere': no active button"));
}

TEST_F(ClickTest, SceneBindingsOutliveRemovalOfRunTimeListeners) {
  auto& play = Get<Button>("Play");
  int runtimeCalls = 0;
  play.onClick.AddListener([&] { ++runtimeCalls; });
  std::string why;
  ASSERT_TRUE(ui.Click("Play", why));
  EXPECT_EQ(1, runtimeCalls);
  play.onClick.RemoveAllListeners();
  ASSERT_TRUE(ui.Click("Play", why));
  // The count stays at 1 while the hits below grow to two: only the run-time listener was removed.
  EXPECT_EQ(1, runtimeCalls);
  EXPECT_EQ((std::vector<std::string>{"play", "play"}), hits());
}

TEST_F(ClickTest, ListenerThatHidesItsOwnPanelIsSafe) {
  Obj("Dialog").SetActive(true);
  // The button's own panel is destroyed from inside its click event, so the event must survive
  // losing its owner while it is still calling listeners.
  Get<Button>("Accept").onClick.AddListener([&] { t->Destroy(&Obj("Dialog")); });
  Play("0 tap 640 540\n");
  t.Frames(3);
  EXPECT_EQ((std::vector<std::string>{"dialog ok"}), hits());
  std::string why;
  EXPECT_FALSE(ui.Click("Accept", why));
}

TEST_F(ClickTest, EscGoesToTheTopmostShownEscapeKeyOnly) {
  Obj("Play").AddComponent<EscapeKey>();
  Obj("Accept").AddComponent<EscapeKey>();
  // Presses and releases Esc on the next two frames, counted from the current one so that it can
  // be called repeatedly.
  auto press = [&] {
    const int64_t f = input.frame() + 1;
    Play(std::to_string(f) + " down escape\n" + std::to_string(f + 1) + " up escape\n");
    t.Frames(3);
  };
  press();
  EXPECT_EQ((std::vector<std::string>{"play"}), hits()) << "the dialog holding Accept is closed";
  Obj("Dialog").SetActive(true);
  press();
  EXPECT_EQ("dialog ok", hits().back()) << "the open dialog's key is on top";
  EXPECT_EQ(2u, hits().size());

  // The key stays shown and topmost, so it still takes Esc but clicks nothing; Play below must not
  // get it instead.
  Get<Button>("Accept").SetInteractable(false);
  press();
  EXPECT_EQ(2u, hits().size()) << "a key that cannot act now keeps Esc from what lies below";
  Obj("Dialog").SetActive(false);
  int escaped = 0;
  // With a listener on onEscape, Esc runs that and no longer clicks the button, so the hits stay
  // at two.
  Get<EscapeKey>("Play").onEscape.AddListener([&] { ++escaped; });
  press();
  EXPECT_EQ(1, escaped) << "its own action instead of a click";
  EXPECT_EQ(2u, hits().size());
}

TEST_F(ClickTest, ACapturedMouseWorksNoControl) {
  // Capture is lifted later and the same tap repeated, which shows that the capture alone stopped
  // the first one.
  input.SetPointerCaptured(true);
  Play("0 tap 640 260\n");
  t.Frames(3);
  EXPECT_TRUE(hits().empty());
  EXPECT_FALSE(ui.pointerOverUI());
  input.SetPointerCaptured(false);
  Play(std::to_string(input.frame() + 1) + " tap 640 260\n");
  t.Frames(3);
  EXPECT_EQ((std::vector<std::string>{"play"}), hits());
}

}  // namespace
}  // namespace ih::test
