/*
 * Pairs the values of the three spline mode enums with their names; the argument's type alone
 * picks the table. The tables are static because the returned span only points at them.
 */
#include "world/SplineModes.h"

namespace game {

std::span<const ih::EnumName> EnumNames(eOrientationMode) {
  static const ih::EnumName kNames[] = {{"NODE", 0}, {"TANGENT", 1}};
  return kNames;
}

std::span<const ih::EnumName> EnumNames(eWrapMode) {
  static const ih::EnumName kNames[] = {{"ONCE", 0}, {"LOOP", 1}};
  return kNames;
}

std::span<const ih::EnumName> EnumNames(eEndPointsMode) {
  static const ih::EnumName kNames[] = {{"AUTO", 0}, {"AUTOCLOSED", 1}, {"EXPLICIT", 2}};
  return kNames;
}

}  // namespace game
