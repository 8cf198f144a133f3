/*
 * Builds nodes from a marker's current placement or from given values. The marker is read once and
 * not kept, so moving it later leaves the node as it was.
 */
#include "world/SplineNode.h"

#include "platform/core/GameObject.h"

namespace game {

SplineNode::SplineNode(std::string name, const ih::GameObject& marker, float breakTime)
    : Name(std::move(name)),
      Point(marker.transform().position()),
      Rot(marker.transform().rotation()),
      BreakTime(breakTime) {}

SplineNode::SplineNode(std::string name, ih::Vec3 point, ih::Quat rotation, float arrivalTime,
                       float breakTime, ih::Vec2 easeIO)
    : Name(std::move(name)),
      Point(point),
      Rot(rotation),
      ArrivalTime(arrivalTime),
      BreakTime(breakTime),
      EaseIO(easeIO) {}

}  // namespace game
