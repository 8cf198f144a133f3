// Moves its object along a Catmull-Rom curve through a row of nodes, waiting at nodes for their break
// time and turning it by spherical quadrangle interpolation of the node rotations. Filled in state
// "Reset", started once ("Once" or "Loop"); a run that goes past its last segment ends in "Stopped".
// Misuse (adding points or changing modes after the start, too few points) fails with a SplineError.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "world/SplineModes.h"
#include "world/SplineNode.h"

namespace game {

class SplineError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class SplineInterpolator : public ih::Component {
 public:
  using EndCallback = std::function<void()>;
  using NodeCallback = std::function<void(int, const SplineNode&)>;

  std::vector<SplineNode> mNodes;
  eEndPointsMode mEndPointsMode = eEndPointsMode::AUTO;
  std::string mState;  // "Reset", "Once", "Loop" or "Stopped"; empty before the first reset
  bool mRotations = false;
  float mCurrentTime = 0;
  int mCurrentIdx = 1;
  EndCallback mOnPathEndCallback;
  NodeCallback mOnNodeArrivalCallback;
  NodeCallback mOnNodeLeavingCallback;
  int mLastNodeCallback = 0;  // leaving calls made; a reset leaves it alone

  void Awake() override { Reset(); }
  void Update() override;

  void Reset();
  void AddPoint(std::string name, ih::Vec3 pos, ih::Quat quat, float timeInSeconds, float timeStop,
                ih::Vec2 easeInOut);
  // Closes the path: it returns to its first node at `joiningPointTime`.
  void SetAutoCloseMode(float joiningPointTime);
  // The caller adds the outer control points itself.
  void SetExplicitMode();
  void StartInterpolation(EndCallback endCallback, NodeCallback nodeArrival, NodeCallback nodeCallback,
                          bool bRotations, eWrapMode mode);
  const std::string& GetState() const { return mState; }
  // The curve's point at run time `t`.
  ih::Vec3 GetHermiteAtTime(float t) const;

 private:
  void RequireReset(const char* message) const;
  void SetInput();
  // Point and rotation of segment `idx` (from node idx to idx + 1) at `t` in 0..1.
  ih::Vec3 GetHermiteInternal(int idx, float t) const;
  ih::Quat GetSquad(int idx, float t) const;
  // Share of segment `idx` covered at run time `time`, before easing (0 while the node's break lasts).
  float SegmentShare(int idx, float time) const;
};

}  // namespace game
