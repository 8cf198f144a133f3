// The player's actions: what a key or button does in play (move, strike, jump, aim ...), named once so
// that the character kit, the interface and the game read the same bound keys. Each action has two
// keyboard-and-mouse inputs and two gamepad inputs; InputBindings.h keeps which keys they are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ih {

enum class Action : uint8_t {
  MoveForward,
  MoveBack,
  MoveLeft,
  MoveRight,
  Run,
  LightStrike,
  HeavyStrike,
  Jump,
  Aim,
  Crouch,
  Fire,
  CallAlly,
  Ride,
  Special,
  Pause,
  MapZoomIn,
  MapZoomOut,
  Fullscreen,
  PerfOverlay,
  Count
};

inline constexpr int kActionCount = static_cast<int>(Action::Count);

struct ActionInfo {
  Action action;
  const char* name;                 // in stored settings and scene texts: "LightStrike"
  const char* caption;              // what a player reads: "LIGHT STRIKE"
  std::array<const char*, 2> keys;  // default keyboard and mouse inputs (key names, null for none)
  std::array<const char*, 2> pads;  // default gamepad inputs
  // The first keyboard input is fixed: Esc pauses on every screen.
  bool firstKeyFixed = false;
  // The first gamepad input is fixed: the left stick moves.
  bool firstPadFixed = false;
};

// Every action, in the order of the Action enumeration (and of the settings screen).
std::span<const ActionInfo> Actions();
const ActionInfo& Describe(Action action);
std::optional<Action> ActionNamed(std::string_view name);

}  // namespace ih
