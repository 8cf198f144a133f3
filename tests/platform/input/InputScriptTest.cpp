// Reading input scripts: every event form, comments, frame order, and errors naming file and line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/input/InputScript.h"
#include "platform/input/Keys.h"
#include "support/TempFolder.h"

namespace ih {
namespace {

using Kind = InputStep::Kind;

// Feeds texts to InputScript::Parse, and files to Load, and checks the steps or the error that
// comes back. A line holds a frame number, an event word and that event's arguments; steps come
// out in frame order, and each remembers in where the file and line it came from. A line can give
// several steps, as a drag does. On failure there is no script, and error says why.
TEST(InputScriptTest, ReadsEveryEventForm) {
  std::string error;
  // The comment and the blank line give no steps but still count as lines, so the first event is
  // at "play.txt:3". The 13 lines make 11 steps. The key name W is found as w, and a trailing
  // comment is cut off before the key is looked up.
  auto script = InputScript::Parse(
      "# a play-through\n"
      "\n"
      "3 down W\n"
      "3 up mouse0   # trailing comment\n"
      "5 tap 640 360\n"
      "6 move 10.5 20\n"
      "7 click Canvas/LevelUpPanel/Next\n"
      "7 click Play Again\n"
      "8 shot out/frame.png\n"
      "8 expect label HUD/Score 14 / 10\n"
      "9 quit\n"
      "10 look -12.5 300\n"
      "11 touch 100 700\n",
      "play.txt", error);
  ASSERT_TRUE(script) << error;
  const auto steps = script->steps();
  ASSERT_EQ(11u, steps.size());
  EXPECT_EQ(Kind::Down, steps[0].kind);
  EXPECT_EQ(KeyIndex("w"), steps[0].key);
  EXPECT_EQ(3, steps[0].frame);
  EXPECT_EQ("play.txt:3", steps[0].where);
  EXPECT_EQ(keys::kMouse0, steps[1].key);
  EXPECT_EQ(Kind::Tap, steps[2].kind);
  EXPECT_EQ(Vec2(640, 360), steps[2].point);
  EXPECT_EQ(Vec2(10.5f, 20), steps[3].point);
  EXPECT_EQ("Canvas/LevelUpPanel/Next", steps[4].text);
  EXPECT_EQ("Play Again", steps[5].text) << "a name may hold spaces";
  EXPECT_EQ("out/frame.png", steps[6].text);
  EXPECT_EQ(Kind::Expect, steps[7].kind);
  // An expect step is split at its first word: that goes to text, and the rest of the line, spaces
  // and slash included, goes to args.
  EXPECT_EQ("label", steps[7].text);
  EXPECT_EQ("HUD/Score 14 / 10", steps[7].args);
  EXPECT_EQ(Kind::Quit, steps[8].kind);
  EXPECT_EQ(Kind::Look, steps[9].kind);
  EXPECT_EQ(Vec2(-12.5f, 300), steps[9].point) << "mouse counts, not canvas points";
  EXPECT_EQ(Kind::Touch, steps[10].kind);
  EXPECT_EQ(Vec2(100, 700), steps[10].point);
}

TEST(InputScriptTest, ADragHoldsThePointerFromOnePointToTheOtherInEqualSteps) {
  std::string error;
  // The last number is the count of moving frames. The pointer is placed and pressed on frame 20,
  // moves by (200 - 100) / 4 = 25 on each of frames 21 to 24, and is released on 25. That makes 7
  // steps, and the pad_a line is the eighth.
  auto script = InputScript::Parse("20 drag 100 300 200 300 4\n22 down pad_a\n", "drag.txt", error);
  ASSERT_TRUE(script) << error;
  const auto steps = script->steps();
  ASSERT_EQ(8u, steps.size());
  EXPECT_EQ(Kind::Move, steps[0].kind);
  EXPECT_EQ(Vec2(100, 300), steps[0].point);
  EXPECT_EQ(Kind::Down, steps[1].kind);
  EXPECT_EQ(keys::kMouse0, steps[1].key);
  EXPECT_EQ(20, steps[1].frame);
  EXPECT_EQ(Vec2(125, 300), steps[2].point);
  EXPECT_EQ(21, steps[2].frame);
  EXPECT_EQ(Vec2(150, 300), steps[3].point);
  // The drag's move on frame 22 comes first because its line is earlier in the file. pad_a then
  // stands between the moves to 150 and 175, so the move to 200 is at index 6.
  EXPECT_EQ(KeyIndex("pad_a"), steps[4].key) << "a gamepad button is a key name; frame order holds";
  EXPECT_EQ(Vec2(200, 300), steps[6].point);
  EXPECT_EQ(24, steps[6].frame);
  EXPECT_EQ(Kind::Up, steps[7].kind);
  EXPECT_EQ(25, steps[7].frame) << "let go the frame after the last move";
  EXPECT_EQ("drag.txt:1", steps[7].where);
}

TEST(InputScriptTest, StepsRunInFrameOrderKeepingFileOrderWithinAFrame) {
  std::string error;
  // The frames are out of order on purpose. Sorting must keep equal frames as written: with the
  // two steps of frame 2 turned round, a would come up first and then stay down.
  auto script = InputScript::Parse("9 quit\n2 down a\n2 up a\n0 down b\n", "s.txt", error);
  ASSERT_TRUE(script) << error;
  const auto steps = script->steps();
  ASSERT_EQ(4u, steps.size());
  EXPECT_EQ(KeyIndex("b"), steps[0].key);
  EXPECT_EQ(Kind::Down, steps[1].kind);
  EXPECT_EQ(Kind::Up, steps[2].kind);
  EXPECT_EQ(Kind::Quit, steps[3].kind);
}

TEST(InputScriptTest, ErrorsNameFileLineAndFault) {
  struct Case {
    const char* line;
    const char* message;
  };
  // A drag's frame count may be missing, as in the row that ends at 2000: its end point is still
  // checked against the canvas. When given, the count must lie from 1 to 600, so 0 is refused.
  const Case cases[] = {
      {"x down a", "expected a frame number"},
      {"-1 down a", "expected a frame number"},
      {"4", "expected an event"},
      {"4 jump", "unknown event 'jump'"},
      {"4 down", "needs a key name"},
      {"4 down hyperspace", "unknown key 'hyperspace'"},
      {"4 tap 10", "expected two numbers"},
      {"4 tap 10 abc", "expected two numbers"},
      {"4 move 2000 10", "outside the 1280x720 canvas"},
      {"4 touch -1 10", "outside the 1280x720 canvas"},
      {"4 look 5", "expected two numbers dx dy"},
      {"4 look 20000 0", "more than 10000 counts"},
      {"4 click", "needs a button"},
      {"4 shot", "needs a file name"},
      {"4 shot frame.jpg", "must end in .png"},
      {"4 expect", "'expect' needs what to check"},
      {"4 quit now", "unexpected 'now'"},
      {"4 up a b", "unexpected 'b'"},
      {"4 drag 10 10 2000 10", "outside the 1280x720 canvas"},
      {"4 drag 10 10 20", "expected two numbers"},
      {"4 drag 10 10 20 10 0", "1 to 600 frames"},
      {"4 drag 10 10 20 10 5 6", "unexpected '6'"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The bad line is always the third, after a comment and a sound event, so the error must begin
    // with "bad.txt:3: ". The sound line does not save the script: one bad line rejects it all.
    const std::string text = "# header\n1 down a\n" + std::string(c.line) + "\n";
    EXPECT_FALSE(InputScript::Parse(text, "bad.txt", error)) << c.line;
    EXPECT_EQ(0u, error.find("bad.txt:3: ")) << c.line << " -> " << error;
    EXPECT_NE(std::string::npos, error.find(c.message)) << c.line << " -> " << error;
  }
}

// A script is a regular file of a sane size: neither a missing file, a device read until memory runs
// out, nor a FIFO that would block the start.
TEST(InputScriptTest, OnlyARegularFileIsReadAsAScript) {
  test::TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.File("fifo.input").c_str(), 0600), 0);
  // The first two messages are given with their path in front. The FIFO lies in a temporary folder
  // whose path is not fixed, so only the part after it is compared.
  const std::pair<std::string, const char*> cases[] = {
      {"/nonexistent/play.txt", "/nonexistent/play.txt: the input script does not exist"},
      {"/dev/zero", "/dev/zero: the input script is not a regular file (it is a device)"},
      {folder.File("fifo.input"), "the input script is not a regular file (it is a FIFO)"},
  };
  for (const auto& [file, message] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Load(file, error)) << file;
    EXPECT_NE(std::string::npos, error.find(message)) << error;
  }
  // One byte over the limit, and all of it "#", which would read as a single comment. Only the
  // size can be the reason for the refusal.
  test::WriteBytes(folder.File("huge.input"), std::string(InputScript::kMaxFileBytes + 1, '#'));
  std::string error;
  EXPECT_FALSE(InputScript::Load(folder.File("huge.input"), error));
  EXPECT_NE(std::string::npos, error.find("is larger than 16 MiB")) << error;
}

}  // namespace
}  // namespace ih
