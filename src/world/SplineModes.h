// How a spline path turns its object, whether it runs once or loops, and where its end segments get their
// outer control points.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Fields.h"

namespace game {

enum class eOrientationMode : int32_t {
  NODE = 0,
  TANGENT = 1
};  // each marker's rotation, or toward the next
enum class eWrapMode : int32_t { ONCE = 0, LOOP = 1 };
enum class eEndPointsMode : int32_t { AUTO = 0, AUTOCLOSED = 1, EXPLICIT = 2 };

std::span<const ih::EnumName> EnumNames(eOrientationMode);
std::span<const ih::EnumName> EnumNames(eWrapMode);
std::span<const ih::EnumName> EnumNames(eEndPointsMode);

}  // namespace game
