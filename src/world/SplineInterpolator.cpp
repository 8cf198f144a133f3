/*
 * Turns a timed list of nodes into a placement of the object on each frame. Starting a run settles
 * the ends so that the first and last entries are outer control points, with the real nodes
 * between them. Update advances the clock, steps mCurrentIdx from segment to segment and places
 * the object at the eased share of the current one. The curve and rotation helpers need that
 * padding, as a segment reads one node before it and two after.
 */
#include "world/SplineInterpolator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "world/MathUtils.h"

// Catmull-Rom is one of glm's extensions.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

namespace game {

using namespace ih;

namespace {

// Unit vector along `v`; zero for a vector too short to have a direction.
Vec3 Direction(Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vec3(0);
}

}  // namespace

void SplineInterpolator::Reset() {
  mNodes.clear();
  mState = "Reset";
  mCurrentTime = 0;
  mCurrentIdx = 1;
  mEndPointsMode = eEndPointsMode::AUTO;
  mRotations = false;
}

// The state is empty until Reset has run, so filling the component before its Awake fails just as
// filling it during a run does.
void SplineInterpolator::RequireReset(const char* message) const {
  if (mState != "Reset") throw SplineError(message);
}

void SplineInterpolator::AddPoint(std::string name, Vec3 pos, Quat quat, float timeInSeconds, float timeStop,
                                  Vec2 easeInOut) {
  RequireReset("Cannot add points after start");
  mNodes.emplace_back(std::move(name), pos, quat, timeInSeconds, timeStop, easeInOut);
}

// Call this after the last AddPoint, because a later point would land behind the outer control
// point. Nodes A, B, C become front, A, B, C, A, back, and the second A arrives at
// joiningPointTime.
void SplineInterpolator::SetAutoCloseMode(float joiningPointTime) {
  RequireReset("Cannot change mode after start");
  if (mNodes.empty()) throw SplineError("Invalid number of points");
  mEndPointsMode = eEndPointsMode::AUTOCLOSED;

  SplineNode closing = mNodes.front();
  closing.ArrivalTime = joiningPointTime;
  mNodes.push_back(closing);
  const Vec3 first = mNodes[0].Point, second = mNodes[1].Point,
             beforeClosing = mNodes[mNodes.size() - 2].Point;
  SplineNode front = mNodes.front();
  // With A (0,0,0), B (2,0,0) and C (0,0,3), front becomes (0,0,2) and back (3,0,0). The tangents
  // at both ends of the loop then point the same way, so the path closes without a corner.
  front.Point = first + Direction(beforeClosing - first) * glm::length(second - first);
  SplineNode back = mNodes.back();
  back.Point = first + Direction(second - first) * glm::length(beforeClosing - first);
  mNodes.insert(mNodes.begin(), front);
  mNodes.push_back(back);
}

void SplineInterpolator::SetExplicitMode() {
  RequireReset("Cannot change mode after start");
  mEndPointsMode = eEndPointsMode::EXPLICIT;
}

void SplineInterpolator::StartInterpolation(EndCallback endCallback, NodeCallback nodeArrival,
                                            NodeCallback nodeCallback, bool bRotations, eWrapMode mode) {
  RequireReset("First reset, add points and then call here");
  // Checked before anything changes, so a failed start leaves the interpolator as it was.
  if (mNodes.size() < 2 || (mEndPointsMode == eEndPointsMode::EXPLICIT && mNodes.size() < 4))
    throw SplineError("Invalid number of points");
  mState = mode == eWrapMode::LOOP ? "Loop" : "Once";
  mOnPathEndCallback = std::move(endCallback);
  mOnNodeArrivalCallback = std::move(nodeArrival);
  mOnNodeLeavingCallback = std::move(nodeCallback);
  mRotations = bRotations;
  SetInput();
}

void SplineInterpolator::SetInput() {
  if (mRotations) {
    // Consecutive rotations in the same hemisphere, so each blend takes the shorter way round.
    for (size_t i = 1; i < mNodes.size(); ++i)
      if (glm::dot(mNodes[i].Rot, mNodes[i - 1].Rot) < 0) mNodes[i].Rot = -mNodes[i].Rot;
  }
  if (mEndPointsMode == eEndPointsMode::AUTO) {
    // Copies, because inserting into the vector invalidates references to its elements. They are
    // taken after the sign changes above, so the outer nodes carry the same signs.
    const SplineNode first = mNodes.front(), last = mNodes.back();
    mNodes.insert(mNodes.begin(), first);
    mNodes.push_back(last);
  }
}

void SplineInterpolator::Update() {
  if (mState == "Reset" || mState == "Stopped" || mNodes.size() < 4) return;
  mCurrentTime += Time().deltaTime;
  const int count = static_cast<int>(mNodes.size());

  if (mNodes[mCurrentIdx + 1].ArrivalTime <= mCurrentTime) {
    // Segments start at index 1 up to count - 3. Three nodes in AUTO mode give a count of 5: index
    // 1 moves on to 2, and from there the run loops or stops at node 3.
    if (mCurrentIdx < count - 3) {
      ++mCurrentIdx;
      if (mOnNodeArrivalCallback) mOnNodeArrivalCallback(mCurrentIdx, mNodes[mCurrentIdx]);
    } else if (mState == "Loop") {
      mCurrentTime = 0;
      mCurrentIdx = 1;
    } else {
      mState = "Stopped";
      const SplineNode& end = mNodes[count - 2];
      transform().SetPosition(end.Point);
      if (mRotations) transform().SetRotation(end.Rot);
      if (mOnNodeArrivalCallback) mOnNodeArrivalCallback(mCurrentIdx + 1, mNodes[mCurrentIdx + 1]);
      if (mOnPathEndCallback) mOnPathEndCallback();
      return;
    }
  }

  // This reference points into mNodes and is read again after the leaving callback, which
  // therefore must not reset or refill the path.
  const SplineNode& node = mNodes[mCurrentIdx];
  if (node.GetLeaveTime() > mCurrentTime) return;  // the break lasts: stay where the last frame left us
  // The counter goes from 0 to 1 on the first frame past node 1's break, so later frames of that
  // segment make no second call.
  if (mLastNodeCallback < mCurrentIdx && mOnNodeLeavingCallback) {
    mOnNodeLeavingCallback(mCurrentIdx, node);
    ++mLastNodeCallback;
  }
  const float u = MathUtils::Ease(SegmentShare(mCurrentIdx, mCurrentTime), node.EaseIO.x, node.EaseIO.y);
  transform().SetPosition(GetHermiteInternal(mCurrentIdx, u));
  if (mRotations) transform().SetRotation(GetSquad(mCurrentIdx, u));
}

float SplineInterpolator::SegmentShare(int idx, float time) const {
  const float leave = mNodes[idx].GetLeaveTime();
  // For a node reached at 10 with a break of 2 and the next one at 20, time 16 gives (16 - 12) / 8
  // = 0.5, and time 11 gives 0.
  return std::max(0.0f, (time - leave) / (mNodes[idx + 1].ArrivalTime - leave));
}

Vec3 SplineInterpolator::GetHermiteInternal(int idx, float t) const {
  const int count = static_cast<int>(mNodes.size());
  if (idx >= count - 2) return mNodes[idx].Point;
  if (idx <= 0) throw SplineError("logic error");
  // The Hermite curve from node idx to idx + 1 whose tangents are half the span of each node's neighbours.
  return glm::catmullRom(mNodes[idx - 1].Point, mNodes[idx].Point, mNodes[idx + 1].Point,
                         mNodes[idx + 2].Point, t);
}

Quat SplineInterpolator::GetSquad(int idx, float t) const {
  const Quat q0 = mNodes[idx - 1].Rot, q1 = mNodes[idx].Rot, q2 = mNodes[idx + 1].Rot,
             q3 = mNodes[idx + 2].Rot;
  const Quat a1 = MathUtils::GetSquadIntermediate(q0, q1, q2);
  const Quat a2 = MathUtils::GetSquadIntermediate(q1, q2, q3);
  return MathUtils::GetQuatSquad(t, q1, q2, a1, a2);
}

// Searches the segments in order, so a time equal to an inner node's arrival belongs to the
// segment that ends there. The clock and the object stay untouched.
Vec3 SplineInterpolator::GetHermiteAtTime(float t) const {
  if (mNodes.empty()) throw SplineError("Invalid number of points");
  const int last = static_cast<int>(mNodes.size()) - 1;
  // Index 0 is an outer control point once the run is set up: the search starts at the first real node.
  int i = 1;
  while (i < last && !(mNodes[i].ArrivalTime <= t && t <= mNodes[i + 1].ArrivalTime)) ++i;
  if (i >= last) return mNodes[last].Point;
  const float u = MathUtils::Ease(SegmentShare(i, t), mNodes[i].EaseIO.x, mNodes[i].EaseIO.y);
  return GetHermiteInternal(i, u);
}

}  // namespace game
