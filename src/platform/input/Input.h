// Terse reads of the input state for game code: Input::GetAction(Action::Jump), Input::GetKey("w"),
// Input::GetAxis("Mouse X") ... Without an input system (tools, tests of other parts) every action and key
// reads up and every axis 0. The player's controls are read as actions, through the keys bound to them.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/Actions.h"
#include "platform/input/InputBindings.h"

namespace ih {

class Input {
 public:
  // Whether an action's bound keys or buttons are held, were pressed or were released this frame.
  static bool GetAction(Action action, Through through = Through::Any);
  static bool GetActionDown(Action action, Through through = Through::Any);
  static bool GetActionUp(Action action, Through through = Through::Any);
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // 0 = primary (left button, a finger), 1 = secondary, 2 = middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels with the origin at the bottom left and y up, as cameras take screen points.
  static Vec2 mousePosition();
  // Screen pixels with the origin at the top left and y down, as overlay rectangles are given.
  static Vec2 overlayMousePosition();
  // Canvas reference pixels (1280x720 over the whole screen), origin top left, as input scripts give them.
  static Vec2 canvasMousePosition();
  static float GetAxis(std::string_view axis);
  static float GetAxisRaw(std::string_view axis);
  // The keys bound to the actions now: the input system's, or the defaults without one.
  static const InputBindings& bindings();
};

}  // namespace ih
