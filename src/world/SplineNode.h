// One node of a spline path: where and how the moving object is at a time, how long it waits there, and
// how the segment that leaves it eases in and out.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace ih {
class GameObject;
}

namespace game {

struct SplineNode {
  std::string Name;
  ih::Vec3 Point{0};
  ih::Quat Rot{1, 0, 0, 0};
  float ArrivalTime = 0;  // seconds from the start of the run
  float BreakTime = 0;    // seconds of waiting at the node
  ih::Vec2 EaseIO{0, 0};  // ease-in and ease-out shares of the segment that leaves the node

  SplineNode() = default;
  // At a marker's world placement, arriving at 0 without easing.
  SplineNode(std::string name, const ih::GameObject& marker, float breakTime);
  SplineNode(std::string name, ih::Vec3 point, ih::Quat rotation, float arrivalTime, float breakTime,
             ih::Vec2 easeIO);

  float GetLeaveTime() const { return ArrivalTime + BreakTime; }
};

}  // namespace game
