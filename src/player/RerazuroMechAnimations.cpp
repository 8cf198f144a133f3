/*
 * Ties the mech's animations to two sets of names, one for scene files and one for the states of
 * its machine. The tables are separate because some names differ, so a new animation needs a row
 * in both.
 */
#include "player/RerazuroMechAnimations.h"

namespace game {

using enum RerazuroMechAnimations;

// The unnamed argument serves to pick the overload by its type. The table is static because the
// returned span does not own it.
std::span<const ih::EnumName> EnumNames(RerazuroMechAnimations) {
  static const ih::EnumName kNames[] = {
      {"Idle", 0},        {"Walk", 1},           {"WalkBackward", 2},   {"StrafeRight", 3},
      {"StrafeLeft", 4},  {"TurnLeft", 5},       {"TurnRight", 6},      {"HitFromFront", 7},
      {"HitFromBack", 8}, {"DieBackward", 9},    {"DieForward", 10},    {"Jump", 11},
      {"Attack", 12},     {"RightClawHack", 13}, {"LeftClawSwing", 14}, {"DoubleClawAttack", 15},
      {"Run", 16},        {"DownwardSwipe", 17}, {"Leap", 18},
  };
  return kNames;
}

// Leaves the output untouched when it returns false. "StartLeap" yields Leap, whereas "Leap"
// itself is not a state name and fails.
bool AnimationOfState(std::string_view stateName, RerazuroMechAnimations& animation) {
  struct StateAnimation {
    std::string_view state;
    RerazuroMechAnimations animation;
  };
  static constexpr StateAnimation kStates[] = {
      {"Idle", Idle},
      {"Walk", Walk},
      {"WalkBackward", WalkBackward},
      {"StrafeLeft", StrafeLeft},
      {"StrafeRight", StrafeRight},
      {"TurnLeft", TurnLeft},
      {"TurnRight", TurnRight},
      {"HitFromFront", HitFromFront},
      {"HitFromBack", HitFromBack},
      {"DieBackward", DieBackward},
      {"DieForward", DieForward},
      {"Jump", Jump},
      {"Attack", Attack},
      {"RightSwordHack", RightClawHack},
      {"LeftSwordSwing", LeftClawSwing},
      {"DoubleClawAttack", DoubleClawAttack},
      {"Run", Run},
      {"DownwardSwipe", DownwardSwipe},
      {"StartLeap", Leap},
  };
  for (const StateAnimation& s : kStates) {
    if (s.state == stateName) {
      animation = s.animation;
      return true;
    }
  }
  return false;
}

}  // namespace game
