/*
 * Turns SDL game controller events into held keys and stick values in an InputState shared by all
 * connected pads. HandleEvent opens and closes pads and passes on buttons and triggers at once,
 * but only stores stick positions in the pad. UpdateSticks later adds up the sticks of all pads
 * and sets both the analogue values and the stick direction keys. It needs calling after the
 * events for their stick movement to count.
 */
#include "platform/input/Gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"

namespace ih {
namespace {

constexpr float kDeadZone = 0.2f;
constexpr float kStickKeyOn = 0.5f;  // the stick holds its direction's slot past this deflection
// Triggers are analogue axes; past half their travel they count as pressed keys.
constexpr float kTriggerOn = 0.5f;

// These names must match the ones KeyIndex knows; null marks a button that has no key here.
const char* ButtonName(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "pad_a";
    case SDL_CONTROLLER_BUTTON_B:
      return "pad_b";
    case SDL_CONTROLLER_BUTTON_X:
      return "pad_x";
    case SDL_CONTROLLER_BUTTON_Y:
      return "pad_y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "pad_back";
    case SDL_CONTROLLER_BUTTON_START:
      return "pad_start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "pad_lstick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "pad_rstick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "pad_lb";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "pad_rb";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "pad_up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "pad_down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "pad_left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "pad_right";
    default:
      return nullptr;
  }
}

// Slots by SDL button number, looked up once.
int ButtonKey(uint8_t button) {
  // Filled on the first call rather than at program start. Buttons without a name get -1, as do
  // numbers past the table below.
  static const auto kSlots = [] {
    std::array<int, SDL_CONTROLLER_BUTTON_MAX> slots{};
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      const char* name = ButtonName(static_cast<uint8_t>(b));
      slots[b] = name ? KeyIndex(name) : -1;
    }
    return slots;
  }();
  return button < kSlots.size() ? kSlots[button] : -1;
}

// The raw range is uneven: -32768 / 32767 falls just below -1, hence the max. Inside the dead zone
// the value is 0, outside it passes unscaled: 6000 is about 0.18 and becomes 0, 8000 stays about
// 0.24.
float AxisValue(int16_t raw) {
  const float v = std::max(-1.0f, raw / 32767.0f);
  return std::abs(v) < kDeadZone ? 0.0f : v;
}

}  // namespace

Gamepads::~Gamepads() {
  CloseAll();
}

void Gamepads::CloseAll() {
  // After SDL_Quit the controllers are already closed and freed.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
}

Gamepads::Pad* Gamepads::Find(int instance) {
  for (Pad& pad : pads_)
    if (pad.instance == instance) return &pad;
  return nullptr;
}

// Does nothing for an instance that is not in the list.
void Gamepads::Close(int instance, InputState& state) {
  Pad* pad = Find(instance);
  if (!pad) return;
  SDL_GameControllerClose(pad->controller);
  std::erase_if(pads_, [instance](const Pad& p) { return p.instance == instance; });
  // Buttons are shared by all pads; releasing them keeps a held key from sticking after an unplug.
  state.ReleaseAll(InputSource::Gamepad);
  // Pads still connected take their stick directions back at the next UpdateSticks, which works
  // from their stored axes.
  state.ReleaseAll(InputSource::Stick);
}

// Returns true for each controller event type handled here, even when nothing changed, and false
// for events left to the caller.
bool Gamepads::HandleEvent(const SDL_Event& event, InputState& state) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) {
        Log(std::string("Input: cannot open game controller: ") + SDL_GetError());
        return true;
      }
      // The added event carries a device index, which can change as devices come and go, while
      // later events carry the instance id. Pads are therefore kept by instance id.
      const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (Find(instance))
        SDL_GameControllerClose(controller);  // opened twice: SDL counts references
      else
        pads_.push_back({instance, controller, {}});
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which, state);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      state.SetHeld(ButtonKey(event.cbutton.button), InputSource::Gamepad,
                    event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = Find(event.caxis.which);
      // Motion may name a pad that was not opened, and the axis number is used as an index into
      // the pad's axes.
      if (!pad || event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
      const float value = AxisValue(event.caxis.value);
      pad->axes[event.caxis.axis] = value;
      // Looked up once, on the first axis event that gets this far.
      static const int kLeftTrigger = KeyIndex("pad_lt"), kRightTrigger = KeyIndex("pad_rt");
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
        state.SetHeld(kLeftTrigger, InputSource::Gamepad, value > kTriggerOn);
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        state.SetHeld(kRightTrigger, InputSource::Gamepad, value > kTriggerOn);
      return true;
    }
    default:
      return false;
  }
}

// Runs over the stored axes rather than events, so a stick held still keeps its value.
void Gamepads::UpdateSticks(InputState& state) const {
  Vec2 move(0), look(0);
  for (const Pad& pad : pads_) {
    move += Vec2(pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
    look += Vec2(pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
  }
  // Two pads pushed the same way can add up past full deflection: 0.8 + 0.7 = 1.5 becomes 1. Each
  // axis is limited separately, so a diagonal can reach (1, 1).
  move = glm::clamp(move, Vec2(-1), Vec2(1));
  look = glm::clamp(look, Vec2(-1), Vec2(1));
  state.SetSticks(move, look);
  static const int kStickUp = KeyIndex("lstick_up"), kStickLeft = KeyIndex("lstick_left"),
                   kStickDown = KeyIndex("lstick_down"), kStickRight = KeyIndex("lstick_right");
  // All four directions are set on each call, so a stick that returns to the middle releases its
  // key. A stick at (0.7, 0.7) holds right and down together, since SDL's y axis grows downwards.
  state.SetHeld(kStickRight, InputSource::Stick, move.x > kStickKeyOn);
  state.SetHeld(kStickLeft, InputSource::Stick, move.x < -kStickKeyOn);
  state.SetHeld(kStickDown, InputSource::Stick, move.y > kStickKeyOn);
  state.SetHeld(kStickUp, InputSource::Stick, move.y < -kStickKeyOn);
}

}  // namespace ih
