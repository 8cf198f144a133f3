// What the player is doing this frame: keys held, pressed and released, the primary pointer and the
// axes. Several sources (keyboard, pointer, gamepad, script) can hold the same key; it is held while
// any of them holds it. Knows nothing of SDL, so scripts and tests drive it directly.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/Keys.h"

namespace ih {

// `Stick` holds the left stick's directions (Keys.h: lstick_up ...); the axes read the stick itself.
enum class InputSource : uint8_t { Keyboard, Pointer, Gamepad, Stick, Script, Count };

// What the player last used: the on-screen touch controls are for a player on a touch screen only.
enum class InputDevice : uint8_t { KeyboardMouse, Gamepad, Touch };

class InputState {
 public:
  // Units of "Mouse X"/"Mouse Y" per window pixel of pointer movement.
  static constexpr float kMouseAxisPerPixel = 0.1f;
  // Units of "Mouse X"/"Mouse Y" per second with the right stick fully deflected.
  static constexpr float kLookStickPerSecond = 15.0f;
  // How fast "Horizontal"/"Vertical" move toward their raw value, in units per second.
  static constexpr float kAxisSensitivity = 3.0f;

  // Starts a frame: clears the pressed and released edges and this frame's movement.
  void BeginFrame();
  void SetHeld(int key, InputSource source, bool held);
  // Releases everything one source holds (window focus lost, script ended).
  void ReleaseAll(InputSource source);

  bool Held(int key) const { return Valid(key) && held_[key]; }
  bool Pressed(int key) const { return Valid(key) && pressed_[key]; }
  bool Released(int key) const { return Valid(key) && released_[key]; }
  // Held by some source other than `source`.
  bool HeldBesides(int key, InputSource source) const;

  // Pointer position in screen pixels (origin top left, y down); a move adds to this frame's movement.
  void MovePointer(Vec2 windowPixels);
  // Motion of a captured mouse (relative mode), in screen pixels; it turns the view, not the pointer.
  void AddCapturedMotion(Vec2 pixels) { capturedDelta_ += pixels; }
  // While captured, the mouse axes follow captured motion only, never the pointer's moves.
  void SetPointerCaptured(bool captured) { captured_ = captured; }
  bool pointerCaptured() const { return captured_; }
  void SetDevice(InputDevice device) { device_ = device; }
  InputDevice device() const { return device_; }
  void AddWheel(float notches) { wheel_ += notches; }
  Vec2 pointer() const { return pointer_; }
  Vec2 pointerDelta() const { return pointerDelta_; }

  // Gamepad sticks in -1..1, y down as SDL reports them.
  void SetSticks(Vec2 move, Vec2 look) {
    moveStick_ = move;
    lookStick_ = look;
  }

  // Ends the frame's input: moves the smoothed axes and computes the look movement over `dt` seconds.
  // `keys` is what the held movement keys ask for (x right, y forward; each -1, 0 or 1); the left stick's
  // deflection is added to it.
  void UpdateAxes(float dt, Vec2 keys);
  // Looking up moves the view down, as an aircraft's stick does: "Mouse Y" changes sign.
  void SetInvertLook(bool invert) { invertLook_ = invert; }
  bool invertLook() const { return invertLook_; }
  float mouseX() const { return mouseX_; }
  float mouseY() const { return mouseY_; }  // up is positive
  // The mouse axes' share from the mouse (captured motion, or the pointer's moves), without the stick's.
  Vec2 mouseLook() const { return mouseLook_; }
  float wheel() const { return wheel_; }
  float horizontal() const { return horizontal_; }
  float vertical() const { return vertical_; }  // up / forward is positive
  float horizontalRaw() const { return horizontalRaw_; }
  float verticalRaw() const { return verticalRaw_; }

 private:
  static bool Valid(int key) { return key >= 0 && key < kKeySlots; }
  void Apply(int key);

  using Bits = std::bitset<kKeySlots>;
  Bits sources_[static_cast<int>(InputSource::Count)];
  Bits held_, pressed_, released_;
  Vec2 pointer_{0};
  Vec2 pointerDelta_{0};
  Vec2 capturedDelta_{0};
  Vec2 mouseLook_{0};
  bool captured_ = false;
  bool invertLook_ = false;
  InputDevice device_ = InputDevice::KeyboardMouse;
  float wheel_ = 0;
  Vec2 moveStick_{0}, lookStick_{0};
  float mouseX_ = 0, mouseY_ = 0;
  float horizontal_ = 0, vertical_ = 0;
  float horizontalRaw_ = 0, verticalRaw_ = 0;
};

}  // namespace ih
