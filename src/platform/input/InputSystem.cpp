/*
 * Turns SDL events and scripted steps into one InputState per frame. PollInput clears the last
 * frame's edges, drains SDL, runs the script steps due in this frame and last computes the axes,
 * so what a step does counts in the same frame as real input. Both paths end in the same SetHeld,
 * MovePointer and AddCapturedMotion calls; scripted holds carry their own source. Clicks,
 * screenshots and expectations go to installed handlers, and a step that fails ends in FailStep.
 */
#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace ih {

InputSystem* InputSystem::current_ = nullptr;

namespace {

int PointerKey(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return keys::kMouse0;
    case SDL_BUTTON_RIGHT:
      return keys::kMouse1;
    case SDL_BUTTON_MIDDLE:
      return keys::kMouse2;
    default:
      return -1;
  }
}

// Without a Runtime a poll counts as 1/60 s, so the smoothed axes still move: at 3 units per
// second, 0.05 per poll.
float FrameSeconds() {
  if (!Runtime::Exists()) return 1.0f / 60;
  return RT().time().unscaledDeltaTime;
}

}  // namespace

InputSystem::InputSystem() {
  current_ = this;
  // The handler captures `this` but lives in this object's own map, so it goes when the system
  // goes. `expect capture on` with a free mouse fails with "the mouse is free".
  SetExpectation("capture", [this](std::string_view args, std::string& why) {
    if (args != "on" && args != "off") {
      why = "takes on or off";
      return false;
    }
    if (pointerCaptured() == (args == "on")) return true;
    why = std::string("the mouse is ") + (pointerCaptured() ? "captured" : "free");
    return false;
  });
}

// The state changes before SDL is asked and stays changed if SDL refuses, so motion is still read
// as relative. Only the first refusal is logged.
void InputSystem::SetPointerCaptured(bool captured) {
  if (captured == state_.pointerCaptured()) return;
  state_.SetPointerCaptured(captured);
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && !relativeModeRefused_) {
    relativeModeRefused_ = true;
    Log(std::string("Input: the mouse cannot be captured here (") + SDL_GetError() +
        "); the view turns with its moves");
  }
}

InputSystem::~InputSystem() {
  // An older system destroyed after a newer one was created must leave the newer one's pointer in
  // place.
  if (current_ == this) current_ = nullptr;
  if (controllersStarted_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    gamepads_.CloseAll();  // before their subsystem goes
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

// Both sizes come back positive, because FromPoints and pointerCanvasPosition divide by them.
// Pixels are settled first, since missing points fall back to them, which gives a scale of 1.
InputSystem::ScreenMetrics InputSystem::screen() const {
  ScreenMetrics m;
  if (screen_) m = screen_();
  if (m.pixels.x <= 0 || m.pixels.y <= 0) m.pixels = kCanvasReference;
  if (m.points.x <= 0 || m.points.y <= 0) m.points = m.pixels;
  return m;
}

// With a window of 800x600 points drawn at 1600x1200 pixels, the point (100, 50) becomes pixel
// (200, 100).
Vec2 InputSystem::FromPoints(float x, float y) const {
  const ScreenMetrics m = screen();
  return Vec2(x, y) * m.pixels / m.points;
}

// Ids count up from 1 and are not handed out again, so a stale id cannot remove a later listener.
// DrainEvents iterates over this list while calling it, so a listener must not add or remove
// listeners from within its call.
int InputSystem::AddEventListener(EventListener listener) {
  listeners_.push_back({++lastListenerId_, std::move(listener)});
  return lastListenerId_;
}

void InputSystem::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Equal bindings raise no event. The new ones are stored before the event, so its handlers already
// read them.
void InputSystem::SetBindings(const InputBindings& bindings) {
  if (bindings == bindings_) return;
  bindings_ = bindings;
  bindingsChanged.Invoke();
}

// BeginFrame must come first, or it would wipe the edges set by this poll, and UpdateAxes last, as
// it needs the frame's motion, sticks and keys. The counter rises at the end, so steps of frame 0
// run in the first poll.
void InputSystem::PollInput() {
  state_.BeginFrame();
  DrainEvents();
  RunScriptSteps();
  state_.UpdateAxes(FrameSeconds(), MoveKeys());
  ++frame_;
}

// What the bound movement keys ask for; muted actions move nothing.
Vec2 InputSystem::MoveKeys() const {
  if (actionsMuted_) return Vec2(0);
  const auto held = [this](Action action) { return bindings_.HeldByButtons(state_, action) ? 1.0f : 0.0f; };
  // Opposite keys cancel: left and right together give 0, forward and right together give (1, 1).
  return {held(Action::MoveRight) - held(Action::MoveLeft),
          held(Action::MoveForward) - held(Action::MoveBack)};
}

void InputSystem::DrainEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Controllers start with the first poll that finds video running. The flag is set before the
  // attempt, so a failure is logged once and not retried.
  if (!controllersStarted_) {
    controllersStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      Log(std::string("Input: game controllers unavailable: ") + SDL_GetError());
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Listeners run before HandleEvent, so the state they read does not yet include this event.
    for (const Listener& l : listeners_) l.call(event);
    HandleEvent(event);
  }
  // Sticks are read once the queue is empty, in time for UpdateAxes.
  gamepads_.UpdateSticks(state_);
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  if (gamepads_.HandleEvent(e, state_)) {
    constexpr int kStickPushed = 16000;  // of 32767: a stick at rest or drifting is not a player
    // Releasing a button does not change the device. An axis value of -20000 selects the gamepad,
    // one of 9000 does not.
    if (e.type == SDL_CONTROLLERBUTTONDOWN ||
        (e.type == SDL_CONTROLLERAXISMOTION && std::abs(static_cast<int>(e.caxis.value)) > kStickPushed))
      state_.SetDevice(InputDevice::Gamepad);
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      if (Runtime::Exists()) RT().Quit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat of a key that is already down is not a new press.
      if (e.key.repeat) break;
      state_.SetDevice(InputDevice::KeyboardMouse);
      state_.SetHeld(KeyFromSdl(e.key.keysym.sym), InputSource::Keyboard, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are read as fingers
      state_.SetDevice(InputDevice::KeyboardMouse);
      if (state_.pointerCaptured())
        state_.AddCapturedMotion(Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
      else
        state_.MovePointer(FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse buttons; taking both would press twice and turn the
      // device back to the mouse.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      state_.SetDevice(InputDevice::KeyboardMouse);
      // The pointer moves before the button changes, so the press belongs to the place clicked
      // even when no motion event came first.
      if (!state_.pointerCaptured())
        state_.MovePointer(FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      state_.SetHeld(PointerKey(e.button.button), InputSource::Pointer, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      state_.AddWheel(static_cast<float>(e.wheel.y));
      break;
    case SDL_FINGERDOWN:
      state_.SetDevice(InputDevice::Touch);
      if (touchFinger_ >= 0) break;  // only the first finger is the pointer
      touchFinger_ = e.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window, so they scale by the screen size
      // and skip FromPoints: (0.5, 0.5) on 1280x720 is (640, 360).
      state_.MovePointer(Vec2(e.tfinger.x, e.tfinger.y) * screenSize());
      state_.SetHeld(keys::kMouse0, InputSource::Pointer, true);
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.fingerId == touchFinger_)
        state_.MovePointer(Vec2(e.tfinger.x, e.tfinger.y) * screenSize());
      break;
    case SDL_FINGERUP:
      // Lifting another finger changes nothing. Once the first is up, a finger still resting does
      // not take over; the next one to go down does.
      if (e.tfinger.fingerId != touchFinger_) break;
      touchFinger_ = -1;
      state_.MovePointer(Vec2(e.tfinger.x, e.tfinger.y) * screenSize());
      state_.SetHeld(keys::kMouse0, InputSource::Pointer, false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while the window is away would otherwise stay held.
        state_.ReleaseAll(InputSource::Keyboard);
        state_.ReleaseAll(InputSource::Pointer);
        // Forgetting the finger lets the next touch become the pointer even if this one's lift is
        // never reported.
        touchFinger_ = -1;
      }
      break;
    default:
      break;
  }
}

void InputSystem::SetScript(InputScript script) {
  script_ = std::move(script);
  nextStep_ = 0;
  // Lines for frames already past cannot happen any more.
  const auto steps = script_.steps();
  while (nextStep_ < steps.size() && steps[nextStep_].frame < frame_) ++nextStep_;
}

// An empty handler removes the check; a second handler for the same name replaces the first.
void InputSystem::SetExpectation(std::string what, ExpectationHandler handler) {
  if (handler)
    expectations_.insert_or_assign(std::move(what), std::move(handler));
  else
    expectations_.erase(what);
}

// When loading fails, the script already playing carries on.
bool InputSystem::LoadScript(const std::filesystem::path& file) {
  std::string error;
  auto script = InputScript::Load(file, error);
  if (!script) {
    Log("Input script: " + error);
    return false;
  }
  SetScript(std::move(*script));
  return true;
}

// Looks only at steps from nextStep_ on. After 100 polls the message names frame 99.
void InputSystem::ReportStepsNotReached() {
  const auto steps = script_.steps();
  for (size_t i = nextStep_; i < steps.size(); ++i)
    if (steps[i].kind == InputStep::Kind::Expect || steps[i].kind == InputStep::Kind::Shot)
      FailStep(steps[i], "never reached: the run ended at frame " + std::to_string(frame()));
}

void InputSystem::RunScriptSteps() {
  // The release comes before this frame's steps, so a tap in the very next frame presses again
  // instead of being cancelled.
  if (releaseTap_) {
    releaseTap_ = false;
    state_.SetHeld(keys::kMouse0, InputSource::Script, false);
  }
  // Steps must be in ascending frame order: one with an earlier frame than frame_ would never
  // match and would hold up those after it.
  const auto steps = script_.steps();
  while (nextStep_ < steps.size() && steps[nextStep_].frame == frame_) RunStep(steps[nextStep_++]);
}

void InputSystem::RunStep(const InputStep& step) {
  switch (step.kind) {
    case InputStep::Kind::Down:
    case InputStep::Kind::Up: {
      // The primary pointer's button is a finger's too: only keys and the other buttons say "desktop".
      const KeyKind kind = KindOfKey(step.key);
      if (kind == KeyKind::PadButton || kind == KeyKind::PadStick)
        state_.SetDevice(InputDevice::Gamepad);
      else if (step.key != keys::kMouse0)
        state_.SetDevice(InputDevice::KeyboardMouse);
      state_.SetHeld(step.key, InputSource::Script, step.kind == InputStep::Kind::Down);
      break;
    }
    case InputStep::Kind::Move:
      // A captured pointer stays put, as it does for real motion.
      if (!state_.pointerCaptured()) state_.MovePointer(CanvasToScreen(step.point));
      break;
    case InputStep::Kind::Look:
      state_.SetDevice(InputDevice::KeyboardMouse);
      // The step's amount is used as mouse motion as it stands, without canvas scaling, and has no
      // effect while the mouse is free.
      if (state_.pointerCaptured()) state_.AddCapturedMotion(step.point);
      break;
    case InputStep::Kind::Tap:
      PressPointer(step.point, InputDevice::KeyboardMouse);
      break;
    case InputStep::Kind::Touch:
      PressPointer(step.point, InputDevice::Touch);
      break;
    case InputStep::Kind::Click: {
      // This text is reported when no handler is installed; a handler that fails replaces it with
      // its own reason.
      std::string why = "this run has no interface";
      if (!click_ || !click_(step.text, why)) FailStep(step, "click '" + step.text + "': " + why);
      break;
    }
    case InputStep::Kind::Shot: {
      std::string why = "this run has no renderer (a window or the offscreen driver is needed)";
      if (!screenshot_ || !screenshot_(step.text, why)) FailStep(step, "shot '" + step.text + "': " + why);
      break;
    }
    case InputStep::Kind::Expect: {
      const std::string what = "expect " + step.text + " " + step.args + ": ";
      const auto handler = expectations_.find(step.text);
      if (handler == expectations_.end()) {
        FailStep(step, what + "nothing in this run checks '" + step.text + "'");
        break;
      }
      std::string why;
      if (!handler->second(step.args, why)) FailStep(step, what + why);
      break;
    }
    case InputStep::Kind::Quit:
      if (Runtime::Exists()) RT().Quit();
      break;
  }
}

// Pressed this frame, released the next, so both the press and the click are seen.
void InputSystem::PressPointer(Vec2 canvasPoint, InputDevice device) {
  state_.SetDevice(device);
  state_.MovePointer(CanvasToScreen(canvasPoint));
  state_.SetHeld(keys::kMouse0, InputSource::Script, true);
  releaseTap_ = true;
}

void InputSystem::FailStep(const InputStep& step, const std::string& what) {
  const std::string message = step.where + " (frame " + std::to_string(step.frame) + "): " + what;
  if (Runtime::Exists())
    RT().ReportFailedStep(message);
  else
    Log("Failed step: " + message);
}

// An unknown name gives -1, which the state's range check reads as not held, pressed or released.
int InputSystem::Slot(std::string_view key) const {
  const int slot = KeyIndex(key);
  if (slot < 0) ReportUnknown("key", key);
  return slot;
}

float InputSystem::GetAxis(std::string_view axis) const {
  return Axis(axis, false);
}
float InputSystem::GetAxisRaw(std::string_view axis) const {
  return Axis(axis, true);
}

// `raw` matters only for the first two axes. Unlike key names, axis names must match in case:
// "horizontal" is unknown.
float InputSystem::Axis(std::string_view axis, bool raw) const {
  if (axis == "Horizontal") return raw ? state_.horizontalRaw() : state_.horizontal();
  if (axis == "Vertical") return raw ? state_.verticalRaw() : state_.vertical();
  if (axis == "Mouse X") return state_.mouseX();
  if (axis == "Mouse Y") return state_.mouseY();
  if (axis == "Mouse ScrollWheel") return state_.wheel();
  ReportUnknown("axis", axis);
  return 0;
}

// The kind is part of the remembered text, so the same name asked for as a key and as an axis is
// logged once for each.
void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) const {
  std::string key = std::string(kind) + " '" + std::string(name) + "'";
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  Log("Input: unknown " + key);
  reported_.push_back(std::move(key));
}

}  // namespace ih
