// The mech's animations, in the order its state machine numbers them: the driver sends the wanted one as
// the integer parameter "CurrentAnimation" and reads the playing one back from the state's name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/Fields.h"

namespace game {

enum class RerazuroMechAnimations : int32_t {
  Idle = 0,
  Walk = 1,
  WalkBackward = 2,
  StrafeRight = 3,
  StrafeLeft = 4,
  TurnLeft = 5,
  TurnRight = 6,
  HitFromFront = 7,
  HitFromBack = 8,
  DieBackward = 9,
  DieForward = 10,
  Jump = 11,
  Attack = 12,
  RightClawHack = 13,
  LeftClawSwing = 14,
  DoubleClawAttack = 15,
  Run = 16,
  DownwardSwipe = 17,
  Leap = 18,
};

// Names of the animations in scene files.
std::span<const ih::EnumName> EnumNames(RerazuroMechAnimations);

// The animation a state of the mech's machine plays, by state name; false for a name the mech does not know.
// Three states are named apart from their animation: "RightSwordHack", "LeftSwordSwing" and "StartLeap".
bool AnimationOfState(std::string_view stateName, RerazuroMechAnimations& animation);

}  // namespace game
