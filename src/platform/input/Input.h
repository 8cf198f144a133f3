// Terse reads of the input state for game code: Input::GetKey("w"), Input::GetAxis("Mouse X") ...
// Without an input system (tools, tests of other parts) every key reads up and every axis 0.
#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace ih {

class Input {
 public:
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
};

}  // namespace ih
