// Events from SDL (offscreen video driver): listeners see each one; keys, the mouse, a finger and the
// window's close button reach the state.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// The runtime and its input service are members, so they are built before SetUp starts SDL and
// destroyed after TearDown has quit it.
class SdlEventTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }

  // SDL copies the event into its queue, so a local one will do. It returns 1 only when the event
  // was queued: 0 means a filter dropped it, and a negative value is an error.
  static void Push(SDL_Event e) { ASSERT_EQ(1, SDL_PushEvent(&e)) << SDL_GetError(); }
  // Only the key code is filled in, not the scancode, so these tests rely on keys being looked up
  // by key code.
  static void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    Push(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's coordinates.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }

  // Must stay declared before `input`, whose initializer adds the service to this runtime.
  TestRuntime t;
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
};

TEST_F(SdlEventTest, KeysAndMouseReachTheStateAndEveryListener) {
  // A high-DPI screen: two pixels per point of SDL's mouse coordinates.
  input.SetScreenSource([] { return InputSystem::ScreenMetrics{{2560, 1440}, {1280, 720}}; });
  std::vector<Uint32> seen;
  input.AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
  Key(SDLK_w, true);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.x = 40;
  click.button.y = 30;
  Push(click);
  // Pushed events only wait in the queue; running a frame is what hands them to the listeners and
  // the state.
  t.Frames(1);
  EXPECT_TRUE(Input::GetKeyDown("w"));
  // SDL numbers the right button 3, while the input interface calls it 1.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // The screen has 2560 pixels for 1280 points, a factor of 2 each way, so (40, 30) becomes (80,
  // 60).
  EXPECT_EQ(Vec2(80, 60), Input::overlayMousePosition());
  EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), Uint32(SDL_KEYDOWN)));
  EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), Uint32(SDL_MOUSEBUTTONDOWN)));

  Key(SDLK_w, true, true);  // auto-repeat while held: no second press
  t.Frames(1);
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_FALSE(Input::GetKeyDown("w"));
  Key(SDLK_w, false);
  t.Frames(1);
  EXPECT_TRUE(Input::GetKeyUp("w"));
}

TEST_F(SdlEventTest, FirstFingerIsThePrimaryPointer) {
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger does not move the pointer
  t.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The first finger's fractions on a 1280 by 720 screen: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
  // The second finger would have given (1152, 648).
  EXPECT_EQ(Vec2(640, 180), Input::overlayMousePosition());
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  t.Frames(1);
  // Button 0 belongs to the first finger, so lifting the other one must not release it.
  EXPECT_TRUE(Input::GetMouseButton(0));
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  t.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// A virtual game controller: its buttons hold their own slots, which work the actions bound to them, and
// its sticks drive the axes.
TEST_F(SdlEventTest, GamepadButtonsWorkTheirActionsAndTheSticksTheAxes) {
  t.Frames(1);  // starts the controller subsystem
  // Returns a device index, or a negative number on failure. The same index opens the pad below
  // and detaches it at the end.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  // The test needs a handle of its own, because the calls that set virtual buttons and axes take
  // an opened joystick.
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_TRUE(pad) << SDL_GetError();
  t.Frames(1);  // the pad connects

  // SDL applies virtual values at its next joystick update, so nothing set here shows until a
  // frame has run.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  // Stick axes are negative upwards in SDL, so this is the right stick pushed fully up.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, -32767);
  t.Frames(1);
  EXPECT_TRUE(Input::GetKeyDown("pad_a"));
  EXPECT_TRUE(Input::GetActionDown(Action::Jump));
  EXPECT_TRUE(Input::GetActionDown(Action::LightStrike));
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the pad works no pointer button";
  EXPECT_TRUE(Input::GetAction(Action::Aim)) << "the left trigger past half way";
  EXPECT_TRUE(Input::GetAction(Action::MoveRight)) << "the left stick pushed right";
  EXPECT_FLOAT_EQ(1.0f, Input::GetAxisRaw("Horizontal")) << "the stick counts once";
  EXPECT_GT(Input::GetAxis("Mouse Y"), 0.0f) << "the right stick pushed up looks up";
  EXPECT_EQ(InputDevice::Gamepad, input.device());

  // X and the left trigger stay down on purpose: they are what the unplugging below has to let go
  // of.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
  t.Frames(1);
  EXPECT_TRUE(Input::GetActionUp(Action::Jump));
  EXPECT_TRUE(Input::GetActionUp(Action::MoveRight));

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  t.Frames(1);
  // No button-up was ever sent for X, so this release edge can only come from the pad's removal.
  EXPECT_TRUE(Input::GetActionUp(Action::LightStrike)) << "unplugging lets go of what the pad held";
  EXPECT_FALSE(Input::GetAction(Action::Aim));
}

TEST_F(SdlEventTest, ClosingTheWindowQuits) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  // SDL's quit event must end up as a request on the runtime, which the test can read without the
  // process ending.
  Push(e);
  t.Frames(1);
  EXPECT_TRUE(t->quitRequested());
}

}  // namespace
}  // namespace ih::test
