// Key edges across frames, keys shared by several sources, and the axes.
#include <gtest/gtest.h>

#include "platform/input/InputState.h"

namespace ih {
namespace {

const int kW = KeyIndex("w");

struct Edges {
  bool held, pressed, released;
};

// Takes all three answers together, so an expectation always compares one moment's held state with
// that same moment's edges.
Edges Read(const InputState& s, int key) {
  return {s.Held(key), s.Pressed(key), s.Released(key)};
}

// A failure here is reported at these lines rather than at the caller's, so `when` is what tells
// which step of a test went wrong.
void ExpectEdges(const InputState& s, int key, Edges want, const char* when) {
  const Edges got = Read(s, key);
  EXPECT_EQ(want.held, got.held) << when;
  EXPECT_EQ(want.pressed, got.pressed) << when;
  EXPECT_EQ(want.released, got.released) << when;
}

TEST(InputStateTest, PressAndReleaseEdgesLastOneFrame) {
  InputState s;
  s.BeginFrame();
  // The press has to come after BeginFrame, because BeginFrame is what drops the previous frame's
  // edges: the same call at line's end of a frame would be cleared before anyone read it.
  s.SetHeld(kW, InputSource::Keyboard, true);
  ExpectEdges(s, kW, {true, true, false}, "frame of the press");
  s.BeginFrame();
  ExpectEdges(s, kW, {true, false, false}, "frame after the press");
  s.BeginFrame();
  s.SetHeld(kW, InputSource::Keyboard, false);
  ExpectEdges(s, kW, {false, false, true}, "frame of the release");
  s.BeginFrame();
  ExpectEdges(s, kW, {false, false, false}, "frame after the release");
}

TEST(InputStateTest, TapWithinOneFrameShowsBothEdges) {
  InputState s;
  s.BeginFrame();
  s.SetHeld(kW, InputSource::Keyboard, true);
  // Both edges must be kept as the changes arrive. Comparing the key at the start and end of the
  // frame would find it up both times and lose the tap.
  s.SetHeld(kW, InputSource::Keyboard, false);
  ExpectEdges(s, kW, {false, true, true}, "tap");
}

TEST(InputStateTest, KeyStaysHeldWhileAnySourceHoldsIt) {
  InputState s;
  s.BeginFrame();
  s.SetHeld(kW, InputSource::Keyboard, true);
  s.BeginFrame();
  s.SetHeld(kW, InputSource::Gamepad, true);
  EXPECT_FALSE(s.Pressed(kW)) << "a second source does not press again";
  // Letting go of one source gives no release edge while another still holds the key; only the
  // last one to let go does.
  s.SetHeld(kW, InputSource::Keyboard, false);
  ExpectEdges(s, kW, {true, false, false}, "gamepad still holds it");
  s.BeginFrame();
  s.ReleaseAll(InputSource::Gamepad);
  ExpectEdges(s, kW, {false, false, true}, "last source let go");
}

TEST(InputStateTest, UnknownKeysReadUp) {
  InputState s;
  // Writing to an index below the slots must be ignored, and reading one outside them must answer
  // false.
  s.SetHeld(-1, InputSource::Keyboard, true);
  EXPECT_FALSE(s.Held(-1));
  EXPECT_FALSE(s.Pressed(kKeySlots));
}

TEST(InputStateTest, MouseAxesFollowThisFramesMovementWithUpPositiveUnlessLookIsInverted) {
  InputState s;
  s.BeginFrame();
  // The first position only sets a starting point, in a frame of its own, so that the next frame's
  // movement is known.
  s.MovePointer({100, 100});
  s.BeginFrame();
  s.MovePointer({130, 80});
  s.UpdateAxes(1.0f / 60, {0, 0});
  // The pointer went 30 right and 20 up (y from 100 to 80), at a tenth of a unit per pixel: 3 and
  // 2. The frame time plays no part in it.
  EXPECT_FLOAT_EQ(3.0f, s.mouseX());
  EXPECT_FLOAT_EQ(2.0f, s.mouseY());
  s.BeginFrame();
  s.UpdateAxes(1.0f / 60, {0, 0});
  EXPECT_EQ(0.0f, s.mouseX()) << "no movement, no axis";

  s.SetInvertLook(true);
  s.BeginFrame();
  s.MovePointer({130, 60});
  s.SetSticks({0, 0}, {0, -1});  // the right stick pushed up
  s.UpdateAxes(0.1f, {0, 0});
  // The pointer's 20 pixels up give 2, and the stick adds its rate times 0.1 s. Inversion negates
  // both parts; only the stick's share depends on the frame time.
  EXPECT_FLOAT_EQ(-2.0f - InputState::kLookStickPerSecond * 0.1f, s.mouseY()) << "up looks down";
  EXPECT_FLOAT_EQ(0.0f, s.mouseX()) << "sideways stays as it is";
}

TEST(InputStateTest, MoveAxesSmoothTowardKeysAndStick) {
  InputState s;
  s.UpdateAxes(0.1f, {1, 0});
  EXPECT_FLOAT_EQ(1.0f, s.horizontalRaw());
  // The smoothed axis moves 3 units per second, so 0.1 s gives 0.3, while the raw axis is at 1 at
  // once. The full second that follows would overshoot and stops at 1.
  EXPECT_NEAR(0.3f, s.horizontal(), 1e-6f);
  s.UpdateAxes(1.0f, {1, 0});
  EXPECT_FLOAT_EQ(1.0f, s.horizontal());

  // Reversing snaps through zero instead of gliding back across it.
  s.UpdateAxes(0.1f, {-1, 0});
  // Gliding down from 1 would leave 0.7 here; starting again from zero gives -0.3.
  EXPECT_NEAR(-0.3f, s.horizontal(), 1e-6f);

  // The left stick is analog (y down from SDL, forward positive here) and adds to the keys.
  InputState pad;
  pad.SetSticks({0, -0.7f}, {0, 0});
  pad.UpdateAxes(0.1f, {0, 0});
  EXPECT_NEAR(0.7f, pad.verticalRaw(), 1e-6f);
  pad.UpdateAxes(0.1f, {0, 1});
  // The stick's 0.7 and the key's 1 add up to 1.7, which is cut to 1.
  EXPECT_FLOAT_EQ(1.0f, pad.verticalRaw()) << "within -1..1";
}

TEST(InputStateTest, HeldBesidesLeavesOneSourceOut) {
  InputState s;
  const int up = KeyIndex("lstick_up");
  s.SetHeld(up, InputSource::Stick, true);
  EXPECT_TRUE(s.Held(up));
  EXPECT_FALSE(s.HeldBesides(up, InputSource::Stick));
  s.SetHeld(up, InputSource::Script, true);
  EXPECT_TRUE(s.HeldBesides(up, InputSource::Stick));
}

}  // namespace
}  // namespace ih
