// The input system playing scripts inside a running frame loop (no SDL video: a headless run).
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  // Parses the text under the name "play.txt", which is what failure messages quote. A failed
  // ASSERT leaves only this helper, so the calling test would carry on without the new script.
  void Play(const char* text) {
    std::string error;
    auto script = InputScript::Parse(text, "play.txt", error);
    ASSERT_TRUE(script) << error;
    input.SetScript(std::move(*script));
  }

  TestRuntime t;
  // The runtime takes ownership of the service and the fixture keeps a reference, so `t` has to be
  // declared first: members are initialised in declaration order.
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
};

TEST_F(InputSystemTest, ScriptedKeysHoldFromTheirFrame) {
  Play("1 down space\n3 up space\n");
  struct Expect {
    bool held, down, up;
  };
  // Row n is what frame n must show. The press edge appears in frame 1 only, the key is still held
  // in frame 2, and frame 3 has the release edge with the key already up.
  const Expect frames[] = {{false, false, false},
                           {true, true, false},
                           {true, false, false},
                           {false, false, true},
                           {false, false, false}};
  for (const Expect& e : frames) {
    t.Frames(1);
    SCOPED_TRACE("frame " + std::to_string(input.frame()));
    EXPECT_EQ(e.held, Input::GetKey("space"));
    EXPECT_EQ(e.down, Input::GetKeyDown("space"));
    EXPECT_EQ(e.up, Input::GetKeyUp("space"));
  }
}

TEST_F(InputSystemTest, TapPressesAtTheScaledPointAndReleasesNextFrame) {
  // Script points are in the 1280x720 canvas and the screen is 1920x1080 pixels, a factor of 1.5:
  // (640, 260) becomes (960, 390). Measured from the bottom, y is 1080 - 390 = 690. The second
  // size, 960x540, does not enter into this.
  input.SetScreenSource([] { return InputSystem::ScreenMetrics{{1920, 1080}, {960, 540}}; });
  Play("0 tap 640 260\n");
  t.Frames(1);
  EXPECT_EQ(Vec2(960, 390), Input::overlayMousePosition());
  EXPECT_EQ(Vec2(960, 690), Input::mousePosition()) << "bottom-up for cameras";
  EXPECT_EQ(Vec2(640, 260), Input::canvasMousePosition());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  t.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputSystemTest, MovesDriveTheMouseAxes) {
  Play("0 move 100 100\n1 move 150 80\n");
  // Two frames are needed because an axis is the difference between positions. From frame 0 to
  // frame 1 the pointer goes 50 right and 20 up, which at 0.1 a pixel is 5 and 2.
  t.Frames(2);
  EXPECT_FLOAT_EQ(5.0f, Input::GetAxis("Mouse X"));
  EXPECT_FLOAT_EQ(2.0f, Input::GetAxis("Mouse Y"));
  t.Frames(1);
  EXPECT_EQ(0.0f, Input::GetAxis("Mouse X"));
}

TEST_F(InputSystemTest, ClicksAndShotsThatCannotHappenAreFailedSteps) {
  std::vector<std::string> clicked;
  Play("0 click Next\n1 click Missing\n2 shot frame.png\n");
  // The handler fills in `why` for both clicks, but the reason is used only when it returns false.
  // The click on Next succeeds, so the two failed steps are the missing button and the shot.
  input.SetClickHandler([&](std::string_view name, std::string& why) {
    clicked.emplace_back(name);
    why = "no such button";
    return name == "Next";
  });
  t.Frames(3);
  EXPECT_EQ((std::vector<std::string>{"Next", "Missing"}), clicked);
  EXPECT_EQ(2, t->failedSteps());
  EXPECT_TRUE(t.log().Contains("play.txt:2 (frame 1): click 'Missing': no such button"));
  EXPECT_TRUE(t.log().Contains("play.txt:3 (frame 2): shot 'frame.png': this run has no renderer"));
}

TEST_F(InputSystemTest, ExpectationsThatDoNotHoldOrThatNothingChecksAreFailedSteps) {
  std::vector<std::string> checked;
  // The checker is chosen by the first word, "cash", and is given only what follows it. "stars"
  // has no checker, and that counts as a failure, so a misspelled check cannot pass unnoticed.
  input.SetExpectation("cash", [&](std::string_view args, std::string& why) {
    checked.emplace_back(args);
    why = "the balance is 500";
    return args == "500";
  });
  Play("0 expect cash 500\n1 expect cash 900\n2 expect stars 3\n");
  t.Frames(3);
  EXPECT_EQ((std::vector<std::string>{"500", "900"}), checked);
  EXPECT_EQ(2, t->failedSteps());
  EXPECT_TRUE(t.log().Contains("play.txt:2 (frame 1): expect cash 900: the balance is 500"));
  EXPECT_TRUE(t.log().Contains("play.txt:3 (frame 2): expect stars 3: nothing in this run checks 'stars'"));
}

// No click handler is set here, so the step fails with its own message instead of being skipped.
TEST_F(InputSystemTest, ClickWithoutAnInterfaceFails) {
  Play("0 click Next\n");
  t.Frames(1);
  EXPECT_EQ(1, t->failedSteps());
  EXPECT_TRUE(t.log().Contains("click 'Next': this run has no interface"));
}

TEST_F(InputSystemTest, FramesCountFromTheFirstPollAndQuitEndsTheRun) {
  Play("2 quit\n");
  // The first poll is frame 0, so two frames run frames 0 and 1, and the quit of frame 2 comes
  // with the third. With no failed steps the exit code stays 0.
  t.Frames(2);
  EXPECT_FALSE(t->quitRequested());
  t.Frames(1);
  EXPECT_TRUE(t->quitRequested());
  EXPECT_EQ(0, t->exitCode());
}

TEST_F(InputSystemTest, BadScriptFileIsLoggedAndKeepsTheCurrentScript) {
  Play("1 down a\n");
  const auto file = std::filesystem::temp_directory_path() / "ih_input_bad_script.txt";
  // The first line is valid and the second is not; one bad line is enough for LoadScript to refuse
  // the file, and the log names that line.
  std::ofstream(file) << "0 down a\n0 fly\n";
  EXPECT_FALSE(input.LoadScript(file));
  EXPECT_TRUE(t.log().Contains(file.string() + ":2: unknown event 'fly'"));
  t.Frames(2);
  EXPECT_TRUE(Input::GetKey("a")) << "the script already playing goes on";
  std::filesystem::remove(file);
}

TEST_F(InputSystemTest, UnknownNamesReadNeutralAndAreLoggedOnce) {
  t.Frames(1);
  // The same unknown key is asked for twice, through two different functions, yet the log holds
  // one line for it. Game code asks every frame, so without this the log would flood.
  EXPECT_FALSE(Input::GetKey("hyperspace"));
  EXPECT_FALSE(Input::GetKeyDown("hyperspace"));
  EXPECT_EQ(0.0f, Input::GetAxis("Throttle"));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_EQ(1, t.log().Count("unknown key 'hyperspace'"));
  EXPECT_EQ(1, t.log().Count("unknown axis 'Throttle'"));
}

}  // namespace
}  // namespace ih::test
