// The input back end: drains SDL's events once a frame (when SDL video runs; a headless run has none),
// hands each event to its listeners (interface, window), keeps the key, pointer, touch and gamepad state
// and plays an input script. Game code reads it through Input (Input.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/input/Actions.h"
#include "platform/input/Gamepads.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"

namespace ih {

class InputSystem : public System {
 public:
  // Canvas reference size: script points and canvas pointer positions are in these pixels.
  static constexpr Vec2 kCanvasReference{1280, 720};

  // The screen in pixels (what is drawn) and the window in points (SDL's mouse coordinates); they
  // differ on high-DPI screens.
  struct ScreenMetrics {
    Vec2 pixels = kCanvasReference;
    Vec2 points = kCanvasReference;
  };
  using EventListener = std::function<void(const SDL_Event&)>;
  // Carries out a scripted click; false with `why` set when no such button can be clicked.
  using ClickHandler = std::function<bool(std::string_view button, std::string& why)>;
  // Writes the current frame to a PNG; false with `why` set when it cannot.
  using ScreenshotHandler = std::function<bool(const std::string& file, std::string& why)>;
  // Checks one kind of state for a scripted `expect` line; false with `why` saying what was found.
  using ExpectationHandler = std::function<bool(std::string_view args, std::string& why)>;

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The input system of this process (the most recent one created), or null.
  static InputSystem* Current() { return current_; }

  void PollInput() override;

  const InputState& state() const { return state_; }
  // Held / pressed this frame / released this frame, by key name; unknown names read false (logged once).
  bool GetKey(std::string_view key) const { return state_.Held(Slot(key)); }
  bool GetKeyDown(std::string_view key) const { return state_.Pressed(Slot(key)); }
  bool GetKeyUp(std::string_view key) const { return state_.Released(Slot(key)); }
  // Axes: "Horizontal", "Vertical" (smoothed; -1..1), "Mouse X", "Mouse Y" (this frame's movement,
  // 0.1 per pixel, up positive), "Mouse ScrollWheel" (notches). Unknown names read 0 (logged once).
  float GetAxis(std::string_view axis) const;
  // "Horizontal" and "Vertical" without smoothing; other axes as GetAxis.
  float GetAxisRaw(std::string_view axis) const;
  // The player's actions through the bound keys (InputBindings.h); false while actions are muted.
  bool ActionHeld(Action action, Through through = Through::Any) const {
    return !actionsMuted_ && bindings_.Held(state_, action, through);
  }
  bool ActionPressed(Action action, Through through = Through::Any) const {
    return !actionsMuted_ && bindings_.Pressed(state_, action, through);
  }
  bool ActionReleased(Action action, Through through = Through::Any) const {
    return !actionsMuted_ && bindings_.Released(state_, action, through);
  }
  const InputBindings& bindings() const { return bindings_; }
  // Replaces the bindings; `bindingsChanged` tells whoever shows keys to players.
  void SetBindings(const InputBindings& bindings);
  Event<> bindingsChanged;
  // While muted no action reads held or pressed, not even Esc's: a settings screen awaiting a new key
  // reads the keys themselves.
  void SetActionsMuted(bool muted) { actionsMuted_ = muted; }
  bool actionsMuted() const { return actionsMuted_; }
  void SetInvertLook(bool invert) { state_.SetInvertLook(invert); }

  // Primary pointer (mouse or first finger) in screen pixels, origin top left, y down (the interface's
  // and overlay's space; Input::mousePosition gives it bottom-up for cameras).
  Vec2 pointerPosition() const { return state_.pointer(); }
  // The same point in canvas reference pixels (1280x720 stretched over the screen).
  Vec2 pointerCanvasPosition() const { return state_.pointer() * kCanvasReference / screenSize(); }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * screenSize() / kCanvasReference; }

  // 1280x720 until a source is set (the render system's sizes).
  ScreenMetrics screen() const;
  Vec2 screenSize() const { return screen().pixels; }
  void SetScreenSource(std::function<ScreenMetrics()> source) { screen_ = std::move(source); }

  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);
  void SetClickHandler(ClickHandler handler) { click_ = std::move(handler); }
  void SetScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }
  // `expect <what> ...` lines call the handler of `what`; an unknown `what` fails the step.
  void SetExpectation(std::string what, ExpectationHandler handler);

  // Plays `script` from the next frame on, counting frames from the first poll of the run.
  void SetScript(InputScript script);
  // Loads and plays a script file; on an error logs "<file>:<line>: <what>" and returns false.
  bool LoadScript(const std::filesystem::path& file);
  const InputScript& script() const { return script_; }
  // At the end of a run: each `expect` and `shot` line the run never reached is a failed step (it checked
  // or wrote nothing).
  void ReportStepsNotReached();
  // Number of the frame being polled (0 during the first frame).
  int64_t frame() const { return frame_ - 1; }

  // While blocked, game code reading Input sees no keys, buttons, movement or axes (something covers the
  // whole screen, such as an ad); the interface still gets the pointer.
  void SetGameInputBlocked(bool blocked) { gameInputBlocked_ = blocked; }
  bool gameInputBlocked() const { return gameInputBlocked_; }

  // Mouse-look: a captured mouse is hidden and reports relative motion (SDL's relative mouse mode), which
  // turns the view; the pointer stays where it was and works no control. Without a window the capture is
  // only this state (scripts check it: `expect capture on|off`).
  void SetPointerCaptured(bool captured);
  bool pointerCaptured() const { return state_.pointerCaptured(); }
  // What the player last used: a finger, a gamepad, or the keyboard and mouse.
  InputDevice device() const { return state_.device(); }

 private:
  int Slot(std::string_view key) const;
  void DrainEvents();
  void HandleEvent(const SDL_Event& event);
  Vec2 FromPoints(float x, float y) const;
  void RunScriptSteps();
  void RunStep(const InputStep& step);
  void PressPointer(Vec2 canvasPoint, InputDevice device);
  void FailStep(const InputStep& step, const std::string& what);
  float Axis(std::string_view axis, bool raw) const;
  void ReportUnknown(std::string_view kind, std::string_view name) const;
  Vec2 MoveKeys() const;

  static InputSystem* current_;

  InputState state_;
  InputBindings bindings_;
  bool actionsMuted_ = false;
  Gamepads gamepads_;
  bool controllersStarted_ = false;
  int64_t touchFinger_ = -1;  // the finger acting as the primary pointer, or -1
  std::function<ScreenMetrics()> screen_;
  struct Listener {
    int id;
    EventListener call;
  };
  std::vector<Listener> listeners_;
  int lastListenerId_ = 0;
  ClickHandler click_;
  ScreenshotHandler screenshot_;
  std::map<std::string, ExpectationHandler, std::less<>> expectations_;
  InputScript script_;
  size_t nextStep_ = 0;
  bool releaseTap_ = false;
  int64_t frame_ = 0;  // polls done so far
  bool gameInputBlocked_ = false;
  bool relativeModeRefused_ = false;           // said once
  mutable std::vector<std::string> reported_;  // unknown names already logged
};

}  // namespace ih
